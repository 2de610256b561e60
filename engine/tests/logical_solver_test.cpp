#include "engine/combinations.h"
#include "engine/logical_solver.h"
#include "engine/tests/support/board_families.h"
#include "engine/tests/test_boards.h"

#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

class LogicalSolver : public ::testing::Test {
protected:
    void SetUp() override { BuildCombinationTables(); }
};

TEST_F(LogicalSolver, SolvesTheExampleBySingleCandidates) {
    const TBoard board = ParsedBoard(ExampleBoardText);
    TLogicalSolver solver(board);
    const auto step = solver.NextStep();
    ASSERT_TRUE(step);
    // Down 3 allows 1 and 2, across 4 allows 1 and 3: cell 4 takes 1.
    EXPECT_EQ(step->technique, TTechnique::SingleCandidate);
    EXPECT_EQ(step->placedCell, 4u);
    EXPECT_EQ(step->placedDigit, 1u);
    ASSERT_EQ(step->clues.size(), 2u);
    EXPECT_EQ(solver.Clues()[step->clues[0]].sum, 3u);
    EXPECT_EQ(solver.Clues()[step->clues[1]].sum, 4u);

    const TGrade grade = GradePuzzle(board);
    EXPECT_TRUE(grade.solved);
    EXPECT_EQ(grade.hardest, TTechnique::SingleCandidate);
    EXPECT_EQ(grade.steps, 4u);
    EXPECT_EQ(grade.hardestSteps, 4u);
}

TEST_F(LogicalSolver, ReadsTheCluesOfTheBoard) {
    const TBoard board = ParsedBoard(ExampleBoardText);
    const TLogicalSolver solver(board);
    ASSERT_EQ(solver.Clues().size(), 4u);
    const TClue& down = solver.Clues()[static_cast<size_t>(solver.ClueOf(8, TDirection::Down))];
    EXPECT_EQ(down.clueCell, 2u);
    EXPECT_EQ(down.sum, 7u);
    EXPECT_EQ(down.cells, (std::vector<uint32_t>{5, 8}));
    const TClue& across = solver.Clues()[static_cast<size_t>(solver.ClueOf(8, TDirection::Across))];
    EXPECT_EQ(across.clueCell, 6u);
    EXPECT_EQ(across.cells, (std::vector<uint32_t>{7, 8}));
    EXPECT_EQ(solver.ClueOf(0, TDirection::Down), -1);
}

// The solver's cells as CellRows writes a board's.
std::string SolverRows(const TLogicalSolver& solver) {
    std::string rows;
    const uint32_t cellCount = solver.Rows() * solver.Columns();
    for (uint32_t cell = 0; cell < cellCount; ++cell) {
        const int32_t value = solver.Value(cell);
        rows += value < 0 ? std::string("#") : std::to_string(value);
        rows += (cell + 1) % solver.Columns() == 0 ? '\n' : ' ';
    }
    return rows;
}

struct TTechniqueCase {
    const char* name;
    TTechnique hardest;
    std::string_view boardText;
    const char* solution;
};

// Small generated puzzles, each the smallest found whose logical solution
// needs the technique as its hardest.
const TTechniqueCase TechniqueCases[] = {
    {"OnlyPlace", TTechnique::OnlyPlace,
     "5 5\n0 1 2 3 4 5 6 7 10 11 15 19 20 23 24 \n3 13 3 0 0\n4 13 2 0 0\n7 10 3 17 2\n"
     "11 5 2 7 3\n15 0 0 7 3\n20 0 0 10 2\n",
     "# # # # #\n# # # 8 9\n# # 2 1 4\n# 2 1 4 #\n# 3 7 # #\n"},
    {"CombinationRuledOut", TTechnique::CombinationRuledOut,
     "5 5\n0 1 2 3 4 5 8 9 10 14 15 16 20 21 22 \n1 7 2 0 0\n2 21 3 0 0\n5 0 0 5 2\n"
     "8 12 3 0 0\n10 0 0 19 3\n14 17 2 0 0\n16 0 0 19 3\n22 0 0 14 2\n",
     "# # # # #\n# 1 4 # #\n# 6 9 4 #\n# # 8 2 9\n# # # 6 8\n"},
    {"RunSubset", TTechnique::RunSubset,
     "6 6\n0 1 2 3 4 5 6 7 8 11 12 13 14 18 24 28 29 30 31 34 35 \n3 15 5 0 0\n4 22 3 0 0\n"
     "8 0 0 6 2\n11 11 2 0 0\n13 10 2 0 0\n14 23 3 18 3\n18 0 0 34 5\n24 0 0 15 3\n"
     "31 0 0 8 2\n",
     "# # # # # #\n# # # 1 5 #\n# # # 5 9 4\n# 6 9 4 8 7\n# 4 8 3 # #\n# # 6 2 # #\n"},
    {"RegionSum", TTechnique::RegionSum,
     "5 5\n0 1 2 3 4 5 6 9 10 15 20 21 24 \n2 12 4 0 0\n3 23 4 0 0\n6 9 2 5 2\n9 10 2 0 0\n"
     "10 0 0 30 4\n15 0 0 10 4\n21 0 0 9 2\n",
     "# # # # #\n# # 3 2 #\n# 8 6 9 7\n# 1 2 4 3\n# # 1 8 #\n"},
    {"ShortTrial", TTechnique::ShortTrial,
     "5 5\n0 1 2 3 4 5 8 9 10 14 15 16 20 21 22 \n1 13 2 0 0\n2 13 3 0 0\n5 0 0 7 2\n"
     "8 6 3 0 0\n10 0 0 20 3\n14 9 2 0 0\n16 0 0 11 3\n22 0 0 3 2\n",
     "# # # # #\n# 4 3 # #\n# 9 8 3 #\n# # 2 1 8\n# # # 2 1\n"},
};

class TechniqueBoard : public ::testing::TestWithParam<TTechniqueCase> {
protected:
    void SetUp() override { BuildCombinationTables(); }
};

TEST_P(TechniqueBoard, NeedsItsTechniqueAndReachesTheSolution) {
    const TBoard board = ParsedBoard(GetParam().boardText);
    const TGrade grade = GradePuzzle(board);
    EXPECT_TRUE(grade.solved);
    EXPECT_EQ(grade.hardest, GetParam().hardest);
    EXPECT_GE(grade.hardestSteps, 1u);

    TLogicalSolver solver(board);
    while (const auto step = solver.NextStep()) {
        solver.Apply(*step);
    }
    EXPECT_EQ(SolverRows(solver), GetParam().solution);
}

INSTANTIATE_TEST_SUITE_P(Techniques, TechniqueBoard, ::testing::ValuesIn(TechniqueCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Every run sums 3 over two cells, so only 1 + 2 fits: the first step narrows
// the first run's cells to those digits, and the puzzle's two solutions leave
// the techniques stuck afterwards.
TEST_F(LogicalSolver, NarrowsARunOfOneCombinationAndStopsWhereTwoSolutionsRemain) {
    const TBoard board =
        ParsedBoard("3 3\n0 1 2 3 6 \n1 3 2 0 0\n2 3 2 0 0\n3 0 0 3 2\n6 0 0 3 2\n");
    TLogicalSolver solver(board);
    const auto step = solver.NextStep();
    ASSERT_TRUE(step);
    EXPECT_EQ(step->technique, TTechnique::OneCombination);
    EXPECT_EQ(step->digits, TDigitSet(0b110));
    ASSERT_EQ(step->removals.size(), 2u);
    EXPECT_EQ(step->removals[0].cell, 4u);
    EXPECT_EQ(step->removals[1].cell, 7u);
    EXPECT_EQ(step->removals[0].digits, TDigitSet::AllDigits() - TDigitSet(0b110));

    const TGrade grade = GradePuzzle(board);
    EXPECT_FALSE(grade.solved);
    EXPECT_EQ(grade.hardest, TTechnique::OneCombination);
}

// 5 over two cells is 1 + 4 or 2 + 3: no single cell is forced, but 5 to 9
// leave every cell.
TEST_F(LogicalSolver, NarrowsARunToTheDigitsOfItsCombinations) {
    const TBoard board =
        ParsedBoard("3 3\n0 1 2 3 6 \n1 5 2 0 0\n2 5 2 0 0\n3 0 0 5 2\n6 0 0 5 2\n");
    const auto step = TLogicalSolver(board).NextStep();
    ASSERT_TRUE(step);
    EXPECT_EQ(step->technique, TTechnique::RunDigits);
    EXPECT_EQ(step->digits, TDigitSet(0b11110));
    EXPECT_EQ(step->cells, (std::vector<uint32_t>{4, 7}));
}

// Pencil marks narrow the candidates the way the player has them.
TEST_F(LogicalSolver, FollowsThePlayersMarks) {
    const TBoard board =
        ParsedBoard("3 3\n0 1 2 3 6 \n1 3 2 0 0\n2 3 2 0 0\n3 0 0 3 2\n6 0 0 3 2\n");
    TLogicalSolver solver(board);
    solver.RestrictCandidates(4, TDigitSet(0b100));
    const auto step = solver.NextStep();
    ASSERT_TRUE(step);
    EXPECT_EQ(step->technique, TTechnique::SingleCandidate);
    EXPECT_EQ(step->placedCell, 4u);
    EXPECT_EQ(step->placedDigit, 2u);
}

// Cell 4 lies in down 3 ({1, 2}) and across 17 ({8, 9}).
TEST_F(LogicalSolver, OffersNoStepOnAContradiction) {
    const TBoard board =
        ParsedBoard("3 3\n0 1 2 3 6 \n1 3 2 0 0\n2 7 2 0 0\n3 0 0 17 2\n6 0 0 6 2\n");
    const TLogicalSolver solver(board);
    EXPECT_TRUE(solver.HasContradiction());
    EXPECT_FALSE(solver.NextStep());
    EXPECT_FALSE(solver.IsSolved());
}

// A block whose across sums fall one short of its down sums has no solution:
// the grade says so before its first step, where a limit of one node would
// otherwise stop it, alone and in the corner of a 30 x 30 board whose other
// cells hold plenty of steps. With the sum put right the block is a puzzle.
TEST_F(LogicalSolver, TotalsThatCannotAgreeEndTheGradeBeforeAnyStep) {
    for (const uint32_t side : {4u, 6u}) {
        for (const uint32_t margin : {0u, 29 - side}) {
            TBoard board = MismatchBoard(side, margin, side);
            const TSearchLimit oneNode{nullptr, 1};
            for (const TGrade& grade : {GradePuzzle(board), GradePuzzle(board, oneNode)}) {
                EXPECT_FALSE(grade.stopped) << side << " " << margin;
                EXPECT_FALSE(grade.solved);
                EXPECT_EQ(grade.steps, 0u);
                EXPECT_EQ(DescribeGrade(grade), "search (0 steps by technique)");
            }
            TLogicalSolver solver(board);
            solver.SetLimit(oneNode);
            EXPECT_TRUE(solver.HasContradiction());
            EXPECT_FALSE(solver.NextStep());
            EXPECT_FALSE(solver.Stopped());

            const uint32_t corner = (margin + 1) * board.columns + margin + 1;
            ++board.AcrossRun(corner)->sum;
            const TLogicalSolver agreeing(board);
            EXPECT_FALSE(agreeing.HasContradiction()) << side << " " << margin;
            EXPECT_TRUE(agreeing.NextStep());
        }
    }
}

// A stop already set ends the grade before its first step; the solver says
// it was stopped rather than stuck.
TEST_F(LogicalSolver, AStopEndsTheGradeAtOnce) {
    const TBoard board = ParsedBoard(ReadDataFile("nikoli-k9.board"));
    const std::atomic<bool> stop{true};
    const TGrade grade = GradePuzzle(board, {&stop, 0});
    EXPECT_TRUE(grade.stopped);
    EXPECT_FALSE(grade.solved);
    EXPECT_EQ(grade.steps, 0u);

    TLogicalSolver solver(board);
    solver.SetLimit({&stop, 0});
    EXPECT_FALSE(solver.NextStep());
    EXPECT_TRUE(solver.Stopped());
}

} // namespace
