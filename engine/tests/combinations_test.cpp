/*
 * Checks the digit combinations that sums and lengths allow, from the tables up to the cells of a
 * board. The fixture builds the tables before each test; the first test checks their content and
 * order, and the next two check RunCandidates against worked examples and a brute-force search.
 * The two lookup tables are then compared with RunCandidates, and finally CellCandidates must give
 * the intersection of what a cell's down and across runs allow.
 */
#include "engine/board.h"
#include "engine/combinations.h"
#include "engine/tests/test_boards.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <numeric>

namespace {

TDigitSet Digits(std::initializer_list<unsigned> digits) {
    TDigitSet set;
    for (unsigned digit : digits) {
        set.Add(digit);
    }
    return set;
}

class Combinations : public ::testing::Test {
protected:
    // Runs before each test, so a test can be run alone or in any order; building again leaves the
    // tables as they were.
    void SetUp() override { BuildCombinationTables(); }
};

TEST_F(Combinations, TableHoldsEverySubsetOnceByIncreasingDigitSet) {
    // Indexed by sum, from 0 to 45. The list reads the same from both ends, because each subset of
    // sum s has a complement of sum 45 - s. Sum 3 has two entries, {3} and {1, 2}.
    const size_t sizes[MaxRunSum + 1] = {
        1,  1,  1,  2,  2,  3,  4,  5,  6,  8,  9,  10, 12, 13, 15, 17, 18, 19, 21, 21, 22, 23, 23,
        23, 23, 22, 21, 21, 19, 18, 17, 15, 13, 12, 10, 9,  8,  6,  5,  4,  3,  2,  2,  1,  1,  1};
    BuildCombinationTables(); // a second call adds nothing
    size_t total = 0;
    for (uint32_t sum = 0; sum <= MaxRunSum; ++sum) {
        const auto& list = CombinationsBySum[sum];
        EXPECT_EQ(list.size(), sizes[sum]) << "sum " << sum;
        total += list.size();
        for (size_t k = 0; k < list.size(); ++k) {
            const TCombination& entry = list[k];
            EXPECT_EQ(entry.sum, sum);
            EXPECT_EQ(entry.length, entry.digits.Count());
            EXPECT_FALSE(entry.digits.Has(0));
            if (k > 0) {
                // Strictly less, so this checks the order and also rules out duplicates within a
                // sum.
                EXPECT_LT(list[k - 1].digits.Bits(), entry.digits.Bits());
            }
        }
    }
    // Nine digits have 2^9 = 512 subsets, the empty one included, which is the single entry of sum
    // 0.
    EXPECT_EQ(total, 512u);
    ASSERT_EQ(CombinationsBySum[0].size(), 1u);
    EXPECT_TRUE(CombinationsBySum[0][0].digits.Empty());
    EXPECT_EQ(CombinationsBySum[45][0].digits, TDigitSet::AllDigits());

    // Ordered by bit pattern, where digit d is bit d: 22, 24, 36, 66 and 128. Neither the length
    // nor the smallest digit decides the order.
    const TDigitSet seven[] = {Digits({1, 2, 4}), Digits({3, 4}), Digits({2, 5}), Digits({1, 6}),
                               Digits({7})};
    ASSERT_EQ(CombinationsBySum[7].size(), 5u);
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(CombinationsBySum[7][k].digits, seven[k]);
    }
}

TEST_F(Combinations, RunCandidatesOfTheExamples) {
    struct TCase {
        uint32_t sum;
        uint32_t length;
        TDigitSet placed;
        TDigitSet expected;
    };
    // Placed digits are left out of the answer: sum 7 over two cells with 3 placed leaves only 4.
    // Sum 4 with 2 placed would need a second 2, and three different digits add up to at least 6,
    // so both give nothing. In three cells of sum 10 the largest digit is 7, from 1 + 2 + 7. Sums
    // above 45 must give an empty set too.
    const TCase cases[] = {
        {3, 2, {}, Digits({1, 2})},
        {7, 2, {}, Digits({1, 2, 3, 4, 5, 6})},
        {7, 2, Digits({3}), Digits({4})},
        {10, 3, {}, Digits({1, 2, 3, 4, 5, 6, 7})},
        {45, 9, Digits({5}), TDigitSet::AllDigits() - Digits({5})},
        {0, 0, {}, {}},
        {4, 2, Digits({2}), {}},
        {3, 3, {}, {}},
        {17, 2, Digits({8}), Digits({9})},
        {46, 9, {}, {}},
        {1000, 2, {}, {}},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(RunCandidates(c.sum, c.length, c.placed), c.expected)
            << "sum " << c.sum << " length " << c.length << " placed " << c.placed.Bits();
    }
}

// Against a direct search of all subsets: digit d is possible exactly when some
// subset of the right size and sum holds every placed digit and d besides.
TEST_F(Combinations, RunCandidatesAgreesWithEverySubset) {
    // Indexed by the subset's bits. The loops step by 2 to keep bit 0 clear, as 0 is not a digit,
    // which leaves 512 subsets below 0x400.
    uint32_t subsetSums[0x400] = {};
    for (uint16_t subset = 0; subset < 0x400; subset += 2) {
        for (unsigned d = 1; d <= 9; ++d) {
            subsetSums[subset] += TDigitSet(subset).Has(d) ? d : 0;
        }
    }
    for (uint32_t sum = 0; sum <= MaxRunSum; ++sum) {
        for (uint32_t length = 0; length <= 9; ++length) {
            for (uint16_t placedBits = 0; placedBits < 0x400; placedBits += 2) {
                const TDigitSet placed(placedBits);
                // Up to two placed digits make 46 sets, or about 10.8 million subset checks in
                // all; all 512 sets would take about eleven times as many.
                if (placed.Count() > 2) {
                    continue;
                }
                TDigitSet expected;
                for (uint16_t subset = 0; subset < 0x400; subset += 2) {
                    const TDigitSet digits(subset);
                    if (subsetSums[subset] == sum && digits.Count() == length &&
                        digits.Contains(placed)) {
                        // Collects the digits of each fitting subset, since a digit is possible as
                        // soon as one subset allows it.
                        expected = expected | (digits - placed);
                    }
                }
                ASSERT_EQ(RunCandidates(sum, length, placed), expected)
                    << "sum " << sum << " length " << length << " placed " << placedBits;
            }
        }
    }
}

// The generator reads RunCandidates from two tables, one by sum and one by
// digit; both must hold its answers for every length, placed set and sum.
TEST_F(Combinations, RunCandidateTablesHoldRunCandidates) {
    // Goes one beyond MaxRunLength, so the tables must also answer for a length that is too long.
    for (uint32_t length = 0; length <= MaxRunLength + 1; ++length) {
        for (uint16_t placedBits = 0; placedBits < 0x400; placedBits += 2) {
            const TDigitSet placed(placedBits);
            const TCandidatesBySum& bySum = RunCandidatesBySum(length, placed);
            const TSumsByDigit& byDigit = RunSumsByDigit(length, placed);
            for (uint32_t sum = 0; sum <= MaxRunSum; ++sum) {
                const TDigitSet expected = RunCandidates(sum, length, placed);
                ASSERT_EQ(bySum[sum], expected)
                    << "sum " << sum << " length " << length << " placed " << placedBits;
                for (unsigned d = 1; d <= 9; ++d) {
                    // The second table is the first one turned round: bit s of byDigit[d] says
                    // that d is possible for sum s. With length 2 and 3 placed, digit 4 fits only
                    // sum 7, so byDigit[4] has just bit 7 set.
                    ASSERT_EQ(((byDigit[d] >> sum) & 1u) != 0, expected.Has(d))
                        << "digit " << d << " sum " << sum << " length " << length << " placed "
                        << placedBits;
                }
            }
            ASSERT_EQ(byDigit[0], 0u);
            // Bits above the largest sum must stay clear, so that no sum beyond the range looks
            // possible.
            ASSERT_EQ(byDigit[1] >> (MaxRunSum + 1), 0u);
        }
    }
}

TEST_F(Combinations, CellCandidatesIntersectBothRuns) {
    TBoard example = ParsedBoard(ExampleBoardText);
    // Down 3 allows {1, 2} and across 4 allows {1, 3}, which share only 1. For cell 5, down 7
    // allows 1 to 6, so across 4 decides.
    EXPECT_EQ(example.CellCandidates(4), Digits({1}));
    EXPECT_EQ(example.CellCandidates(5), Digits({1, 3}));
    // The digit is accepted although 2 is not a candidate here. Down 3 then needs a 1 in cell 7,
    // which across 6 also allows.
    ASSERT_TRUE(example.PlaceDigit(4, 2));
    EXPECT_EQ(example.CellCandidates(7), Digits({1}));

    // Down 3 over cell 4 allows {1, 2}, across 17 allows {8, 9}.
    const TBoard disjoint = ParsedBoard("3 3\n0 1 2 3 6 \n1 3 2 0 0\n2 7 2 0 0\n"
                                        "3 0 0 17 2\n6 0 0 6 2\n");
    EXPECT_TRUE(disjoint.CellCandidates(4).Empty());

    // Built by hand, since a board text with a white cell that has no across run is rejected. The
    // run starts at clue cell 1 with sum 5 and length 1, so it covers cell 3.
    TBoard downOnly;
    downOnly.Init(2, 2);
    ASSERT_TRUE(downOnly.AddRun(1, 5, 1, TDirection::Down));
    EXPECT_TRUE(downOnly.CellCandidates(3).Empty()) << "a cell without an across run";
}

} // namespace
