#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The board's colour themes: the five fixed ones and "System", which is made
// from the desktop's palette. Colours have red in the low byte.
namespace color_themes {

// List positions of the themes, as the Settings dialog offers them.
inline constexpr int32_t Blue = 0;
inline constexpr int32_t System = 5;
inline constexpr int32_t Count = 6;

// The key of the theme chosen last in preferences.ini. config.ini keeps the
// position of the last fixed theme chosen, for a copy without the file.
inline constexpr std::string_view ThemeKey = "theme";

// The colours the board is painted with.
struct TThemeColors {
    uint32_t cell = 0;         // white cells
    uint32_t black = 0;        // black and clue cells
    uint32_t line = 0;         // grid lines and diagonals
    uint32_t text = 0;         // digits, sums and marks
    uint32_t locked = 0;       // locked digits
    uint32_t alert = 0;        // the conflict flash and the hint's frame, on white cells
    uint32_t sumAlert = 0;     // negative remaining sums, on clue cells
    uint32_t paper = 0xFFFFFF; // around the board
    bool operator==(const TThemeColors&) const = default;
};

// What the System theme is made from: the desktop's colours for the
// background of text fields, their text, and selected items.
struct TDesktopPalette {
    uint32_t base = 0xFFFFFF;
    uint32_t text = 0x000000;
    uint32_t highlight = 0xC68C30; // red 48, green 140, blue 198
    bool operator==(const TDesktopPalette&) const = default;
};

// The colours of a theme by list position; any position other than 1 to 5
// gives Blue.
TThemeColors ThemeColors(int32_t theme, const TDesktopPalette& desktop);

// The System theme: the desktop's own background and text, light or dark, with
// black cells, locked digits and alerts worked out so that every text stands
// out from what it is drawn on by at least 4.5 to 1.
TThemeColors SystemTheme(const TDesktopPalette& desktop);

// One thing drawn on another, and the contrast it needs to read: 4.5 to 1 for
// text, 3 to 1 for lines, marks and highlights.
struct TContrastPair {
    std::string what;
    uint32_t foreground = 0;
    uint32_t background = 0;
    double minimum = 0;
};
inline constexpr double TextContrast = 4.5;
inline constexpr double MarkContrast = 3.0;

// Every pair the board paints in these colours: texts on plain cells and on
// the tint of the cursor's runs, the lines and the frames.
std::vector<TContrastPair> ContrastPairs(const TThemeColors& colors);

} // namespace color_themes
