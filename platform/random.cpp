#include "platform/random.h"

namespace platform {
namespace {
uint32_t state = 1;
}

void srand(uint32_t seed) {
    state = seed;
}

int rand() {
    state = state * 214013u + 2531011u; // modulo 2^32 through unsigned wrap-around
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

} // namespace platform
