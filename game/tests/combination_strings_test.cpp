/*
 * Checks the table that lists, for a run of a given length and sum, the sets of different digits
 * that fill it. The fixture builds the table before each test. The tests then read it as raw text
 * slots, gathered up to the first empty one, and through Combinations, which gives the digits as
 * numbers and returns how many sets there are.
 */
#include "game/combination_strings.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class CombinationStringsTest : public ::testing::Test {
protected:
    void SetUp() override { strings.BuildCombinationStrings(); }

    // The length is passed to the string because a nine-digit set fills its nine bytes and leaves
    // no room for a terminator. The Slots bound ends the loop where no slot is empty.
    std::vector<std::string> SlotsOf(int length, int sum) const {
        std::vector<std::string> texts;
        for (int k = 0; k < CCombinationStrings::Slots && strings.Slot(length, sum, k)[0]; ++k) {
            texts.emplace_back(strings.Slot(length, sum, k), static_cast<size_t>(length));
        }
        return texts;
    }

    CCombinationStrings strings;
};

TEST_F(CombinationStringsTest, HoldsEverySetInStringOrder) {
    struct Case {
        int length;
        int sum;
        std::vector<std::string> slots;
    };
    const Case cases[] = {
        {1, 7, {"7"}},
        {1, 10, {}},
        {2, 3, {"12"}},
        {2, 5, {"14", "23"}},
        {2, 17, {"89"}},
        {2, 18, {}},
        {3, 5, {}},
        {3, 8, {"125", "134"}},
        {3, 24, {"789"}},
        {4,
         20,
         {"1289", "1379", "1469", "1478", "1568", "2369", "2378", "2459", "2468", "2567", "3458",
          "3467"}},
        {5,
         25,
         {"12589", "12679", "13489", "13579", "13678", "14569", "14578", "23479", "23569", "23578",
          "24568", "34567"}},
        {7, 35, {"1235789", "1245689", "1345679", "2345678"}},
        {8, 40, {"12346789"}},
        {9, 45, {"123456789"}},
        {9, 44, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SlotsOf(c.length, c.sum), c.slots) << c.length << " cells, sum " << c.sum;
    }
}

TEST_F(CombinationStringsTest, CountsAndTerminatorsFollowTheTableLayout) {
    // The ways to choose that many digits out of nine, such as 36 pairs. A set missing or listed
    // twice under its sums changes the total.
    const int expected[] = {9, 36, 84, 126, 126, 84, 36, 9, 1};
    int twelve = 0;
    for (int length = 1; length <= 9; ++length) {
        int total = 0;
        for (int sum = 1; sum <= 45; ++sum) {
            const int count = static_cast<int>(SlotsOf(length, sum).size());
            total += count;
            twelve += count == 12 ? 1 : 0;
            for (int k = 0; k < count && length < 9; ++k) {
                EXPECT_EQ(strings.Slot(length, sum, k)[length], '\0');
            }
        }
        EXPECT_EQ(total, expected[length - 1]) << "length " << length;
    }
    // These are 4 cells with sum 20 and 5 cells with sum 25. They mirror each other: the digits
    // one set leaves out add up to 45 - 20 = 25.
    EXPECT_EQ(twelve, 2);
    // Slot (L, S, k) starts at ((L - 1) * 45 + (S - 1)) * 108 + k * 9.
    EXPECT_EQ(strings.Slot(2, 5, 1) - strings.Slot(1, 1, 0), (45 + 4) * 108 + 9);
}

TEST_F(CombinationStringsTest, LookupGivesDigitsAndNothingOutsideTheTable) {
    CCombinationStrings::CDigitRows rows{};
    ASSERT_EQ(strings.Combinations(2, 4, rows), 1);
    EXPECT_EQ(rows[0][0], 1);
    EXPECT_EQ(rows[0][1], 3);
    ASSERT_EQ(strings.Combinations(9, 45, rows), 1);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(rows[0][static_cast<size_t>(i)], i + 1);
    }
    // Each pair has a length outside 1 to 9 or a sum outside 1 to 45.
    for (const auto& [length, sum] : {std::pair{0, 5}, {10, 45}, {2, 0}, {2, 46}, {3, -1}}) {
        EXPECT_EQ(strings.Combinations(length, sum, rows), 0) << length << " " << sum;
    }
}

} // namespace
