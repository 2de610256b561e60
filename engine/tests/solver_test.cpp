/*
 * Checks the forced-digit fill, the two counting searches and the search for a second solution on
 * small boards whose answers can be worked out by hand. Each test parses a board from text, runs
 * one of them and compares the digits row by row with the expected ones. The counting tests run
 * once per search, so both are held to one contract: the caller's count is added to and stops at
 * two, the first completion in reading order is kept, and the board comes back unchanged. The
 * combination tables are built before each test body.
 */
#include "engine/combinations.h"
#include "engine/second_solution.h"
#include "engine/solver.h"
#include "engine/tests/test_boards.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace {

// Every run sums 3 over two cells: 1 2 / 2 1 and 2 1 / 1 2, no cell is forced.
constexpr std::string_view TwoSolutionsText = "3 3\n0 1 2 3 6 \n1 3 2 0 0\n2 3 2 0 0\n"
                                              "3 0 0 3 2\n6 0 0 3 2\n";

// Only cell 8 is forced at first (down 3 and across 4 share only 1); each
// placement then forces the cells before it, pass after pass: 4 2 / 3 1.
constexpr std::string_view ForcedBackwardsText = "3 3\n0 1 2 3 6 \n1 7 2 0 0\n2 3 2 0 0\n"
                                                 "3 0 0 6 2\n6 0 0 4 2\n";

// Cell 4 lies in down 3 ({1, 2}) and across 17 ({8, 9}).
constexpr std::string_view ContradictionText = "3 3\n0 1 2 3 6 \n1 3 2 0 0\n2 7 2 0 0\n"
                                               "3 0 0 17 2\n6 0 0 6 2\n";

// A 4 x 4 block of white cells below and right of the clues, each row and column
// summing 10 over 4 cells: any of the 576 Latin squares of 1 2 3 4.
constexpr std::string_view ManySolutionsText =
    "5 5\n0 1 2 3 4 5 10 15 20 \n1 10 4 0 0\n2 10 4 0 0\n3 10 4 0 0\n4 10 4 0 0\n"
    "5 0 0 10 4\n10 0 0 10 4\n15 0 0 10 4\n20 0 0 10 4\n";

// 2 rows of 3 and 3 rows of 2, each with one solution.
constexpr std::string_view WideText = "2 3\n0 1 2 3 \n1 1 1 0 0\n2 2 1 0 0\n3 0 0 3 2\n";
// White cells 3 and 5 lie one above the other: down 3 over both, across 1 and across 2 over one
// cell each, so the digits are 1 and 2.
constexpr std::string_view TallText = "3 2\n0 1 2 4 \n1 3 2 0 0\n2 0 0 1 1\n4 0 0 2 1\n";

class Solver : public ::testing::Test {
protected:
    void SetUp() override { BuildCombinationTables(); }
};

// Placed digits are held by the runs as well as by the cells, so a digit left behind in a run
// would not show in the printed rows. A run is reached through each of its cells, and a cell may
// have no run in a direction, hence the null check.
bool AllRunsEmpty(const TBoard& board) {
    for (uint32_t cell = 0; cell < board.cellCount; ++cell) {
        for (const TRun* run : {board.DownRun(cell), board.AcrossRun(cell)}) {
            if (run && !run->placed.Empty()) {
                return false;
            }
        }
    }
    return true;
}

TEST_F(Solver, FillObviousTestSolvesTheExample) {
    TBoard board = ParsedBoard(ExampleBoardText);
    FillObviousTest(board);
    EXPECT_EQ(CellRows(board), "# # #\n# 1 3\n# 2 4\n");
}

TEST_F(Solver, FillObviousTestGoesOnWhileAPassPlacesADigit) {
    TBoard board = ParsedBoard(ForcedBackwardsText);
    FillObviousTest(board);
    // Cell 8 takes 1, then cell 5 takes 3 - 1 = 2 and cell 7 takes 4 - 1 = 3, and only then is
    // cell 4 settled as 6 - 2 = 4.
    EXPECT_EQ(CellRows(board), "# # #\n# 4 2\n# 3 1\n");
    // Cells 4 and 7 share this run, so it must hold both digits, 4 and 3.
    EXPECT_TRUE(board.DownRun(4)->placed.Has(4));
    EXPECT_TRUE(board.DownRun(4)->placed.Has(3));
}

TEST_F(Solver, FillObviousTestLeavesUnforcedAndContradictoryCellsEmpty) {
    // Captures across all three boards: an unforced cell, a cell without candidates and a board
    // without white cells must each pass without a message.
    TStderrCapture capture;
    TBoard unforced = ParsedBoard(TwoSolutionsText);
    FillObviousTest(unforced);
    EXPECT_EQ(CellRows(unforced), "# # #\n# 0 0\n# 0 0\n");
    EXPECT_TRUE(AllRunsEmpty(unforced));

    TBoard contradiction = ParsedBoard(ContradictionText);
    FillObviousTest(contradiction);
    EXPECT_EQ(contradiction.cells[4], CellEmpty);

    TBoard noWhiteCells = ParsedBoard("2 2\n0 1 2 3 \n");
    FillObviousTest(noWhiteCells);
    EXPECT_EQ(CellRows(noWhiteCells), "# #\n# #\n");
    EXPECT_EQ(capture.Text(), "");
}

TEST_F(Solver, FillObviousTestKeepsDigitsAlreadyPlaced) {
    // A wrong 2 in cell 4 forces 1 below it, while across 4 has no pair with a 2,
    // so cell 5 has no candidate and stays empty.
    TBoard board = ParsedBoard(ExampleBoardText);
    ASSERT_TRUE(board.PlaceDigit(4, 2));
    FillObviousTest(board);
    EXPECT_EQ(board.cells[4], 2);
    EXPECT_EQ(board.cells[7], 1);
    EXPECT_EQ(board.cells[5], CellEmpty);
}

using TSearchFunction = decltype(&CountSolutions);

// The contract of the count, for the propagating search and the plain one alike.
class BothSearches : public ::testing::TestWithParam<TSearchFunction> {
protected:
    void SetUp() override { BuildCombinationTables(); }
    static void Search(TBoard& board, uint32_t start, uint32_t& count, bool keep,
                       TBoard& solution) {
        // A function pointer carries no default arguments, so the statistics and the limit are
        // passed explicitly here, though direct calls may omit them.
        GetParam()(board, start, count, keep, solution, nullptr, {});
    }
};

TEST_P(BothSearches, FindsTheOneSolutionAndRestoresTheBoard) {
    TBoard board = ParsedBoard(ExampleBoardText);
    TBoard solution;
    uint32_t count = 0;
    Search(board, 0, count, true, solution);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(CellRows(solution), "# # #\n# 1 3\n# 2 4\n");
    EXPECT_EQ(CellRows(board), "# # #\n# 0 0\n# 0 0\n");
    EXPECT_TRUE(AllRunsEmpty(board));
}

TEST_P(BothSearches, ReadsRowsBeforeColumns) {
    // Boards that are not square, since swapped rows and columns could go unnoticed on a square
    // one.
    for (const auto& [text, rows] :
         {std::pair{WideText, "# # #\n# 1 2\n"}, std::pair{TallText, "# #\n# 1\n# 2\n"}}) {
        TBoard board = ParsedBoard(text);
        TBoard solution;
        uint32_t count = 0;
        Search(board, 0, count, true, solution);
        EXPECT_EQ(count, 1u) << text;
        EXPECT_EQ(CellRows(solution), rows);
    }
}

TEST_P(BothSearches, OfAFullBoardIsTheBoardItself) {
    TBoard board = ParsedBoard(ExampleBoardText);
    FillObviousTest(board);
    TBoard solution;
    uint32_t count = 0;
    Search(board, 0, count, true, solution);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(solution.cells, board.cells);

    // A board found complete when a solution was already counted is not copied.
    TBoard untouched;
    // The count enters as 1 from the search above and is raised to 2, not reset.
    Search(board, 0, count, true, untouched);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(untouched.cellCount, 0u);
}

TEST_P(BothSearches, WithoutCompletionLeavesTheSolution) {
    TBoard board = ParsedBoard(ContradictionText);
    // Filled beforehand with a different board, so that any write to it would show.
    TBoard solution = ParsedBoard(WideText);
    uint32_t count = 0;
    Search(board, 0, count, true, solution);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(CellRows(solution), "# # #\n# 0 0\n");
}

TEST_P(BothSearches, StopsAtTwoAndKeepsTheSmallest) {
    TBoard board = ParsedBoard(TwoSolutionsText);
    TBoard solution;
    uint32_t count = 0;
    Search(board, 0, count, true, solution);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(CellRows(solution), "# # #\n# 1 2\n# 2 1\n");
    EXPECT_TRUE(AllRunsEmpty(board));

    TBoard many = ParsedBoard(ManySolutionsText);
    // Back to zero, because a search entered with a count of 2 returns at once and would leave the
    // previous board's solution in place.
    count = 0;
    Search(many, 0, count, true, solution);
    EXPECT_EQ(count, 2u);
    // The smallest digit that fits, cell by cell: after 1 2 3 4 the second row starts 2 1, its
    // third cell cannot repeat the 3 above and takes 4, which leaves 3.
    EXPECT_EQ(CellRows(solution), "# # # # #\n# 1 2 3 4\n# 2 1 4 3\n# 3 4 1 2\n# 4 3 2 1\n");
    EXPECT_EQ(CellRows(many), CellRows(ParsedBoard(ManySolutionsText)));
    EXPECT_TRUE(AllRunsEmpty(many));
}

TEST_P(BothSearches, AtTwoReturnsAtOnce) {
    TBoard board = ParsedBoard(ExampleBoardText);
    TBoard solution;
    uint32_t count = 2;
    Search(board, 0, count, true, solution);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(solution.cellCount, 0u);
}

TEST_P(BothSearches, FillObviousTestNeverChangesTheCount) {
    for (std::string_view text : {ExampleBoardText, ForcedBackwardsText, TwoSolutionsText,
                                  ContradictionText, ManySolutionsText, WideText}) {
        TBoard plain = ParsedBoard(text);
        TBoard filled = ParsedBoard(text);
        FillObviousTest(filled);
        TBoard solution;
        uint32_t plainCount = 0;
        uint32_t filledCount = 0;
        Search(plain, 0, plainCount, false, solution);
        Search(filled, 0, filledCount, false, solution);
        EXPECT_EQ(plainCount, filledCount) << text;
        EXPECT_EQ(solution.cellCount, 0u) << "keep first was false";
    }
}

INSTANTIATE_TEST_SUITE_P(Searches, BothSearches,
                         ::testing::Values(&CountSolutions, &CountSolutionsInIndexOrder),
                         [](const auto& testCase) {
                             // The index follows the order of the values above, so reordering them
                             // would swap the names.
                             return std::string(testCase.index == 0 ? "Propagating" : "IndexOrder");
                         });

TEST_F(Solver, FindsASecondSolutionWhereThereIsOne) {
    TBoard board = ParsedBoard(TwoSolutionsText);
    TBoard first;
    uint32_t count = 0;
    CountSolutions(board, 0, count, true, first);
    TBoard second;
    ASSERT_EQ(FindSecondSolution(board, first, second), TSecondSolution::Found);
    EXPECT_EQ(CellRows(first), "# # #\n# 1 2\n# 2 1\n");
    // Cell 4 can hold only 1 or 2 and its digit settles the other three, so this is the only other
    // solution.
    EXPECT_EQ(CellRows(second), "# # #\n# 2 1\n# 1 2\n");
    EXPECT_TRUE(AllRunsEmpty(board));

    TBoard example = ParsedBoard(ExampleBoardText);
    // The count is 2 from the first board; without the reset the next search would not replace the
    // solution in first, which must belong to the example.
    count = 0;
    CountSolutions(example, 0, count, true, first);
    EXPECT_EQ(FindSecondSolution(example, first, second), TSecondSolution::NoOther);
    EXPECT_EQ(CellRows(example), "# # #\n# 0 0\n# 0 0\n");
}

} // namespace
