#include "game/puzzle.h"

#include <gtest/gtest.h>

namespace {

// A 3 x 3 board: the top row and the left column black, the digits
//   1 3
//   2 4
// below and right of them.
void PutSolvedCorner(CPuzzle& puzzle) {
    puzzle.Resize(3, 3);
    for (int i = 0; i < 3; ++i) {
        puzzle.SetCell(i, 0, CellBlack);
        puzzle.SetCell(0, i, CellBlack);
    }
    puzzle.SetCell(1, 1, 1);
    puzzle.SetCell(2, 1, 3);
    puzzle.SetCell(1, 2, 2);
    puzzle.SetCell(2, 2, 4);
    puzzle.InstallSolution();
}

TEST(PuzzleTest, ASolvedGridBecomesCluesSolutionRunsAndLockedBlackCells) {
    CPuzzle puzzle;
    PutSolvedCorner(puzzle);

    EXPECT_EQ(puzzle.AcrossSums()[0][1], 4);
    EXPECT_EQ(puzzle.AcrossSums()[0][2], 6);
    EXPECT_EQ(puzzle.DownSums()[1][0], 3);
    EXPECT_EQ(puzzle.DownSums()[2][0], 7);
    EXPECT_EQ(puzzle.Solution()[2][2], 4);
    EXPECT_EQ(puzzle.Cells()[2][2], 0);
    EXPECT_EQ(puzzle.Locked()[0][0], CellBlack);
    EXPECT_EQ(puzzle.Locked()[1][1], 0);

    ASSERT_EQ(puzzle.Runs().size(), 4u);
    EXPECT_EQ(puzzle.AcrossRunOf(2, 2), puzzle.AcrossRunIndex()[0][2]);
    EXPECT_EQ(puzzle.DownRunOf(2, 2), puzzle.DownRunIndex()[2][0]);
    const CRunRecord& down7 =
        puzzle.AllRunCombinations()[static_cast<size_t>(puzzle.DownRunIndex()[2][0])];
    EXPECT_EQ(down7.length, 2);
    EXPECT_EQ(down7.count, 3); // 1 6, 2 5, 3 4
    EXPECT_EQ(puzzle.AcrossClueOf()[2][1].x, 0);
    EXPECT_EQ(puzzle.DownClueOf()[2][1].y, 0);

    // The finder reads the cells the puzzle holds.
    EXPECT_EQ(puzzle.CandidateFinder().grid, &puzzle.Cells());
    puzzle.SetCell(1, 1, 1);
    EXPECT_EQ(puzzle.RemainingAcrossSum(4, 2, 1), 3);
    EXPECT_TRUE(puzzle.CandidateFinder().IsDigitInRuns(1, 1, 2));
    EXPECT_FALSE(puzzle.CandidateFinder().IsCandidate(1, 2, 1));
}

TEST(PuzzleTest, LockedCellsComeBackWithoutMarksAndUnlockingFreesThem) {
    CPuzzle puzzle;
    PutSolvedCorner(puzzle);
    puzzle.SetCell(1, 1, 1);
    puzzle.LockCells();
    puzzle.SetCell(1, 1, 5);
    puzzle.SetCell(2, 2, 4);
    puzzle.SetMark(2, 1, 3, true);

    puzzle.RestoreLockedCells();
    EXPECT_EQ(puzzle.Cells()[1][1], 1);
    EXPECT_EQ(puzzle.Cells()[2][2], 0);
    EXPECT_EQ(puzzle.Marks()[2][1][3], 0);

    puzzle.LockBlackCells();
    EXPECT_EQ(puzzle.Locked()[1][1], 0);
    EXPECT_EQ(puzzle.Locked()[0][1], CellBlack);
    puzzle.UnlockAllCells();
    EXPECT_EQ(puzzle.Locked()[0][1], 0);

    // A mark slot beyond the ten is ignored rather than written past the cell.
    puzzle.SetMark(2, 1, MarkSlots, true);
    EXPECT_EQ(puzzle.Marks()[2][2][0], 0);
}

TEST(PuzzleTest, CluesThatHeadNoCellAndSumsOfWhiteCellsAreDropped) {
    CPuzzle puzzle;
    puzzle.Resize(3, 2);
    puzzle.SetClue(0, 0, 3, 4); // a white cell right of it, a black one below
    puzzle.SetClue(0, 1, 5, 0);
    puzzle.SetClue(1, 0, 0, 6);
    puzzle.SetCell(1, 0, 0); // erased while writing in: its sums stay behind
    puzzle.ClearOrphanClues();

    EXPECT_EQ(puzzle.AcrossSums()[0][0], 3);
    EXPECT_EQ(puzzle.DownSums()[0][0], 0);
    EXPECT_EQ(puzzle.AcrossSums()[0][1], 5);
    EXPECT_EQ(puzzle.DownSums()[1][0], 0);

    // Resizing empties every grid, spare column and row included.
    puzzle.Resize(4, 2);
    EXPECT_EQ(puzzle.Cells().Width(), 5);
    EXPECT_EQ(puzzle.Cells().Height(), 3);
    EXPECT_EQ(puzzle.AcrossSums()[0][0], 0);
    EXPECT_EQ(puzzle.CandidateFinder().width, 4);
}

} // namespace
