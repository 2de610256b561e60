/*
 * Checks how TBoard builds its runs, keeps their placed digits in step with the cells, and copies
 * itself. Most cases start from ExampleBoard or a small board made with Init and AddRun; the last
 * two let BuildFromTemplate derive the runs from a filled grid and compare the result as board
 * text. Cells are numbered row by row from 0, so in a board of 3 columns cell 4 is the middle of
 * the second row.
 */
#include "engine/board.h"
#include "engine/tests/test_boards.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// The example board, built run by run.
TBoard ExampleBoard() {
    TBoard board;
    board.Init(3, 3);
    // The white cells are 4, 5, 7 and 8. Cell 0 heads no run, so no AddRun call would mark it. The
    // digits 1 3 over 2 4 fit all four sums: 3 and 7 down, 4 and 6 across.
    for (uint32_t cell : {0u, 1u, 2u, 3u, 6u}) {
        board.cells[cell] = CellUnfillable;
    }
    EXPECT_TRUE(board.AddRun(1, 3, 2, TDirection::Down));
    EXPECT_TRUE(board.AddRun(2, 7, 2, TDirection::Down));
    EXPECT_TRUE(board.AddRun(3, 4, 2, TDirection::Across));
    EXPECT_TRUE(board.AddRun(6, 6, 2, TDirection::Across));
    return board;
}

// CellUncovered differs from both black and empty: a cell becomes empty only once a run covers it.
TEST(Board, InitGivesUncoveredCellsWithoutRuns) {
    TBoard board;
    EXPECT_EQ(board.cellCount, 0u);
    board.Init(3, 4);
    EXPECT_EQ(board.rows, 3u);
    EXPECT_EQ(board.columns, 4u);
    EXPECT_EQ(board.cellCount, 12u);
    ASSERT_EQ(board.cells.size(), 12u);
    for (uint32_t cell = 0; cell < 12; ++cell) {
        EXPECT_EQ(board.cells[cell], CellUncovered);
        EXPECT_EQ(board.DownRun(cell), nullptr);
        EXPECT_EQ(board.AcrossRun(cell), nullptr);
    }
}

TEST(Board, AddRunCoversTheCellsBelowAndToTheRight) {
    const TBoard board = ExampleBoard();
    EXPECT_EQ(CellRows(board), "# # #\n# 0 0\n# 0 0\n");
    for (uint32_t cell : {0u, 1u, 2u, 3u, 6u}) {
        EXPECT_EQ(board.DownRun(cell), nullptr);
        EXPECT_EQ(board.AcrossRun(cell), nullptr);
    }
    const TRun* d1 = board.DownRun(4);
    const TRun* d2 = board.DownRun(5);
    const TRun* a3 = board.AcrossRun(4);
    const TRun* a6 = board.AcrossRun(7);
    ASSERT_TRUE(d1 && d2 && a3 && a6);
    // Both cells of a run must lead to the same TRun object, not to equal copies, or a digit
    // placed in one would not show in the other.
    EXPECT_EQ(board.DownRun(7), d1);
    EXPECT_EQ(board.DownRun(8), d2);
    EXPECT_EQ(board.AcrossRun(5), a3);
    EXPECT_EQ(board.AcrossRun(8), a6);
    EXPECT_EQ(d1->sum, 3u);
    EXPECT_EQ(d1->length, 2u);
    EXPECT_EQ(d2->sum, 7u);
    EXPECT_EQ(a3->sum, 4u);
    EXPECT_EQ(a6->sum, 6u);
}

// A clue cell without a run in some direction can be added like any other: cell 1 turns black,
// while cell 4 below it stays uncovered.
TEST(Board, AddRunOfLengthZeroOnlyMarksTheCell) {
    TBoard board;
    board.Init(2, 3);
    EXPECT_TRUE(board.AddRun(1, 0, 0, TDirection::Down));
    EXPECT_EQ(board.cells[1], CellUnfillable);
    EXPECT_EQ(board.cells[4], CellUncovered);
    EXPECT_EQ(board.DownRun(4), nullptr);
}

// Cell 4 is white and cannot head a run. Had the call gone through, cell 5 would have lost its
// across run of sum 4.
TEST(Board, AddRunOnAWhiteCellFailsAndChangesNothing) {
    TBoard board = ExampleBoard();
    const std::vector<int32_t> before = board.cells;
    EXPECT_FALSE(board.AddRun(4, 1, 1, TDirection::Across));
    EXPECT_EQ(board.cells, before);
    EXPECT_EQ(board.AcrossRun(5)->sum, 4u);
}

TEST(Board, AddRunFailsPastTheBoardAndOverUnfillableOrCoveredCells) {
    // 2 rows of 3: a down run from the top row has room for one cell only.
    TBoard board;
    board.Init(2, 3);
    EXPECT_TRUE(board.AddRun(1, 5, 1, TDirection::Down));
    // The run needs cells 5 and 8, but the board ends at cell 5. AddRun attaches cell by cell and
    // does not roll back, so a board is only partly built after a failure.
    EXPECT_FALSE(board.AddRun(2, 5, 2, TDirection::Down));
    EXPECT_EQ(board.cells[5], CellEmpty) << "cells attached before the failure stay";
    // Across in the last row: 4, 5, then past the end.
    EXPECT_FALSE(board.AddRun(3, 5, 3, TDirection::Across));

    board = TBoard();
    board.Init(3, 3);
    board.cells[5] = CellUnfillable;
    EXPECT_FALSE(board.AddRun(3, 3, 2, TDirection::Across)) << "cell 5 is unfillable";

    board = TBoard();
    board.Init(3, 3);
    EXPECT_TRUE(board.AddRun(1, 3, 2, TDirection::Down));
    EXPECT_FALSE(board.AddRun(1, 3, 2, TDirection::Down)) << "cells 4 and 7 have a down run";
    // Cell 4 has only a down run, so it takes an across run.
    EXPECT_TRUE(board.AddRun(3, 4, 2, TDirection::Across));
    EXPECT_FALSE(board.AddRun(9, 1, 1, TDirection::Down)) << "no such cell";
}

// Cell 0 is black before the first call and already heads a down run at the second; neither stops
// it from heading another run.
TEST(Board, ConstraintCellTakesBothRunsAndMayBeMarkedBefore) {
    TBoard board;
    board.Init(3, 3);
    board.cells[0] = CellUnfillable;
    EXPECT_TRUE(board.AddRun(0, 3, 2, TDirection::Down));
    EXPECT_TRUE(board.AddRun(0, 4, 2, TDirection::Across));
    EXPECT_EQ(board.DownRun(3)->sum, 3u);
    EXPECT_EQ(board.AcrossRun(1)->sum, 4u);
}

// With 2 columns, cell 1 ends the first row, and its across run covers cells 2 and 3. AddRun
// checks the end of the board, not the end of the row, so a caller that wants runs kept within a
// row must see to that itself.
TEST(Board, AcrossRunContinuesIntoTheNextRow) {
    TBoard board;
    board.Init(3, 2);
    EXPECT_TRUE(board.AddRun(1, 3, 2, TDirection::Across));
    EXPECT_EQ(board.AcrossRun(2), board.AcrossRun(3));
    EXPECT_NE(board.AcrossRun(2), nullptr);
}

TEST(Board, PlaceDigitKeepsBothRunsPlacedSets) {
    TBoard board = ExampleBoard();
    // These references are taken once and read after every placement, so PlaceDigit has to update
    // the runs in place.
    const TRun& d1 = *board.DownRun(4);
    const TRun& a3 = *board.AcrossRun(4);
    const TRun& d2 = *board.DownRun(5);

    EXPECT_TRUE(board.PlaceDigit(4, 1));
    EXPECT_EQ(d1.placed, TDigitSet(1 << 1));
    EXPECT_EQ(a3.placed, TDigitSet(1 << 1));

    // 1 already stands in the across run of cell 5.
    EXPECT_FALSE(board.PlaceDigit(5, 1));
    EXPECT_EQ(board.cells[5], CellEmpty);
    EXPECT_TRUE(d2.placed.Empty());
    EXPECT_EQ(a3.placed, TDigitSet(1 << 1));

    // Placing the cell's own digit again fails; another digit replaces it.
    EXPECT_FALSE(board.PlaceDigit(4, 1));
    // Replacing releases the old digit from both runs: the sets hold only 2 afterwards, not 1 and
    // 2.
    EXPECT_TRUE(board.PlaceDigit(4, 2));
    EXPECT_EQ(board.cells[4], 2);
    EXPECT_EQ(d1.placed, TDigitSet(1 << 2));
    EXPECT_EQ(a3.placed, TDigitSet(1 << 2));

    EXPECT_TRUE(board.PlaceDigit(4, 0));
    EXPECT_EQ(board.cells[4], CellEmpty);
    EXPECT_TRUE(d1.placed.Empty());
    EXPECT_TRUE(a3.placed.Empty());
    EXPECT_TRUE(board.PlaceDigit(4, 0)) << "clearing never fails";
}

// Cells reach their runs through pointers, so a copy has to lead to its own runs. Otherwise the 1
// placed in the copy would turn up in the original's down and across runs.
TEST(Board, ACopyIsABoardOfItsOwn) {
    TBoard board = ExampleBoard();
    TBoard copy = board;
    EXPECT_EQ(copy.rows, 3u);
    EXPECT_EQ(copy.cellCount, 9u);
    EXPECT_EQ(copy.DownRun(4)->sum, board.DownRun(4)->sum);
    EXPECT_TRUE(copy.PlaceDigit(4, 1));
    EXPECT_TRUE(copy.DownRun(4)->placed.Has(1));
    // The original's cells, runs and candidates are as they were.
    EXPECT_EQ(board.cells[4], CellEmpty);
    EXPECT_FALSE(board.DownRun(4)->placed.Has(1));
    EXPECT_FALSE(board.AcrossRun(4)->placed.Has(1));
    // Cell 7 shares a down run with cell 4, so its candidates would change if the copy's digit
    // reached this board.
    EXPECT_EQ(board.CellCandidates(7), ExampleBoard().CellCandidates(7));
}

TEST(Board, BuildFromTemplateGivesTheBoardOfItsClues) {
    // Here -1 is a black cell and a positive value is the digit of a white one. The digits only
    // supply the sums, 1 + 2 = 3 for the run under cell 1, and the built board has its white cells
    // empty.
    const int32_t values[] = {-1, -1, -1, -1, 1, 3, -1, 2, 4};
    TBoard board;
    board.BuildFromTemplate(3, 3, values);
    const TBoardText text = WriteBoardText(board);
    EXPECT_EQ(JoinBoardText(text), ExampleBoardText);
    EXPECT_EQ(CellRows(board), "# # #\n# 0 0\n# 0 0\n");
    EXPECT_EQ(board.DownRun(4), board.DownRun(7));
}

TEST(Board, BuildFromTemplateGivesNoRunWhereNoWhiteCellFollows) {
    // 3 rows of 4. Cells 3 and 7 stand in the last column, 10 has a black right
    // neighbour, and nothing white lies below 3, 7, 10 or 11.
    //   # # # #
    //   # 1 2 #
    //   # 3 # #
    const int32_t values[] = {-1, -1, -1, -1, -1, 1, 2, -1, -1, 3, -1, -1};
    TBoard board;
    board.BuildFromTemplate(3, 4, values);
    EXPECT_EQ(CellRows(board), "# # # #\n# 0 0 #\n# 0 # #\n");
    // After the size and the black cells, each line gives a clue cell, its down sum and length,
    // then its across sum and length. Cell 1 heads 1 + 3 down, hence "1 4 2 0 0"; cell 4 heads 1 +
    // 2 across, hence "4 0 0 3 2". Black cells that head no run get no line.
    EXPECT_EQ(JoinBoardText(WriteBoardText(board)), "3 4\n"
                                                    "0 1 2 3 4 7 8 10 11 \n"
                                                    "1 4 2 0 0\n"
                                                    "2 2 1 0 0\n"
                                                    "4 0 0 3 2\n"
                                                    "8 0 0 3 1\n");
}

} // namespace
