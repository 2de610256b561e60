// The generator's proof with the propagating search against the plain search in
// index order: on the fillings of generated layouts, as they come (unique or
// not) and after the logical filling, the same count and the same kept solution.
#include "engine/board.h"
#include "engine/combinations.h"
#include "engine/solver.h"
#include "generator/filled_template.h"
#include "generator/generate_puzzle.h"
#include "generator/template.h"
#include "generator/tests/captured_output.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// One parameter set: the grid, the level that decides its black target, and how many seeds are
// tried, counting from 1.
struct TGrid {
    uint32_t rows;
    uint32_t columns;
    uint32_t level;
    uint32_t seeds;
};

// Gives both searches the same board object. The last check shows that they put back every cell
// they tried; otherwise the second search, and the logical filling that follows in the caller,
// would start from a changed board.
void ExpectSameAnswers(TBoard& board, const std::string& what) {
    const std::vector<int32_t> before = board.cells;
    TBoard plainSolution;
    TBoard fastSolution;
    uint32_t plainCount = 0;
    uint32_t fastCount = 0;
    CountSolutionsInIndexOrder(board, 0, plainCount, true, plainSolution);
    CountSolutions(board, 0, fastCount, true, fastSolution);
    EXPECT_EQ(fastCount, plainCount) << what;
    EXPECT_EQ(fastSolution.cells, plainSolution.cells) << what;
    EXPECT_EQ(board.cells, before) << what;
}

class ProofComparison : public ::testing::TestWithParam<TGrid> {};

TEST_P(ProofComparison, SameCountAndSolutionOnEveryFilling) {
    BuildCombinationTables();
    const TGrid grid = GetParam();
    const uint32_t blackTarget = BlackTargetFor(grid.columns, grid.rows, grid.level);
    CapturedOutput quiet; // the layout's dumps of failed attempts
    for (uint32_t seed = 1; seed <= grid.seeds; ++seed) {
        TRandom random(seed);
        TTemplate layout;
        // A seed without a layout, like a filling that fails below, is passed over silently, so
        // the number of boards compared may be smaller than seeds times ten.
        if (!layout.Generate(grid.rows, grid.columns, blackTarget, random)) {
            continue;
        }
        // The fillings draw on from one sequence. To repeat filling 7 of a seed, the layout and
        // the fillings before it must be run as well.
        for (int filling = 0; filling < 10; ++filling) {
            TFilledTemplate filled(layout);
            if (!filled.FillDigits(random)) {
                continue;
            }
            const std::string what =
                "seed " + std::to_string(seed) + ", filling " + std::to_string(filling);
            TBoard board;
            board.BuildFromTemplate(grid.rows, grid.columns, filled.values.data());
            ExpectSameAnswers(board, what);
            // Works on the board that the first comparison left unchanged, so the second
            // comparison starts from the cells the logic has settled.
            FillObviousTest(board);
            ExpectSameAnswers(board, what + " after the logical filling");
        }
    }
}

// Test names may hold only letters, digits and underscores and must be unique in their suite: {6,
// 9, 2, 20} becomes 6x9level2. The seed count is left out, so two entries that differ only there
// would clash.
std::string GridName(const ::testing::TestParamInfo<TGrid>& testCase) {
    return std::to_string(testCase.param.rows) + "x" + std::to_string(testCase.param.columns) +
           "level" + std::to_string(testCase.param.level);
}

INSTANTIATE_TEST_SUITE_P(SmallGrids, ProofComparison,
                         ::testing::Values(TGrid{6, 6, 1, 30}, TGrid{6, 6, 2, 30},
                                           TGrid{6, 6, 3, 30}, TGrid{7, 7, 1, 30},
                                           TGrid{7, 7, 2, 30}, TGrid{7, 7, 3, 30},
                                           TGrid{9, 9, 1, 30}, TGrid{9, 9, 2, 30},
                                           TGrid{6, 9, 2, 20}, TGrid{8, 5, 3, 20}),
                         GridName);

// Fillings whose second solution the plain search takes seconds to find.
INSTANTIATE_TEST_SUITE_P(SlowGrids, ProofComparison,
                         ::testing::Values(TGrid{9, 9, 3, 20}, TGrid{12, 12, 1, 40},
                                           TGrid{12, 12, 2, 40}, TGrid{12, 12, 3, 15},
                                           TGrid{14, 14, 1, 40}, TGrid{14, 14, 2, 40},
                                           TGrid{14, 14, 3, 40}, TGrid{10, 13, 2, 40}),
                         GridName);

} // namespace
