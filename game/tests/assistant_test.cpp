#include "game/tests/test_desktop.h"

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

// Sums: across 3 (1 2) and 7 (3 4), down 4 (1 3) and 6 (2 4).
const std::vector<std::string> Small = {"###", "#12", "#34"};

std::vector<int> MarksOf(const CPuzzleGame& game, int x, int y) {
    std::vector<int> digits;
    for (int d = 1; d <= 9; ++d) {
        if (game.m_marks[x][y][static_cast<size_t>(d)]) {
            digits.push_back(d);
        }
    }
    return digits;
}

TEST_F(GameTest, MarksFollowTheDigitsPlacedInEachRun) {
    Install(Small);
    game->OnShowHideMarkup();
    ASSERT_TRUE(game->m_marksShown);
    EXPECT_EQ(MarksOf(*game, 1, 2), (std::vector<int>{1, 3}));
    EXPECT_EQ(MarksOf(*game, 2, 2), (std::vector<int>{1, 4}));
    EXPECT_EQ(MarksOf(*game, 2, 1), (std::vector<int>{1, 2}));
    // A 4 in (2, 2) leaves 3 4 for its row and 2 4 for its column.
    game->m_cells[2][2] = 4;
    game->ClearMarksAll();
    game->ComputeMarks();
    EXPECT_EQ(MarksOf(*game, 1, 2), (std::vector<int>{3}));
    EXPECT_EQ(MarksOf(*game, 2, 1), (std::vector<int>{2}));
    // Row 0 and column 0 get none, and mark byte 0 is never written.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(MarksOf(*game, 0, i).empty());
        EXPECT_TRUE(MarksOf(*game, i, 0).empty());
        EXPECT_EQ(game->m_marks[1][i][0], 0);
    }
    game->OnShowHideMarkup();
    EXPECT_FALSE(game->m_marksShown);
    EXPECT_TRUE(MarksOf(*game, 1, 2).empty());
}

TEST_F(GameTest, RevealingACellWithMarksOnTakesItsDigitOutOfBothRuns) {
    Install(EncyclopediaSolution);
    game->OnShowHideMarkup();
    // (1, 1) holds 9; (2, 1) is in its row and (1, 2) in its column.
    ASSERT_EQ(game->m_marks[1][2][9], 1);
    game->RevealCell(1, 1);
    EXPECT_EQ(game->m_cells[1][1], 9);
    EXPECT_EQ(game->m_locked[1][1], 0); // revealing does not lock
    EXPECT_EQ(game->m_marks[1][2][9], 0);
    EXPECT_EQ(game->m_marks[2][1][9], 0);
    EXPECT_EQ(MarksOf(*game, 2, 1), (std::vector<int>{7}));
}

TEST_F(GameTest, ShowRandomCellRevealsAnEmptyCellOrNothingOnAFullGrid) {
    Install(EncyclopediaSolution);
    game->OnShowRandomCell();
    int revealed = 0;
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            if (game->m_cells[x][y] != CellBlack && game->m_cells[x][y] != 0) {
                EXPECT_EQ(game->m_cells[x][y], game->m_solution[x][y]);
                ++revealed;
            }
        }
    }
    EXPECT_EQ(revealed, 1);
    FillWithSolution();
    game->m_cells[1][1] = 1; // full but wrong, so not completed
    game->ShowRandomCell();
    EXPECT_EQ(game->m_cells[1][1], 1);
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(GameTest, ShowDesiredCellAsksForATap) {
    Install(Small);
    game->OnShowDesiredCell();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "Please click on the cell you want to show.");
    EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Information);
    EXPECT_TRUE(game->m_play.pickPending);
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
    EXPECT_FALSE(game->m_play.pickPending);

    Install(Small);
    game->m_solved = true;
    const int redraws = desktop.redraws;
    game->OnShowRandomCell();
    game->OnShowDesiredCell();
    game->OnShowHideMarkup();
    game->OnLockNumbers();
    game->OnShowHideSolution();
    EXPECT_EQ(desktop.redraws, redraws);
    EXPECT_EQ(desktop.messages.size(), 2u);
    EXPECT_FALSE(game->m_marksShown);
}

TEST_F(GameTest, SolutionShownAndHiddenBringsBackTheEntries) {
    Install(Small);
    game->m_cells[1][1] = 9; // a wrong entry
    game->m_marks[2][2][5] = 1;
    desktop.answers = {MessageAnswer::No};
    game->OnShowHideSolution();
    EXPECT_FALSE(game->m_solutionShown);
    EXPECT_EQ(game->m_cells[1][1], 9);
    EXPECT_EQ(game->m_play.viewState, ViewPlaying);

    desktop.answers = {MessageAnswer::Yes};
    game->OnShowHideSolution();
    EXPECT_EQ(desktop.messages.back().text, "Show solution?");
    EXPECT_EQ(desktop.messages.back().icon, MessageIcon::Question);
    EXPECT_TRUE(game->m_solutionShown);
    EXPECT_NE(game->m_savedCells, nullptr);
    EXPECT_EQ(game->m_cells[1][1], 1);
    EXPECT_EQ(game->m_play.viewState, ViewSolution);

    game->OnShowHideSolution(); // hiding asks nothing
    EXPECT_EQ(desktop.messages.size(), 2u);
    EXPECT_FALSE(game->m_solutionShown);
    EXPECT_EQ(game->m_savedCells, nullptr);
    EXPECT_EQ(game->m_cells[1][1], 9);
    EXPECT_EQ(game->m_marks[2][2][5], 1);
    EXPECT_EQ(game->m_play.viewState, ViewPlaying);
}

TEST_F(GameTest, LockThenRestartKeepsExactlyTheLockedDigits) {
    Install(Small);
    game->m_cells[1][1] = 1;
    game->OnLockNumbers();
    game->m_cells[2][1] = 2;
    game->m_marks[2][2][3] = 1;
    game->m_seconds = 50;
    desktop.answers = {MessageAnswer::Yes};
    game->OnRestartPuzzle();
    EXPECT_EQ(desktop.messages.back().text, "Do you want to restart this puzzle?");
    EXPECT_EQ(game->m_cells[1][1], 1);
    EXPECT_EQ(game->m_cells[2][1], 0);
    EXPECT_EQ(game->m_marks[2][2][3], 0);
    EXPECT_EQ(game->m_seconds, 0u);

    game->OnUnlockNumbers();
    EXPECT_EQ(game->m_cells[1][1], 1);
    EXPECT_EQ(game->m_locked[1][1], 0);
    EXPECT_EQ(game->m_locked[0][0], CellBlack);
}

TEST_F(GameTest, DeclinedRestartSaysPlayingAndKeepsTheFlags) {
    Install(Small);
    desktop.answers = {MessageAnswer::Yes, MessageAnswer::No};
    game->OnShowHideSolution();
    game->OnRestartPuzzle();
    EXPECT_EQ(game->m_play.viewState, ViewPlaying);
    EXPECT_TRUE(game->m_solutionShown);
    // Items then look enabled but do nothing; the solution can still be hidden.
    game->OnLockNumbers();
    EXPECT_EQ(game->m_locked[1][1], 0);
    game->OnShowHideSolution();
    EXPECT_FALSE(game->m_solutionShown);
    EXPECT_EQ(game->m_cells[1][1], 0);
}

TEST_F(GameTest, DigitsInRunsAreFoundWithinTheirBounds) {
    Install(EncyclopediaSolution);
    game->m_cells[1][1] = 9;
    game->m_cells[7][2] = 7;
    const CCandidateFinder& finder = *game->m_candidateFinder;
    EXPECT_TRUE(finder.IsDigitInRuns(9, 1, 1));  // the cell itself
    EXPECT_TRUE(finder.IsDigitInRuns(9, 2, 1));  // its row
    EXPECT_TRUE(finder.IsDigitInRuns(9, 1, 3));  // its column
    EXPECT_FALSE(finder.IsDigitInRuns(9, 5, 1)); // another run of the row
    EXPECT_FALSE(finder.IsDigitInRuns(9, 0, 1)); // a black cell
    EXPECT_FALSE(finder.IsDigitInRuns(0, 2, 1));
    EXPECT_FALSE(finder.IsDigitInRuns(10, 2, 1));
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
    // An opened file can have white cells in row 0 and column 0.
    Install(Small);
    game->m_cells[0][1] = 0;
    game->m_cells[1][0] = 0;
    game->BuildRuns();
    const CCandidateFinder& finder = *game->m_candidateFinder;
    for (int digit = 1; digit <= 9; ++digit) {
        EXPECT_FALSE(finder.FitsAcrossRun(digit, 0, 1));
        EXPECT_FALSE(finder.FitsAcrossRun(digit, 1, 1));
        EXPECT_FALSE(finder.FitsDownRun(digit, 1, 0));
        EXPECT_FALSE(finder.FitsDownRun(digit, 1, 2));
    }
    game->m_marksShown = true;
    game->RevealCell(1, 1);
    EXPECT_TRUE(MarksOf(*game, 1, 2).empty());
    EXPECT_FALSE(finder.CombinationHasDigit(1, -1, 0));
    EXPECT_FALSE(finder.CombinationHasDigit(1, game->m_runCount, 0));
}

} // namespace
