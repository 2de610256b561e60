/*
 * Checks TTemplate on layouts generated from fixed seeds and on small drawn grids, where * is
 * black and . is white. Generated layouts are judged by the layout rules, by repeating a seed, and
 * by their exact runs and printed text. Drawn grids give single queries, such as HasIsland and
 * CreatesShortRun, a known answer. Since Generate prints while it works, a CapturedOutput is in
 * place before each call to it.
 */
#include "generator/generate_puzzle.h"
#include "generator/template.h"
#include "generator/tests/captured_output.h"
#include "generator/tests/layout_rules.h"

#include <gtest/gtest.h>

namespace {

// The capture lives only for this call, so the result holds this dump and nothing printed earlier.
std::string Dump(const TTemplate& t) {
    CapturedOutput output;
    t.DumpTemplate();
    return output.Out();
}

struct TLayoutCase {
    uint32_t size;
    uint32_t level; // 0: no blacks asked for beyond what long runs need
};

class TemplateLayout : public testing::TestWithParam<TLayoutCase> {};

TEST_P(TemplateLayout, KeepsTheLayoutRulesOverManySeeds) {
    const auto [size, level] = GetParam();
    const uint32_t target = level == 0 ? 0 : BlackTargetFor(size, size, level);
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        TRandom random(seed);
        TTemplate t;
        CapturedOutput output;
        ASSERT_TRUE(t.Generate(size, size, target, random)) << "seed " << seed;
        const std::vector<std::string> broken = BrokenLayoutRules(t);
        // The streamed part is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(broken.empty()) << "seed " << seed << ": " << broken.front() << "\n" << Dump(t);
        if (size < 10) {
            // Without long runs to break up only the fill phase places blacks: it
            // stops at the target, or one above it after a pair.
            EXPECT_LE(t.blackCount, target + 1) << "seed " << seed;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EverySizeAndLevel, TemplateLayout,
                         testing::ValuesIn(std::vector<TLayoutCase>{
                             {6, 0},  {6, 1},  {6, 2},  {6, 3},  {7, 0},  {7, 1},
                             {7, 2},  {7, 3},  {9, 0},  {9, 1},  {9, 2},  {9, 3},
                             {12, 0}, {12, 1}, {12, 2}, {12, 3}, {14, 0}, {14, 1},
                             {14, 2}, {14, 3}, {11, 2}, {8, 2},  {10, 3}, {13, 3}}),
                         [](const testing::TestParamInfo<TLayoutCase>& layout) {
                             return "size" + std::to_string(layout.param.size) + "level" +
                                    std::to_string(layout.param.level);
                         });

TEST(TemplateGenerate, OneSeedGivesOneLayout) {
    for (const uint32_t size : {7u, 14u}) {
        CapturedOutput output;
        TRandom firstRandom(77);
        TTemplate first;
        ASSERT_TRUE(first.Generate(size, size, 99, firstRandom));
        // A second TRandom from the same seed is needed; the first one has moved on by the draws
        // of the first layout.
        TRandom secondRandom(77);
        TTemplate second;
        ASSERT_TRUE(second.Generate(size, size, 99, secondRandom));
        EXPECT_EQ(first.cells, second.cells);
        EXPECT_EQ(first.blackCount, second.blackCount);
    }
}

// With row 0 and column 0 black, only (1, 1) is white, and a lone white cell counts as an island.
// Generate gives up after 100 such attempts, and the text of each one stays in the output.
TEST(TemplateGenerate, TwoByTwoHasAnIslandInEveryAttempt) {
    TTemplate t;
    CapturedOutput output;
    TRandom random(1);
    EXPECT_FALSE(t.Generate(2, 2, 5, random));

    std::string err;
    std::string out;
    for (int attempt = 0; attempt < 100; ++attempt) {
        err += "Debug: Found island so returning false\n";
        out += "\n\n* * (0)\n* . (1)\n";
    }
    EXPECT_EQ(output.Err(), err);
    EXPECT_EQ(output.Out(), out);
}

// The open cells form a 2 x 2 block, where any black would leave a neighbour alone, so even a
// target of 99 places none. Cells are numbered row * 3 + column: 4 is (1, 1), 5 is (1, 2) and 7 is
// (2, 1).
TEST(TemplateGenerate, ThreeByThreeTakesNoBlackAndLinksFourRuns) {
    TTemplate t;
    CapturedOutput output;
    TRandom random(1);
    ASSERT_TRUE(t.Generate(3, 3, 99, random));
    EXPECT_EQ(t.blackCount, 0u);
    ASSERT_EQ(t.runs.size(), 4u);
    // Down runs of cells 1 and 2, then across runs of cells 3 and 6.
    const std::vector<std::pair<uint32_t, uint32_t>> expected{{4, 2}, {5, 2}, {4, 2}, {7, 2}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(t.runs[i]->first, expected[i].first) << i;
        EXPECT_EQ(t.runs[i]->length, expected[i].second) << i;
    }
    // Every cell of a run leads to the same run object: cell 8, at (2, 2), belongs to the down run
    // starting at 5 and the across run starting at 7.
    EXPECT_EQ(t.DownRun(4), t.runs[0].get());
    EXPECT_EQ(t.DownRun(8), t.runs[1].get());
    EXPECT_EQ(t.AcrossRun(5), t.runs[2].get());
    EXPECT_EQ(t.AcrossRun(8), t.runs[3].get());
}

TEST(TemplateGenerate, TargetZeroLeavesSmallGridsOpen) {
    TRandom random(5);
    TTemplate t;
    CapturedOutput output;
    ASSERT_TRUE(t.Generate(6, 6, 0, random));
    EXPECT_EQ(t.blackCount, 0u);
    // Five open rows and five open columns, each one unbroken run, make ten.
    ASSERT_EQ(t.runs.size(), 10u);
    for (const auto& run : t.runs) {
        EXPECT_EQ(run->length, 5u);
    }
    EXPECT_EQ(output.Out(), "\n\n") << "a successful attempt prints only its two empty lines";
    EXPECT_EQ(output.Err(), "");
}

TEST(TemplateDump, MarksBlacksAndTheLongestRunOfEachRow) {
    const TTemplate t = TemplateFromPicture({"****", "*..*", "*...", "**.."});
    EXPECT_EQ(Dump(t), "* * * * (0)\n* . . * (2)\n* . . . (3)\n* * . . (2)\n");
}

TEST(TemplateHasIsland, FindsCellsCutOffFromTheRest) {
    struct TCase {
        std::vector<std::string> picture;
        bool island;
    };
    const std::vector<TCase> cases{
        {{"***", "***", "***"}, true},        // no white cell at all
        {{"***", "*.*", "***"}, true},        // a lone white cell
        {{"****", "*..*", "*.**"}, false},    // connected
        {{"*****", "*..*.", "*..*."}, true},  // a column cut off
        {{"*****", "*.*..", "*...."}, false}, // connected around a black
    };
    for (const TCase& c : cases) {
        TTemplate t = TemplateFromPicture(c.picture);
        // Kept to show that the search, which may mark cells on its way, restores them whether or
        // not it finds an island.
        const std::vector<int32_t> before = t.cells;
        // The second row of each picture is different, so it is enough to name the failing case.
        EXPECT_EQ(t.HasIsland(), c.island) << c.picture[1];
        EXPECT_EQ(t.cells, before) << "no cell stays marked";
    }
}

// The question is asked of a white cell: would blackening it leave a neighbour as a run of one?
// The grid's edge ends a run just as a black does, so a cell with exactly one white cell between
// it and either is refused.
TEST(TemplateCreatesShortRun, LooksAtAllFourSidesAndTheEdges) {
    const TTemplate t = TemplateFromPicture({
        "*******",
        "*......",
        "*......",
        "*..*...",
        "*......",
        "*......",
        "*......",
    });
    struct TCase {
        uint32_t r;
        uint32_t k;
        bool shortRun;
    };
    const std::vector<TCase> cases{
        {2, 2, true},  // above: (1, 2) would stand alone under row 0
        {1, 3, true},  // below: (2, 3) stands over the black (3, 3)
        {3, 1, true},  // right: (3, 2) stands beside the black (3, 3)
        {3, 5, true},  // left: (3, 4) stands beside the black (3, 3)
        {5, 4, true},  // below: (6, 4) is in the last row
        {4, 5, true},  // right: (4, 6) is in the last column
        {4, 3, false}, // beside the black, but every neighbour keeps two cells
        {4, 4, false},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(t.CreatesShortRun(c.r, c.k), c.shortRun) << "(" << c.r << ", " << c.k << ")";
    }
}

TEST(TemplateRunSearch, FindsRunsOfTenOrMore) {
    // Row 1: columns 2 to 11 white (10 cells); row 2: columns 1 to 9 (9 cells),
    // then 11 to 12 (2 cells).
    const TTemplate t = TemplateFromPicture({
        "*************",
        "**..........*",
        "*.........*..",
    });
    uint32_t first = 0;
    uint32_t last = 0;
    EXPECT_TRUE(t.FindLongRunInRow(1, first, last));
    EXPECT_EQ(first, 2u);
    EXPECT_EQ(last, 11u);
    // Both ends belong to a run, so 2 to 11 above is ten cells. Row 2 has eleven white cells in
    // all, but the black at column 10 splits them and the longer part is nine, one too few.
    EXPECT_FALSE(t.FindLongRunInRow(2, first, last));
    EXPECT_EQ(t.LongestRunInRow(1), 10u);
    EXPECT_EQ(t.LongestRunInRow(2), 9u);
    EXPECT_EQ(t.LongestRunInRow(0), 0u);
    // Column 2 is white in rows 1 and 2, while column 1 is black in row 1 and keeps a single cell.
    EXPECT_EQ(t.LongestRunInColumn(2), 2u);
    EXPECT_EQ(t.LongestRunInColumn(1), 1u);
    EXPECT_FALSE(t.FindLongRunInColumn(2, first, last));
}

} // namespace
