#include "platform/random.h"

namespace platform {
namespace {
// One sequence per thread, so that generators on several threads each follow
// their own seed; every thread's sequence starts at 1.
thread_local uint32_t state = 1;
} // namespace

void srand(uint32_t seed) {
    state = seed;
}

uint32_t RandomState() {
    return state;
}

int rand() {
    state = state * 214013u + 2531011u; // modulo 2^32 through unsigned wrap-around
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

} // namespace platform
