#pragma once

#include <cstdint>

// Colour arithmetic for the board's cues, on colours with red in the low
// byte, then green, then blue.
namespace board_colors {

// Relative luminance, 0 for black to 1 for white, and the contrast ratio of
// two colours (1 to 21), as the web's accessibility guidelines define them.
double Luminance(uint32_t color);
double ContrastRatio(uint32_t a, uint32_t b);

// The colour percent of the way from one colour to another.
uint32_t Blend(uint32_t from, uint32_t to, int percent);

// Black or white, whichever stands out more against the colour.
uint32_t Contrasting(uint32_t color);

// A cell of the runs through the cursor: darker where the board's text is
// light, a pale yellow where it is dark, so the text stays readable.
uint32_t RunTint(uint32_t cell, uint32_t text);

} // namespace board_colors
