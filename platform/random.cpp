#include "platform/random.h"

#include <atomic>

namespace platform {
namespace {
// Atomic, so that seeding on one thread and drawing on another is no data race
// and draws the seeded values.
std::atomic<uint32_t> state{1};
} // namespace

void srand(uint32_t seed) {
    state.store(seed);
}

uint32_t RandomState() {
    return state.load();
}

int rand() {
    uint32_t before = state.load();
    uint32_t after = before;
    int value = NextRandom(after);
    // Draws on two threads at once each take a step of their own.
    while (!state.compare_exchange_weak(before, after)) {
        after = before;
        value = NextRandom(after);
    }
    return value;
}

} // namespace platform
