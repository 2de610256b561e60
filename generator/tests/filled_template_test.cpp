/*
 * Checks how a template is filled with digits, from single steps up to whole fillings of generated
 * layouts. The step tests draw a small picture, link its runs, then set values by hand, and
 * candidates where the step needs them; values often start as a copy of the template's cells, so
 * that -1 is a black cell and 0 an empty white one. Runs are looked up through the template's
 * links, so linking comes first. The completion search is also compared with an exhaustive search
 * on random runs. Whole fillings go through one shared check of the finished grid.
 */
#include "engine/combinations.h"
#include "generator/filled_template.h"
#include "generator/tests/captured_output.h"
#include "generator/tests/layout_rules.h"

#include <array>
#include <gtest/gtest.h>

namespace {

class FilledTemplate : public testing::Test {
protected:
    // googletest calls this once before the first test of a suite. The parameterised suite below
    // inherits it, so the tables can be built twice in one process.
    static void SetUpTestSuite() { BuildCombinationTables(); }
};

// A template from a picture with its runs linked, as Generate leaves it.
TTemplate LinkedTemplate(const std::vector<std::string>& picture) {
    TTemplate t = TemplateFromPicture(picture);
    // Needs a template without links: CreateRun stops at a cell that already has a run in that
    // direction.
    t.LinkTemplateRuns();
    return t;
}

// Empty cells, or a repeated digit in a run, of a finished filling.
std::vector<std::string> FillingFaults(const TTemplate& t, const TFilledTemplate& filled) {
    std::vector<std::string> faults;
    for (uint32_t i = 0; i < t.cellCount; ++i) {
        const int32_t value = filled.values[i];
        if (t.cells[i] == TemplateBlack) {
            if (value != TemplateBlack) {
                faults.push_back("black cell " + std::to_string(i) + " changed");
            }
            continue;
        }
        if (value < 1 || value > 9) {
            faults.push_back("cell " + std::to_string(i) + " holds " + std::to_string(value));
        }
    }
    for (const auto& run : t.runs) {
        // A run record holds no direction, and its first cell may start two runs: cell 4 of the 3
        // by 3 picture starts one across and one down. Comparing the pointer in the across slot
        // tells them apart.
        const TDirection direction =
            t.AcrossRun(run->first) == run.get() ? TDirection::Across : TDirection::Down;
        // One bit per digit, started afresh for each run, since a digit may occur again in another
        // run.
        unsigned seen = 0;
        for (const uint32_t cell : filled.RunCells(*run, direction)) {
            const auto bit = 1u << filled.values[cell];
            if (seen & bit) {
                faults.push_back("digit repeated in the run from " + std::to_string(run->first));
            }
            seen |= bit;
        }
    }
    return faults;
}

// The white cells are 4 and 5 in the upper row, 7 and 8 in the lower, which makes two across and
// two down runs of two cells.
const std::vector<std::string> ThreeByThree{"***", "*..", "*.."};

TEST_F(FilledTemplate, TwoByTwoNeverCrosswise) {
    const TTemplate t = LinkedTemplate(ThreeByThree);
    // One seed could miss a crosswise filling by luck, hence the many draws.
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        TRandom random(seed);
        TFilledTemplate filled(t);
        ASSERT_TRUE(filled.FillDigits(random)) << "seed " << seed;
        ASSERT_TRUE(FillingFaults(t, filled).empty()) << "seed " << seed;
        const auto& v = filled.values;
        // Crosswise means a b over b a. Trading a and b gives b a over a b with all four sums
        // still a + b, so the clues would have two solutions.
        EXPECT_FALSE(v[4] == v[8] && v[5] == v[7]) << "seed " << seed << ": crosswise filling";
    }
}

TEST_F(FilledTemplate, SwapTestFindsRowsThatCouldTradeDigits) {
    const TTemplate t = LinkedTemplate(ThreeByThree);
    TFilledTemplate filled(t);
    filled.values = t.cells;
    filled.values[4] = 1;
    filled.values[5] = 2;
    filled.values[7] = 2;
    filled.values[8] = 1;
    // Rows 1 2 and 2 1 can trade places without changing a row or column sum.
    EXPECT_FALSE(filled.IsSwapFree(2, 2));
    // With 3 4 below 1 2 the rows share no digit, so there is nothing to trade.
    filled.values[7] = 3;
    filled.values[8] = 4;
    EXPECT_TRUE(filled.IsSwapFree(2, 2));
}

TEST_F(FilledTemplate, SwapTestWindowEndsAtABlackBetweenTheRows) {
    // Rows 1 and 3 hold 1 2 and 2 1 in columns 1 and 2: a cycle the digits could
    // trade along, unless the black (2, 2) cuts column 2 off between the rows.
    for (const bool blackBetween : {false, true}) {
        const TTemplate t =
            LinkedTemplate({"****", "*...", blackBetween ? "*.*." : "*...", "*..."});
        TFilledTemplate filled(t);
        filled.values = {-1, -1, -1, -1, -1, 1, 2, 5, -1, 4, blackBetween ? -1 : 7, 6, -1, 2, 1, 9};
        // With the black, the window of row 3 against row 1 around column 1 ends at column 1.
        // Column 3 is open in both rows but lies beyond the cut, so it does not count either.
        EXPECT_EQ(filled.IsSwapFree(3, 1), blackBetween) << "black between: " << blackBetween;
    }
}

TEST_F(FilledTemplate, PlaceDigitNarrowsBothRunsAndClearingGivesNothingBack) {
    const TTemplate t = LinkedTemplate({"****", "*...", "*...", "*..."});
    TFilledTemplate filled(t);
    filled.values = t.cells;
    filled.candidates.assign(t.cellCount, TDigitSet::AllDigits());
    filled.PlaceDigit(5, 5); // (1, 1)
    for (uint32_t cell = 0; cell < t.cellCount; ++cell) {
        const bool inRuns = cell == 5 || cell == 6 || cell == 7 || cell == 9 || cell == 13;
        // Cells 5, 6, 7 are the across run and 5, 9, 13 the down run. The placed cell loses the
        // digit from its own candidates too.
        EXPECT_EQ(filled.candidates[cell].Has(5), !inRuns) << "cell " << cell;
    }
    const std::vector<TDigitSet> narrowed = filled.candidates;
    // Placing 0 empties the cell but leaves the candidates narrowed, so code that takes a digit
    // back has to restore them from a copy of its own.
    filled.PlaceDigit(5, 0);
    EXPECT_EQ(filled.values[5], 0);
    EXPECT_EQ(filled.candidates, narrowed);
}

TEST_F(FilledTemplate, RunCompletionLooksForAFittingArrangement) {
    // One across run over cells 5, 6, 7 (the down runs do not matter here).
    const TTemplate t = LinkedTemplate({"****", "*..."});
    const TTemplateRun& run = *t.AcrossRun(5);
    struct TCase {
        const char* what;
        unsigned digit;
        uint32_t sum;
        TDigitSet cell6;
        TDigitSet cell7;
        int32_t value7; // 0: empty
        bool completes;
    };
    const TDigitSet all = TDigitSet::AllDigits();
    const std::vector<TCase> cases{
        {"2 and 3 make the rest", 1, 6, all, all, 0, true},
        {"only 1 + 2 makes 3, and 1 is taken", 1, 4, all, all, 0, false},
        {"ascending 2 3 does not fit, 3 2 does", 1, 6, TDigitSet(1 << 3), TDigitSet(1 << 2), 0,
         true},
        {"neither order fits", 1, 6, TDigitSet(1 << 2), TDigitSet(1 << 2), 0, false},
        {"the digit alone exceeds the sum", 9, 3, all, all, 0, false},
        {"the filled cell counts towards the sum", 1, 12, all, all, 8, true},
        {"no other empty cell: nothing to complete", 1, 40, TDigitSet(), TDigitSet(), 0, true},
    };
    // Cell 5 is the one deciding. In the third case it takes 1 while cell 6 allows only 3 and cell
    // 7 only 2, and 1 + 3 + 2 makes 6.
    for (const TCase& c : cases) {
        TFilledTemplate filled(t);
        filled.values = t.cells;
        filled.candidates.assign(t.cellCount, all);
        filled.candidates[6] = c.cell6;
        filled.candidates[7] = c.cell7;
        filled.values[7] = c.value7;
        // An empty candidate set for cell 6 marks the case with both other cells filled. The
        // digits then make 1 + 4 + 7 = 12, yet sum 40 is expected to be reported as completing,
        // because no cell is left to rule it out.
        if (c.cell6.Empty()) {
            filled.values[6] = 4;
            filled.values[7] = 7;
        }
        // Bit s of the result stands for the sum s, so one call answers for every sum at once.
        const uint64_t sums =
            TRunCompletion(filled, run, TDirection::Across, 5).CompletingSums(c.digit);
        EXPECT_EQ(((sums >> c.sum) & 1u) != 0, c.completes) << c.what;
    }
}

// The digit sets the cells can take one digit each from their candidates
// (bit i for the set whose bits are i << 1): the cells tried one at a time,
// every digit at each, skipping a cell and set of digits already tried.
std::vector<bool> SetsTakenOneEach(const std::vector<uint16_t>& candidates) {
    std::vector<bool> taken(512);
    // One row more than there are cells, because the search also marks the position after the last
    // cell.
    std::vector<std::vector<bool>> tried(candidates.size() + 1, std::vector<bool>(512));
    const auto take = [&](auto& self, size_t position, uint16_t used) -> void {
        // What can follow depends only on the position and the digits used, not on their order.
        // With eight open cells this leaves at most 9 * 512 states instead of up to 362880 orders.
        if (tried[position][used >> 1]) {
            return;
        }
        tried[position][used >> 1] = true;
        if (position == candidates.size()) {
            // Bit 0 stands for no digit and is shifted out: digits 1 and 3 are bits 1010, or 10,
            // and land at index 5.
            taken[used >> 1] = true;
            return;
        }
        for (unsigned digit = 1; digit <= 9; ++digit) {
            const auto bit = static_cast<uint16_t>(1u << digit);
            if ((candidates[position] & bit) != 0 && (used & bit) == 0) {
                self(self, position + 1, static_cast<uint16_t>(used | bit));
            }
        }
    };
    take(take, 0, 0);
    return taken;
}

TEST_F(FilledTemplate, RunCompletionAgreesWithTryingEveryDigitOnRandomRuns) {
    // One across run of nine cells, 11 to 19; cell 11 is the one deciding.
    const TTemplate t = LinkedTemplate({"**********", "*........."});
    const TTemplateRun& run = *t.AcrossRun(11);
    TRandom random(7);
    for (int trial = 0; trial < 300; ++trial) {
        TFilledTemplate filled(t);
        filled.values = t.cells;
        filled.candidates.assign(t.cellCount, TDigitSet::AllDigits());
        for (uint32_t cell = 12; cell <= 19; ++cell) {
            // Mostly wide candidates, as in a filling, with some narrow ones.
            const auto drawn = static_cast<uint16_t>(random.Next() << 1);
            // In two of three trials a drawn digit also brings in the one three higher, so 2 adds
            // 5.
            filled.candidates[cell] =
                TDigitSet(trial % 3 == 0 ? drawn : static_cast<uint16_t>(drawn | (drawn << 3)));
        }
        // None to seven of the other cells hold a digit, so that one to eight are
        // left; the steps 3 and 2 give distinct cells and distinct digits.
        for (int i = 0; i < trial % 8; ++i) {
            // In trial 10 two digits are placed: 2 in cell 14 and 4 in cell 17. PlaceDigit also
            // strikes them from the candidates of the cells still empty.
            filled.PlaceDigit(12 + static_cast<uint32_t>(i * 3 + trial) % 8,
                              1 + static_cast<unsigned>(i * 2 + trial) % 9);
        }
        std::vector<uint16_t> emptyCandidates;
        uint32_t placedSum = 0;
        for (uint32_t cell = 12; cell <= 19; ++cell) {
            if (filled.values[cell] > 0) {
                placedSum += static_cast<uint32_t>(filled.values[cell]);
            } else {
                emptyCandidates.push_back(filled.candidates[cell].Bits());
            }
        }
        // completes[digit][sum]: a set taken lacks the digit and makes the sum.
        std::array<std::array<bool, 2 * MaxRunSum + 1>, 10> completes{};
        const std::vector<bool> taken = SetsTakenOneEach(emptyCandidates);
        for (uint32_t set = 0; set < 512; ++set) {
            const auto digits = static_cast<uint16_t>(set << 1);
            // A digit already placed elsewhere in the run is not left out, so CompletingSums must
            // answer for it as for any other.
            for (unsigned digit = 1; digit <= 9 && taken[set]; ++digit) {
                if (((digits >> digit) & 1u) == 0) {
                    // Counting a placed digit again can pass 45: 2 and 4 to 9 placed make 41, and
                    // 3 in the open cell and a second 9 make 53. The table is therefore wider than
                    // the range compared below.
                    completes[digit][CombinationMasks.SumOf(digits) + digit + placedSum] = true;
                }
            }
        }
        const TRunCompletion completion(filled, run, TDirection::Across, 11);
        for (unsigned digit = 1; digit <= 9; ++digit) {
            for (uint32_t sum = 0; sum <= MaxRunSum; ++sum) {
                // Compares both ways: a sum missing from the mask fails the test just as a sum
                // wrongly present does.
                EXPECT_EQ(((completion.CompletingSums(digit) >> sum) & 1u) != 0,
                          completes[digit][sum])
                    << "trial " << trial << ", digit " << digit << ", sum " << sum;
            }
        }
    }
}

TEST_F(FilledTemplate, CompleteRunReachesTheSumOrLeavesTheRunEmpty) {
    const TTemplate t = LinkedTemplate({"*****", "*....", "*...."});
    const TTemplateRun& run = *t.AcrossRun(6);
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        TRandom random(seed);
        TFilledTemplate filled(t);
        filled.values = t.cells;
        filled.candidates.assign(t.cellCount, TDigitSet::AllDigits());
        filled.PlaceDigit(6, 9);
        // The 9 in cell 6 leaves 11 for three distinct digits, which five sets can make, such as 1
        // 2 8 or 2 4 5.
        filled.CompleteRun(run, TDirection::Across, 20, 6, random);
        int32_t sum = 0;
        for (const uint32_t cell : filled.RunCells(run, TDirection::Across)) {
            ASSERT_GT(filled.values[cell], 0) << "seed " << seed;
            sum += filled.values[cell];
        }
        EXPECT_EQ(sum, 20) << "seed " << seed;
        // Four different digits in four cells, so none repeats.
        EXPECT_TRUE(filled.RunDigits(run, TDirection::Across).Count() == 4) << "seed " << seed;
    }

    // 9 + three distinct digits cannot make 12: the run stays as it was.
    TFilledTemplate filled(t);
    filled.values = t.cells;
    filled.candidates.assign(t.cellCount, TDigitSet::AllDigits());
    filled.PlaceDigit(6, 9);
    TRandom random(1);
    filled.CompleteRun(run, TDirection::Across, 12, 6, random);
    EXPECT_EQ(filled.RunDigits(run, TDirection::Across), TDigitSet(1 << 9));
}

struct TFillCase {
    uint32_t size;
    uint32_t target;
};

// Derives from the fixture above to share its table setup.
class FillDigitsOverSeeds : public FilledTemplate, public testing::WithParamInterface<TFillCase> {};

TEST_P(FillDigitsOverSeeds, FillsEveryWhiteCellWithoutRepeats) {
    const auto [size, target] = GetParam();
    uint32_t completed = 0;
    for (uint32_t seed = 1; seed <= 15; ++seed) {
        TRandom random(seed);
        TTemplate t;
        // Has to exist before Generate, which writes blank lines and error dumps even when a later
        // attempt succeeds.
        CapturedOutput output;
        ASSERT_TRUE(t.Generate(size, size, target, random));
        for (int attempt = 0; attempt < 3; ++attempt) {
            TFilledTemplate filled(t);
            // A filling may fail on a larger layout. The next attempt goes on with the same random
            // stream and so draws differently.
            if (!filled.FillDigits(random)) {
                continue;
            }
            ++completed;
            const std::vector<std::string> faults = FillingFaults(t, filled);
            // The message is built only when the assertion fails, so front() is not called on an
            // empty list.
            ASSERT_TRUE(faults.empty()) << "seed " << seed << ": " << faults.front();
        }
    }
    // Without this the test would pass with nothing checked if all 45 attempts failed.
    EXPECT_GT(completed, 0u);
}

// Size counts the black first row and column. Size 7 has 36 playable cells, so target 99 is out of
// reach and the layout gets blacks until a pass of draws places none. From size 10 on long runs
// are broken up, and from 13 on the first lines get their own blacks.
INSTANTIATE_TEST_SUITE_P(EverySize, FillDigitsOverSeeds,
                         testing::ValuesIn(std::vector<TFillCase>{
                             {6, 6}, {7, 99}, {9, 15}, {12, 42}, {14, 62}, {14, 99}}),
                         [](const testing::TestParamInfo<TFillCase>& fill) {
                             // googletest needs a unique name per case, made of letters, digits
                             // and underscores, such as size7target99.
                             return "size" + std::to_string(fill.param.size) + "target" +
                                    std::to_string(fill.param.target);
                         });

} // namespace
