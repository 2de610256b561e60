#pragma once

#include "platform/random.h"

#include <cstdint>

// The generator's draw written plainly on the platform's sequence, for the
// plain models: the generator, drawing from a TRandom of the same seed, must
// take the very same values.
inline uint32_t PlatformRandomBelow(uint32_t n) {
    const float product = static_cast<float>(platform::rand()) * static_cast<float>(n);
    return static_cast<uint32_t>(static_cast<double>(product) / 32768.0);
}
