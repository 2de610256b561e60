#include "game/color_themes.h"

#include "game/board_colors.h"

#include <algorithm>

namespace color_themes {
namespace {

constexpr uint32_t Rgb(uint32_t red, uint32_t green, uint32_t blue) {
    return red | (green << 8) | (blue << 16);
}

constexpr uint32_t White = Rgb(255, 255, 255);
constexpr uint32_t Black = Rgb(0, 0, 0);
constexpr uint32_t PureRed = Rgb(255, 0, 0);
constexpr double ComfortableContrast = 6.0;

// Blue, Green, Gray, Purple, Red. Locked digits stand out from their cell by
// a contrast of at least 3 to 1, also in the tint of the cursor's runs: dark
// on the light blue and green cells, gold on the purple and red ones. The
// conflict flash and negative sums are pure red in all five.
constexpr std::array<TThemeColors, 5> FixedThemes = {{
    {Rgb(122, 161, 230), Rgb(27, 86, 197), White, White, Rgb(0, 24, 72), PureRed, PureRed},
    {Rgb(0, 172, 53), Rgb(0, 84, 28), White, White, Rgb(0, 32, 8), PureRed, PureRed},
    {Rgb(240, 240, 240), Rgb(128, 128, 128), Rgb(100, 100, 100), Rgb(0, 0, 0), Rgb(80, 80, 100),
     PureRed, PureRed},
    {Rgb(132, 106, 206), Rgb(75, 43, 150), White, White, Rgb(255, 230, 140), PureRed, PureRed},
    {Rgb(190, 12, 67), Rgb(109, 31, 57), White, White, Rgb(255, 214, 90), PureRed, PureRed},
}};

using board_colors::Blend;
using board_colors::ContrastRatio;
using board_colors::RunTint;

// True when the colour reads as text on the background and on its run tint.
bool ReadsOn(uint32_t color, uint32_t background, uint32_t text) {
    return ContrastRatio(color, background) >= TextContrast &&
           ContrastRatio(color, RunTint(background, text)) >= TextContrast;
}

// The colour moved in steps towards black, or white where the text is light,
// until it reads on every background; the text colour reads on all of them.
uint32_t Readable(uint32_t color, std::initializer_list<uint32_t> backgrounds, uint32_t text) {
    const uint32_t extreme = board_colors::Luminance(text) > 0.5 ? White : Black;
    for (int percent = 0; percent < 100; percent += 5) {
        const uint32_t candidate = Blend(color, extreme, percent);
        bool reads = true;
        for (const uint32_t background : backgrounds) {
            reads = reads && ReadsOn(candidate, background, text);
        }
        if (reads) {
            return candidate;
        }
    }
    return text;
}

// Red still looks red: far more red than green or blue in it.
bool Reddish(uint32_t color) {
    const int red = static_cast<int>(color & 0xFF);
    const int green = static_cast<int>((color >> 8) & 0xFF);
    const int blue = static_cast<int>((color >> 16) & 0xFF);
    return red - std::max(green, blue) >= 80;
}

// The black cells' colour: as far from the white cells as the sums on them
// still read comfortably, also in the run tint, which leaves room for a red
// that reads there too. Towards the text where that leaves room, otherwise
// away from it.
uint32_t BlackCells(uint32_t cell, uint32_t text) {
    const uint32_t away = board_colors::Luminance(text) > 0.5 ? Black : White;
    for (const uint32_t towards : {text, away}) {
        for (int percent = 60; percent > 0; percent -= 2) {
            const uint32_t candidate = Blend(cell, towards, percent);
            if (ContrastRatio(text, candidate) >= ComfortableContrast &&
                ReadsOn(text, candidate, text) && Reddish(Readable(PureRed, {candidate}, text))) {
                return candidate;
            }
        }
    }
    return cell;
}

} // namespace

TThemeColors SystemTheme(const TDesktopPalette& desktop) {
    TThemeColors colors;
    colors.cell = desktop.base;
    // The desktop's text, or black or white where its contrast is too low.
    colors.text = desktop.text;
    if (!ReadsOn(colors.text, colors.cell, colors.text) ||
        ContrastRatio(colors.text, colors.cell) < 7.0) {
        colors.text = board_colors::Contrasting(colors.cell);
    }
    colors.black = BlackCells(colors.cell, colors.text);
    colors.line = colors.text;
    colors.locked = Readable(desktop.highlight, {colors.cell}, colors.text);
    colors.alert = Readable(PureRed, {colors.cell}, colors.text);
    colors.sumAlert = Readable(PureRed, {colors.black}, colors.text);
    colors.paper = desktop.base;
    return colors;
}

TThemeColors ThemeColors(int32_t theme, const TDesktopPalette& desktop) {
    if (theme == System) {
        return SystemTheme(desktop);
    }
    return FixedThemes[theme >= 1 && theme <= 4 ? static_cast<size_t>(theme) : 0];
}

std::vector<TContrastPair> ContrastPairs(const TThemeColors& colors) {
    const uint32_t tintedCell = RunTint(colors.cell, colors.text);
    const uint32_t tintedBlack = RunTint(colors.black, colors.text);
    std::vector<TContrastPair> pairs;
    const auto text = [&](const char* what, uint32_t foreground, uint32_t cell, uint32_t tinted) {
        pairs.push_back({std::string(what), foreground, cell, TextContrast});
        pairs.push_back({std::string(what) + " in a run's tint", foreground, tinted, TextContrast});
    };
    text("digit or mark on a white cell", colors.text, colors.cell, tintedCell);
    text("sum on a clue cell", colors.text, colors.black, tintedBlack);
    text("locked digit", colors.locked, colors.cell, tintedCell);
    text("flashed digit", colors.alert, colors.cell, tintedCell);
    text("negative sum", colors.sumAlert, colors.black, tintedBlack);
    const auto mark = [&](const char* what, uint32_t foreground, uint32_t background) {
        pairs.push_back({std::string(what), foreground, background, MarkContrast});
    };
    mark("grid line on a white cell", colors.line, colors.cell);
    mark("diagonal on a clue cell", colors.line, colors.black);
    mark("hint frame on a white cell", colors.alert, colors.cell);
    // The cursor's and the runs' frames take black or white, whichever stands
    // out from the tinted cell.
    mark("run frame on a white cell", board_colors::Contrasting(tintedCell), tintedCell);
    mark("run frame on a clue cell", board_colors::Contrasting(tintedBlack), tintedBlack);
    return pairs;
}

} // namespace color_themes
