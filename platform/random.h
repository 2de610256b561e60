#pragma once

#include <cstdint>

// The handheld runtime's pseudo-random sequence, reproduced exactly so that one
// seed gives one puzzle on every machine. The C library's rand has another
// range and sequence and is never used by the program.
namespace platform {

inline constexpr int RandMax = 32767;

// Restarts the sequence; the state before the first call is 1.
void srand(uint32_t seed);

// The next value of the sequence, 0 to RandMax.
int rand();

} // namespace platform
