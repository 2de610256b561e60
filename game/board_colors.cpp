/*
 * Works out luminance and contrast from packed colours and uses them to choose readable text and
 * tints. Luminance makes each channel linear before weighting it, while Blend mixes the stored
 * bytes directly.
 */
#include "game/board_colors.h"

#include <cmath>

namespace board_colors {
namespace {

double Channel(uint32_t color, int shift) {
    const double value = static_cast<double>((color >> shift) & 0xFF) / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

uint32_t Pack(uint32_t red, uint32_t green, uint32_t blue) {
    return red | (green << 8) | (blue << 16);
}

constexpr uint32_t Black = 0;
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t PaleYellow = 0x8CECFF; // red 255, green 236, blue 140

} // namespace

double Luminance(uint32_t color) {
    return 0.2126 * Channel(color, 0) + 0.7152 * Channel(color, 8) + 0.0722 * Channel(color, 16);
}

double ContrastRatio(uint32_t a, uint32_t b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The 0.05 keeps black from causing a division by zero: white against black gives 1.05 / 0.05
    // = 21.
    return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}

uint32_t Blend(uint32_t from, uint32_t to, int percent) {
    const auto mix = [&](int shift) {
        // Signed, since b - a may be negative: from 255 to 0 at 28 percent gives 255 - 71 = 184.
        const int a = static_cast<int>((from >> shift) & 0xFF);
        const int b = static_cast<int>((to >> shift) & 0xFF);
        return static_cast<uint32_t>(a + (b - a) * percent / 100);
    };
    return Pack(mix(0), mix(8), mix(16));
}

uint32_t Contrasting(uint32_t color) {
    // A tie goes to black.
    return ContrastRatio(color, Black) >= ContrastRatio(color, White) ? Black : White;
}

uint32_t RunTint(uint32_t cell, uint32_t text) {
    return Luminance(text) > 0.5 ? Blend(cell, Black, 28) : Blend(cell, PaleYellow, 55);
}

} // namespace board_colors
