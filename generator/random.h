#pragma once

#include "platform/random.h"

#include <cstdint>
#include <vector>

// The random sequence of one generation, handed by reference to every step that
// draws (the layout, the filling, GeneratePuzzle), so that a seed's puzzle does
// not depend on the thread it is made on, and calls on several threads each
// follow their own seed. From a seed it gives exactly the values platform::rand
// gives after platform::srand with that seed.
class TRandom {
public:
    // A state is a seed: TRandom(State()) goes on from this point.
    explicit TRandom(uint32_t seed) : m_state(seed) {}

    // The next value, 0 to platform::RandMax.
    int Next() { return platform::NextRandom(m_state); }
    uint32_t State() const { return m_state; }

private:
    uint32_t m_state;
};

// An integer from 0 to n - 1 (0 for n = 0) from the next value of the sequence.
inline uint32_t RandomBelow(TRandom& random, uint32_t n) {
    const int x = random.Next();
    // The product is formed in single precision and scaled in double precision,
    // as the handheld did, so that one seed gives one puzzle everywhere.
    const float product = static_cast<float>(x) * static_cast<float>(n);
    return static_cast<uint32_t>(static_cast<double>(product) * (1.0 / 32768.0));
}

// Shuffles the elements in place: for p = 1 .. size - 1, exchanges p with a
// draw modulo p + 1.
void ShuffleAtRandom(TRandom& random, std::vector<uint32_t>& elements);
