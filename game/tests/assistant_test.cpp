/*
 * Exercises the helps a player can call on: automatic marks, revealed cells, the shown solution,
 * locking and restarting, and the candidate search behind the marks. Tests install a grid, act
 * through the game's handlers and then compare cells, marks and locks, all indexed by column and
 * then row. The desktop object stands in for the window: answers queued in it reply to questions
 * in order, and its messages and redraws record what the game did. An answer must therefore be
 * queued before the call that asks.
 */
#include "game/tests/test_desktop.h"

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

// Sums: across 3 (1 2) and 7 (3 4), down 4 (1 3) and 6 (2 4).
const std::vector<std::string> Small = {"###", "#12", "#34"};

// The digits marked in a cell, in ascending order, so that a test can compare them with a plain
// list. Slot 0 is left out, as the slots are indexed by the digit itself.
std::vector<int> MarksOf(const CPuzzleGame& game, int x, int y) {
    std::vector<int> digits;
    for (int d = 1; d <= 9; ++d) {
        if (game.Marks()[x][y][static_cast<size_t>(d)]) {
            digits.push_back(d);
        }
    }
    return digits;
}

TEST_F(GameTest, MarksFollowTheDigitsPlacedInEachRun) {
    Install(Small);
    game->OnShowHideMarkup();
    ASSERT_TRUE(game->MarksShown());
    // The row sum 7 allows 1 to 6 in two cells, but the column sum 4 only 1 and 3.
    EXPECT_EQ(MarksOf(*game, 1, 2), (std::vector<int>{1, 3}));
    // The sums 7 and 6 alone would also allow 2 and 5 here. Either would need the other in (1, 2),
    // whose column takes only 1 or 3. The 1 stays although it would need a 6 there, so marks are
    // not a full deduction.
    EXPECT_EQ(MarksOf(*game, 2, 2), (std::vector<int>{1, 4}));
    EXPECT_EQ(MarksOf(*game, 2, 1), (std::vector<int>{1, 2}));
    // A 4 in (2, 2) leaves 3 4 for its row and 2 4 for its column.
    Write(2, 2, 4); // the marks are worked out again
    EXPECT_EQ(MarksOf(*game, 1, 2), (std::vector<int>{3}));
    EXPECT_EQ(MarksOf(*game, 2, 1), (std::vector<int>{2}));
    // Row 0 and column 0 get none, and mark byte 0 is never written.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(MarksOf(*game, 0, i).empty());
        EXPECT_TRUE(MarksOf(*game, i, 0).empty());
        EXPECT_EQ(game->Marks()[1][i][0], 0);
    }
    // Hiding the marks also empties them, not just the flag.
    game->OnShowHideMarkup();
    EXPECT_FALSE(game->MarksShown());
    EXPECT_TRUE(MarksOf(*game, 1, 2).empty());
}

TEST_F(GameTest, RevealingACellWithMarksOnTakesItsDigitOutOfBothRuns) {
    Install(EncyclopediaSolution);
    // The mark for 9 is asserted before the reveal, since its absence afterwards would otherwise
    // prove nothing.
    game->OnShowHideMarkup();
    // (1, 1) holds 9; (2, 1) is in its row and (1, 2) in its column.
    ASSERT_EQ(game->Marks()[1][2][9], 1);
    game->RevealCell(1, 1);
    EXPECT_EQ(game->Cells()[1][1], 9);
    EXPECT_EQ(game->Locked()[1][1], 0); // revealing does not lock
    EXPECT_EQ(game->Marks()[1][2][9], 0);
    EXPECT_EQ(game->Marks()[2][1][9], 0);
    EXPECT_EQ(MarksOf(*game, 2, 1), (std::vector<int>{7}));
}

TEST_F(GameTest, ShowRandomCellRevealsAnEmptyCellOrNothingOnAFullGrid) {
    Install(EncyclopediaSolution);
    game->OnShowRandomCell();
    int revealed = 0;
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            // Black cells carry a value of their own, so they must be left out along with the
            // empty ones for the count to be that of revealed digits.
            if (game->Cells()[x][y] != CellBlack && game->Cells()[x][y] != 0) {
                EXPECT_EQ(game->Cells()[x][y], game->Solution()[x][y]);
                ++revealed;
            }
        }
    }
    EXPECT_EQ(revealed, 1);
    FillWithSolution();
    Write(1, 1, 1); // full but wrong, so not completed
    // With no empty cell left, the wrong digit is not corrected and no message appears.
    game->ShowRandomCell();
    EXPECT_EQ(game->Cells()[1][1], 1);
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(GameTest, ShowDesiredCellAsksForATap) {
    Install(Small);
    game->OnShowDesiredCell();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "Please click on the cell you want to show.");
    EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Information);
    // The request stays open after the message.
    EXPECT_TRUE(game->Play().pickPending);
}

TEST_F(GameTest, AssistantRefusesHandEnteredGridsAndIdlesOnceSolved) {
    game->OnEnterByHand(0);
    game->ShowRandomCell();
    game->ShowDesiredCell();
    ASSERT_EQ(desktop.messages.size(), 2u);
    for (const platform::ShownMessage& message : desktop.messages) {
        EXPECT_EQ(message.text, "This feature can only be used on generated grids.");
        EXPECT_EQ(message.caption, "Tessarine");
        EXPECT_EQ(message.icon, MessageIcon::Error);
        EXPECT_EQ(message.buttons, MessageButtons::Ok);
    }
    // A refused request must not leave a pick waiting, or a later tap could be taken for it.
    EXPECT_FALSE(game->Play().pickPending);

    Install(Small);
    FillWithSolution();
    game->OnSecondTick();
    ASSERT_TRUE(game->Solved());
    // Counted only now, because reaching the solved state may itself have shown messages or
    // redrawn the window. The five calls below must add nothing to either.
    const size_t messages = desktop.messages.size();
    const int redraws = desktop.redraws;
    game->OnShowRandomCell();
    game->OnShowDesiredCell();
    game->OnShowHideMarkup();
    game->OnLockNumbers();
    game->OnShowHideSolution();
    EXPECT_EQ(desktop.redraws, redraws);
    EXPECT_EQ(desktop.messages.size(), messages);
    EXPECT_FALSE(game->MarksShown());
}

TEST_F(GameTest, SolutionShownAndHiddenBringsBackTheEntries) {
    Install(Small);
    Write(1, 1, 9); // a wrong entry
    Mark(2, 2, 5);
    // The first round declines, which must leave the entries and the view as they were; the second
    // accepts.
    desktop.answers = {MessageAnswer::No};
    game->OnShowHideSolution();
    EXPECT_FALSE(game->SolutionShown());
    EXPECT_EQ(game->Cells()[1][1], 9);
    EXPECT_EQ(game->Play().viewState, ViewPlaying);

    desktop.answers = {MessageAnswer::Yes};
    game->OnShowHideSolution();
    EXPECT_EQ(desktop.messages.back().text, "Show solution?");
    EXPECT_EQ(desktop.messages.back().icon, MessageIcon::Question);
    EXPECT_TRUE(game->SolutionShown());
    // While the solution is on the board, the player's entries are held apart; the pointer is null
    // at other times in this test.
    EXPECT_NE(game->CellsUnderSolution(), nullptr);
    EXPECT_EQ(game->Cells()[1][1], 1);
    EXPECT_EQ(game->Play().viewState, ViewSolution);

    game->OnShowHideSolution(); // hiding asks nothing
    // Two messages are the declined question and the accepted one, so hiding added none.
    EXPECT_EQ(desktop.messages.size(), 2u);
    EXPECT_FALSE(game->SolutionShown());
    EXPECT_EQ(game->CellsUnderSolution(), nullptr);
    EXPECT_EQ(game->Cells()[1][1], 9);
    // The pencil mark returns as well as the wrong 9.
    EXPECT_EQ(game->Marks()[2][2][5], 1);
    EXPECT_EQ(game->Play().viewState, ViewPlaying);
}

TEST_F(GameTest, LockThenRestartKeepsExactlyTheLockedDigits) {
    Install(Small);
    Write(1, 1, 1);
    // Locks the 1 already on the board. The 2 written next comes after the lock and so is lost in
    // the restart.
    game->OnLockNumbers();
    Write(2, 1, 2);
    Mark(2, 2, 3);
    Tick(50);
    // Makes sure the clock has run, so that 0 seconds after the restart shows a reset.
    ASSERT_EQ(game->Seconds(), 50u);
    desktop.answers = {MessageAnswer::Yes};
    game->OnRestartPuzzle();
    EXPECT_EQ(desktop.messages.back().text, "Do you want to restart this puzzle?");
    EXPECT_EQ(game->Cells()[1][1], 1);
    EXPECT_EQ(game->Cells()[2][1], 0);
    EXPECT_EQ(game->Marks()[2][2][3], 0);
    EXPECT_EQ(game->Seconds(), 0u);

    game->OnUnlockNumbers();
    EXPECT_EQ(game->Cells()[1][1], 1);
    EXPECT_EQ(game->Locked()[1][1], 0);
    // Unlocking frees digits but must keep the value that marks a black cell in the lock grid.
    EXPECT_EQ(game->Locked()[0][0], CellBlack);
}

TEST_F(GameTest, DeclinedRestartSaysPlayingAndKeepsTheFlags) {
    Install(Small);
    // Yes shows the solution, No declines the restart.
    desktop.answers = {MessageAnswer::Yes, MessageAnswer::No};
    game->OnShowHideSolution();
    game->OnRestartPuzzle();
    // The view state and the solution flag disagree from here on: the view says playing while the
    // solution is still on the board.
    EXPECT_EQ(game->Play().viewState, ViewPlaying);
    EXPECT_TRUE(game->SolutionShown());
    // Items then look enabled but do nothing; the solution can still be hidden.
    game->OnLockNumbers();
    EXPECT_EQ(game->Locked()[1][1], 0);
    game->OnShowHideSolution();
    EXPECT_FALSE(game->SolutionShown());
    // The cell was empty before the solution was shown, so hiding it brings back 0 and not the
    // solution's 1.
    EXPECT_EQ(game->Cells()[1][1], 0);
}

TEST_F(GameTest, DigitsInRunsAreFoundWithinTheirBounds) {
    Install(EncyclopediaSolution);
    Write(1, 1, 9);
    Write(7, 2, 7);
    const CCandidateFinder& finder = game->CandidateFinder();
    EXPECT_TRUE(finder.IsDigitInRuns(9, 1, 1));  // the cell itself
    EXPECT_TRUE(finder.IsDigitInRuns(9, 2, 1));  // its row
    EXPECT_TRUE(finder.IsDigitInRuns(9, 1, 3));  // its column
    // The 9 at (1, 1) is in the same row, so searching the whole row instead of the run would find
    // it.
    EXPECT_FALSE(finder.IsDigitInRuns(9, 5, 1)); // another run of the row
    EXPECT_FALSE(finder.IsDigitInRuns(9, 0, 1)); // a black cell
    // Empty cells hold 0, so a search for 0 has to be refused rather than matched against them.
    EXPECT_FALSE(finder.IsDigitInRuns(0, 2, 1));
    EXPECT_FALSE(finder.IsDigitInRuns(10, 2, 1));
    // x and y carry the starting cell in and the found cell out. The 7 at (7, 2) is reached first
    // along the row from (5, 2), then down the column from (7, 1).
    int x = 5;
    int y = 2;
    ASSERT_TRUE(finder.FindDigitInRuns(7, x, y));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 2);
    x = 7;
    y = 1;
    ASSERT_TRUE(finder.FindDigitInRuns(7, x, y));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 2);
}

TEST_F(GameTest, CellsWithoutAClueAboveOrLeftFitNoDigit) {
    // An opened file can have white cells in row 0 and column 0, here with
    // the clues of the small puzzle still at them, and the marks on.
    std::string marks;
    for (int i = 0; i < 9 * MarkSlots; ++i) {
        marks += "0 ";
    }
    const std::string path = folder.File("open-edges.kpz");
    // The grids run column by column: the second value is cell (0, 1) and the fourth (1, 0), both
    // white here. The across sum 3 therefore lies on the white cell (0, 1), as the assertion on
    // AcrossSums confirms.
    WriteBytes(path, Utf16("wksf 0 3 3 0 "
                           "111 0 111 0 0 0 111 0 0 " // locked
                           "111 0 111 0 0 0 111 0 0 " // grid as played
                           + marks +
                           "111 5 111 6 1 3 111 2 4 " // solution
                           "0 3 7 0 0 0 0 0 0 "       // across sums
                           "0 0 0 4 0 0 6 0 0 \n"));  // down sums
    desktop.openPath = path;
    ASSERT_TRUE(game->OpenPuzzle());
    ASSERT_TRUE(game->MarksShown());
    ASSERT_EQ(game->AcrossSums()[0][1], 3);
    const CCandidateFinder& finder = game->CandidateFinder();
    // The runs through these cells reach the edge of the board without a black clue cell before
    // them. The sums 3 and 4 still stored there must not be taken for their clues, so no digit
    // fits.
    for (int digit = 1; digit <= 9; ++digit) {
        EXPECT_FALSE(finder.FitsAcrossRun(digit, 0, 1));
        EXPECT_FALSE(finder.FitsAcrossRun(digit, 1, 1));
        EXPECT_FALSE(finder.FitsDownRun(digit, 1, 0));
        EXPECT_FALSE(finder.FitsDownRun(digit, 1, 2));
    }
    // Revealing with marks on must cope with such runs too, and leaves (1, 2) without marks.
    game->RevealCell(1, 1);
    EXPECT_TRUE(MarksOf(*game, 1, 2).empty());
    // Run numbers just below and just above the valid range give false instead of reading outside
    // the list.
    EXPECT_FALSE(finder.CombinationHasDigit(1, -1, 0));
    EXPECT_FALSE(finder.CombinationHasDigit(1, static_cast<int>(game->Runs().size()), 0));
}

} // namespace
