#include "generator/random.h"

#include <cstddef>
#include <utility>

void ShuffleAtRandom(TRandom& random, std::vector<uint32_t>& elements) {
    for (std::size_t p = 1; p < elements.size(); ++p) {
        const uint64_t range = static_cast<uint64_t>(p) + 1;
        uint64_t x = static_cast<uint64_t>(random.Next());
        // Ranges beyond what the draws so far can reach take further 15-bit draws.
        for (uint64_t largest = platform::RandMax; range > largest;
             largest = largest << 15 | 0x7FFF) {
            x = (x << 15) | static_cast<uint64_t>(random.Next());
        }
        std::swap(elements[p], elements[static_cast<std::size_t>(x % range)]);
    }
}
