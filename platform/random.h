#pragma once

#include <cstdint>

// The handheld runtime's pseudo-random sequence, reproduced exactly so that one
// seed gives one puzzle on every machine. The C library's rand has another
// range and sequence and is never used by the program.
namespace platform {

inline constexpr int RandMax = 32767;

// One step of the sequence: advances state and gives its next value, 0 to RandMax.
constexpr int NextRandom(uint32_t& state) {
    state = state * 214013u + 2531011u; // modulo 2^32 through unsigned wrap-around
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

// The process's one sequence, which the game seeds and draws from wherever it
// plays; the generator takes a sequence of its own (TRandom) instead. The
// state before the first srand is 1.
void srand(uint32_t seed);

// The next value of the process's sequence, 0 to RandMax.
int rand();

// The sequence's state now: srand with it goes on from this point.
uint32_t RandomState();

} // namespace platform
