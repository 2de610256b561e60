#include "game/line_text.h"
#include "platform/string_table.h"

#include <gtest/gtest.h>

namespace {

TEST(EnglishStrings, HoldEveryIdOfTheProgram) {
    const int ids[] = {32775, 32776, 32777, 32780, 32794, 32800, 32802, 32803, 32804, 32805, 32806,
                       32807, 32808, 32809, 32810, 32811, 32812, 32813, 32814, 32815, 32816, 32817,
                       32818, 32819, 32820, 32821, 32822, 32823, 32840, 32841, 32842, 32843, 32844,
                       32845, 32846, 32847, 32850, 32852, 32853, 32854, 32855, 32856, 32857, 32858,
                       32859, 32860, 32861, 32862, 32863, 32864,
                       // printing, exporting and the names read out to assistive technology
                       32922, 32923, 32924, 32925, 32926, 32927, 32928, 32929, 32930, 32931, 32932,
                       32933, 32934, 32935, 32936, 32937, 32938};
    const platform::StringTable& english = platform::EnglishStrings();
    for (const int id : ids) {
        EXPECT_FALSE(platform::StringOf(english, id).empty()) << id;
    }
    EXPECT_EQ(english.size(), std::size(ids));
    // Texts stand exactly as the program shows them, "&&" included.
    EXPECT_EQ(english.at(32850), "Check && Play");
    EXPECT_EQ(english.at(32809), "Red");
    EXPECT_EQ(english.at(32810), "Purple");
    EXPECT_EQ(english.at(32812), "Write in a puzzle. You can let Tessarine check the puzzle and "
                                 "then play it you open the Assistant menu and select Check && "
                                 "Play.");
}

TEST(MessageText, FillsOnlyTheNumbersItIsGiven) {
    EXPECT_EQ(FillNumbers("in %u minutes and %u seconds!", {3, 7}), "in 3 minutes and 7 seconds!");
    EXPECT_EQ(FillNumbers("%u%% %s %u %u", {5, 6}), "5% %s 6 %u");
    EXPECT_EQ(FillNumbers("ends with %", {1}), "ends with %");
}

TEST(LineText, SplitsAtRunsOfSpacesAndReadsLeadingDigits) {
    EXPECT_EQ(SplitAtSpaces("  a  bc d "), (std::vector<std::string_view>{"a", "bc", "d"}));
    EXPECT_TRUE(SplitAtSpaces("   ").empty());
    EXPECT_EQ(LeadingNumber("111"), 111u);
    EXPECT_EQ(LeadingNumber("12abc"), 12u);
    EXPECT_EQ(LeadingNumber("-5"), 0u);
    EXPECT_EQ(LeadingNumber(""), 0u);
    EXPECT_EQ(LeadingNumber("4294967295"), 4294967295u); // "%u" of -1 reads back as -1
}

} // namespace
