#pragma once

#include <cstdint>

// The handheld runtime's pseudo-random sequence, reproduced exactly so that one
// seed gives one puzzle on every machine. The C library's rand has another
// range and sequence and is never used by the program.
namespace platform {

inline constexpr int RandMax = 32767;

// Each thread has a sequence of its own. Restarts the calling thread's
// sequence; the state before its first call is 1.
void srand(uint32_t seed);

// The next value of the calling thread's sequence, 0 to RandMax.
int rand();

// The calling thread's state now: srand with it goes on from this point.
uint32_t RandomState();

} // namespace platform
