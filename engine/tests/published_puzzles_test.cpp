// Published puzzles, each with exactly one solution: the wikipedia 8 x 8 example
// and Nikoli puzzles of 10 x 12, 12 x 20 and 14 x 22 cells (rows x columns).
#include "engine/board_text.h"
#include "engine/combinations.h"
#include "engine/logical_solver.h"
#include "engine/solver.h"
#include "engine/tests/test_boards.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The solution file as a template: -1 for "#", the digit otherwise.
std::vector<int32_t> TemplateOf(const std::string& solution) {
    // Splitting on whitespace drops the row breaks, so the values form one row-major list and the
    // caller has to know the sides.
    std::vector<int32_t> values;
    std::istringstream tokens(solution);
    std::string token;
    while (tokens >> token) {
        values.push_back(token == "#" ? CellUnfillable : std::stoi(token));
    }
    return values;
}

// Runs each test below once per puzzle name. SetUp loads the ".board" and ".solution" texts of
// that name afresh, so a test may change the board it parses without affecting another.
class PublishedPuzzle : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        BuildCombinationTables();
        boardText = ReadDataFile(std::string(GetParam()) + ".board");
        solutionText = ReadDataFile(std::string(GetParam()) + ".solution");
    }

    std::string boardText;
    std::string solutionText;
};

TEST_P(PublishedPuzzle, TextAndTemplateGiveTheSameBoard) {
    const TBoard parsed = ParsedBoard(boardText);
    EXPECT_EQ(JoinBoardText(WriteBoardText(parsed)), boardText);

    const std::vector<int32_t> values = TemplateOf(solutionText);
    // Must end the test on a mismatch: BuildFromTemplate gets a bare pointer and the sides, and
    // can't tell that the list is too short.
    ASSERT_EQ(values.size(), parsed.cellCount);
    TBoard built;
    built.BuildFromTemplate(parsed.rows, parsed.columns, values.data());
    EXPECT_EQ(JoinBoardText(WriteBoardText(built)), boardText);
}

TEST_P(PublishedPuzzle, HasExactlyThePublishedSolution) {
    TBoard board = ParsedBoard(boardText);
    // Kept to show below that counting solutions leaves the cells of the board as they were.
    const std::string emptyRows = CellRows(board);
    TBoard solution;
    uint32_t count = 0;
    CountSolutions(board, 0, count, true, solution);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(CellRows(solution), solutionText);
    EXPECT_EQ(CellRows(board), emptyRows);

    // Fills cells of the board itself, so it comes after the comparison with emptyRows. The count
    // must still be 1: a wrong fill would lose the solution.
    FillObviousTest(board);
    TBoard unused;
    // Reset so that the first count can't carry over into the second.
    count = 0;
    CountSolutions(board, 0, count, false, unused);
    EXPECT_EQ(count, 1u) << "after logical filling";
}

// A person's steps never contradict the published solution; where they reach
// the end, they reach it.
TEST_P(PublishedPuzzle, LogicalStepsAgreeWithThePublishedSolution) {
    const TBoard board = ParsedBoard(boardText);
    const std::vector<int32_t> solution = TemplateOf(solutionText);
    TLogicalSolver solver(board);
    // Each step is checked before it is applied, and a failed check ends the test, so the first
    // wrong technique is the one reported and not its consequences.
    while (const auto step = solver.NextStep()) {
        // A digit of 0 means that the step places nothing and only removes candidates.
        if (step->placedDigit != 0) {
            ASSERT_EQ(static_cast<int32_t>(step->placedDigit), solution[step->placedCell])
                << "cell " << step->placedCell << " by technique "
                << static_cast<int>(step->technique);
        }
        for (const TRemoval& removal : step->removals) {
            ASSERT_FALSE(removal.digits.Has(static_cast<unsigned>(solution[removal.cell])))
                << "cell " << removal.cell << " by technique " << static_cast<int>(step->technique);
        }
        solver.Apply(*step);
    }
    EXPECT_FALSE(solver.HasContradiction());
    // The loop also ends when the solver finds no further step, so an unfinished puzzle is no
    // failure here.
    if (solver.IsSolved()) {
        for (uint32_t cell = 0; cell < board.cellCount; ++cell) {
            // Skips the black cells, which the template holds as -1.
            if (solution[cell] > 0) {
                EXPECT_EQ(solver.Value(cell), solution[cell]) << cell;
            }
        }
    }
}

// GoogleTest allows no "-" in the name of a parameterized test, so "nikoli-k0" becomes "nikolik0".
std::string PuzzleTestName(const ::testing::TestParamInfo<const char*>& testCase) {
    std::string name = testCase.param;
    std::erase(name, '-');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Puzzles, PublishedPuzzle,
                         ::testing::Values("wikipedia", "nikoli-k0", "nikoli-k1", "nikoli-k2",
                                           "nikoli-k3", "nikoli-k4", "nikoli-k5", "nikoli-k6",
                                           "nikoli-k7", "nikoli-k8", "nikoli-k9"),
                         PuzzleTestName);

} // namespace
