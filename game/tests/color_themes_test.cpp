#include "game/board_colors.h"
#include "game/color_themes.h"

#include <gtest/gtest.h>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace {

using namespace color_themes;

constexpr uint32_t Rgb(uint32_t red, uint32_t green, uint32_t blue) {
    return red | (green << 8) | (blue << 16);
}

// The pairs of a theme that miss their minimum, one line each.
std::vector<std::string> Failures(const TThemeColors& colors) {
    std::vector<std::string> failures;
    for (const TContrastPair& pair : ContrastPairs(colors)) {
        const double ratio = board_colors::ContrastRatio(pair.foreground, pair.background);
        if (ratio < pair.minimum) {
            std::ostringstream line;
            line << pair.what << ": " << std::fixed << std::setprecision(2) << ratio << " < "
                 << pair.minimum;
            failures.push_back(line.str());
        }
    }
    return failures;
}

// Desktop palettes the System theme meets: the toolkit's light and dark
// defaults, two common dark desktops, a light one with grey text, and a
// careless one whose text hardly stands out from its background.
struct TPaletteCase {
    const char* name;
    TDesktopPalette palette;
};
const TPaletteCase Palettes[] = {
    {"light", {Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(48, 140, 198)}},
    {"dark", {Rgb(45, 45, 45), Rgb(255, 255, 255), Rgb(42, 130, 218)}},
    {"dark blue-grey", {Rgb(27, 30, 32), Rgb(252, 252, 252), Rgb(61, 174, 233)}},
    {"black", {Rgb(0, 0, 0), Rgb(230, 230, 230), Rgb(255, 120, 0)}},
    {"light grey text", {Rgb(250, 250, 250), Rgb(90, 90, 90), Rgb(255, 200, 0)}},
    {"low contrast", {Rgb(128, 128, 128), Rgb(150, 150, 150), Rgb(140, 140, 140)}},
};

TEST(ColorThemesTest, EveryPairOfTheSystemThemeReads) {
    for (const TPaletteCase& c : Palettes) {
        SCOPED_TRACE(c.name);
        const TThemeColors colors = ThemeColors(System, c.palette);
        for (const std::string& failure : Failures(colors)) {
            ADD_FAILURE() << failure;
        }
        // It follows the desktop: its white cells are the desktop's background.
        EXPECT_EQ(colors.cell, c.palette.base);
        // Black cells still differ from white ones, and the alerts stay red.
        EXPECT_GE(board_colors::ContrastRatio(colors.cell, colors.black), 1.3);
        for (const uint32_t alert : {colors.alert, colors.sumAlert}) {
            const int red = static_cast<int>(alert & 0xFF);
            const int green = static_cast<int>((alert >> 8) & 0xFF);
            EXPECT_GT(red, green + 40) << std::hex << alert;
        }
    }
}

TEST(ColorThemesTest, TheRulesCatchALowContrastTheme) {
    // White digits on Blue's light blue cells miss 4.5 to 1.
    const std::vector<std::string> failures = Failures(ThemeColors(Blue, {}));
    ASSERT_FALSE(failures.empty());
    EXPECT_EQ(failures.front().rfind("digit or mark on a white cell: 2.6", 0), 0u)
        << failures.front();
}

TEST(ColorThemesTest, ReportsTheFixedThemes) {
    // The five fixed themes keep the colours their players know: their pairs
    // are reported, not required.
    const char* const names[] = {"Blue", "Green", "Gray", "Purple", "Red"};
    for (int theme = 0; theme < 5; ++theme) {
        const std::vector<std::string> failures = Failures(ThemeColors(theme, {}));
        std::cout << names[theme] << ": " << failures.size() << " pairs below their minimum\n";
        for (const std::string& failure : failures) {
            std::cout << "  " << failure << "\n";
        }
    }
    // Positions outside the list paint Blue, as the design's default.
    EXPECT_EQ(ThemeColors(-1, {}), ThemeColors(Blue, {}));
    EXPECT_EQ(ThemeColors(6, {}), ThemeColors(Blue, {}));
}

} // namespace
