#include "game/puzzle_game.h"
#include "game/tests/board_picture.h"
#include "game/tests/recording_drawing.h"
#include "game/tests/test_desktop.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using TapResult = CPuzzleGame::TapResult;

// The encyclopedia's 8 x 8 puzzle in play, painted at the reference size:
// cells of 28 pixels from (4, 1).
class PlayInputTest : public GameTest {
protected:
    PlayInputTest() {
        Install(EncyclopediaSolution);
        CRecordingDrawing dc;
        game->PaintBoard(dc, 0, 0, ReferenceWidth, ReferenceHeight, true);
    }

    TapResult Tap(int x, int y, int pen) {
        game->SetPen(pen);
        return game->OnLButtonDown(Centre(x).first, Centre(y).second, false);
    }
    TapResult Hold(int x, int y, int pen) {
        game->SetPen(pen);
        return game->OnLButtonDown(Centre(x).first, Centre(y).second, true);
    }
    // The centre of column x and of row y.
    std::pair<int, int> Centre(int i) const {
        const int S = game->Layout().m_cellSize;
        return {game->Layout().m_originX + i * S + S / 2, game->Layout().m_originY + i * S + S / 2};
    }
    int Cell(int x, int y) const { return game->Cells()[x][y]; }
    int Mark(int x, int y, int digit) const { return game->Marks()[x][y][digit]; }
};

TEST_F(PlayInputTest, OnlyCellInteriorsAreHit) {
    ASSERT_EQ(game->Layout().m_cellSize, 28);
    ASSERT_EQ(game->Layout().m_originX, 4);
    ASSERT_EQ(game->Layout().m_originY, 1);
    struct TCase {
        int px, py;
        int x, y; // -1: no cell
    };
    const TCase cases[] = {
        {4 + 28 + 1, 1 + 28 + 1, 1, 1},           // first interior pixel
        {4 + 2 * 28 - 1, 1 + 2 * 28 - 1, 1, 1},   // last interior pixel
        {4 + 28, 1 + 28 + 5, -1, -1},             // on a vertical grid line
        {4 + 28 + 5, 1 + 2 * 28, -1, -1},         // on a horizontal grid line
        {2, 100, -1, -1},                         // in the margin
        {4 + 8 * 28 + 1, 100, -1, -1},            // right of the board
        {4 + 7 * 28 + 14, 1 + 7 * 28 + 14, 7, 7}, // the last cell
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.px << ", " << c.py);
        int x = -1;
        int y = -1;
        EXPECT_EQ(game->HitCell(c.px, c.py, x, y), c.x >= 0);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
    // Before the first paint nothing is hit.
    game->ResetBoardLayout();
    int x = -1;
    int y = -1;
    EXPECT_FALSE(game->HitCell(4, 1, x, y));
}

TEST_F(PlayInputTest, InputIsRefusedWhileNoPuzzleIsInPlay) {
    // A tap on a grid line is ignored.
    game->SetPen(9);
    EXPECT_EQ(game->OnLButtonDown(4 + 28, 1 + 28 + 5, false), TapResult::Ignored);

    const auto refused = [&] {
        const CBoardState before = game->BoardState();
        EXPECT_EQ(Tap(1, 1, 9), TapResult::Ignored);
        EXPECT_EQ(Hold(1, 1, 9), TapResult::Ignored);
        EXPECT_EQ(game->BoardState(), before);
    };
    const struct {
        const char* name;
        std::function<void()> reach;
    } states[] = {
        {"solved",
         [&] {
             FillWithSolution();
             game->OnSecondTick();
             ASSERT_TRUE(game->Solved());
             refused();
         }},
        {"solution shown",
         [&] {
             waiting.answers = {platform::MessageAnswer::Yes};
             game->OnShowHideSolution();
             ASSERT_TRUE(game->SolutionShown());
             refused();
         }},
        {"a new puzzle being made",
         [&] {
             game->SetSeedSource([] { return 1u; });
             bool asked = false;
             waiting.secondRequest = [&] {
                 asked = true;
                 ASSERT_TRUE(game->Busy());
                 refused();
             };
             game->OnNewGame(0);
             EXPECT_TRUE(asked);
         }},
        {"no puzzle in play",
         [&] {
             EXPECT_FALSE(game->StartNewGame(MaxGameSide + 1, MaxGameSide + 1));
             ASSERT_FALSE(game->Active());
             refused();
         }},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(state.name);
        game = std::make_unique<CPuzzleGame>(waiting, folder.path);
        Install(EncyclopediaSolution);
        CRecordingDrawing dc;
        game->PaintBoard(dc, 0, 0, ReferenceWidth, ReferenceHeight, true);
        state.reach();
    }
}

TEST_F(PlayInputTest, TapsWriteAndEraseDigits) {
    Hold(1, 1, 4);
    ASSERT_EQ(Mark(1, 1, 4), 1);
    EXPECT_EQ(Tap(1, 1, 9), TapResult::Changed);
    EXPECT_EQ(Cell(1, 1), 9);
    EXPECT_EQ(Mark(1, 1, 4), 0); // a digit clears the cell's marks

    ReopenWithMark(1, 1, 4);
    ASSERT_EQ(Cell(1, 1), 9);
    ASSERT_EQ(Mark(1, 1, 4), 1);
    EXPECT_EQ(Tap(1, 1, PenErase), TapResult::Changed);
    EXPECT_EQ(Cell(1, 1), 0);
    EXPECT_EQ(Mark(1, 1, 4), 0);

    // With the automatic marks on, a digit recomputes them: 9 leaves its runs.
    game->OnShowHideMarkup();
    ASSERT_TRUE(game->MarksShown());
    // 16 in two cells is 7 + 9: the cell beside is marked with both.
    ASSERT_EQ(Mark(2, 1, 7), 1);
    ASSERT_EQ(Mark(2, 1, 9), 1);
    Tap(1, 1, 7);
    EXPECT_EQ(Mark(2, 1, 7), 0);
    EXPECT_EQ(Mark(2, 1, 9), 1);
}

TEST_F(PlayInputTest, ARepeatedDigitFlashesTheDigitItRepeats) {
    Tap(1, 1, 9);
    EXPECT_EQ(Tap(2, 1, 9), TapResult::Flashed);
    EXPECT_EQ(Cell(2, 1), 0);
    EXPECT_TRUE(game->Play().flashOn);
    EXPECT_EQ(game->Play().flashX, 1);
    EXPECT_EQ(game->Play().flashY, 1);

    // A repeat down the column moves the flash there.
    game->EndFlash();
    Tap(2, 2, 6);
    EXPECT_EQ(Tap(2, 3, 6), TapResult::Flashed);
    EXPECT_EQ(game->Play().flashX, 2);
    EXPECT_EQ(game->Play().flashY, 2);

    // Allowed doubles are written.
    AllowDoubles();
    EXPECT_EQ(Tap(2, 1, 9), TapResult::Changed);
    EXPECT_EQ(Cell(2, 1), 9);
}

TEST_F(PlayInputTest, TappingTheDigitACellHoldsKeepsIt) {
    Tap(1, 1, 9);
    ReopenWithMark(1, 1, 3);
    // Doubles prevented: nothing changes and nothing flashes.
    EXPECT_EQ(Tap(1, 1, 9), TapResult::Flashed);
    EXPECT_FALSE(game->Play().flashOn);
    EXPECT_EQ(Cell(1, 1), 9);
    EXPECT_EQ(Mark(1, 1, 3), 1);
    // Doubles allowed: the marks go, the digit stays.
    AllowDoubles();
    EXPECT_EQ(Tap(1, 1, 9), TapResult::Changed);
    EXPECT_EQ(Cell(1, 1), 9);
    EXPECT_EQ(Mark(1, 1, 3), 0);
}

TEST_F(PlayInputTest, TapAndHoldTogglesTheMarkOfThePen) {
    Tap(1, 1, 9);
    game->OnShowHideMarkup();
    ASSERT_TRUE(game->MarksShown());
    EXPECT_EQ(Hold(1, 1, 4), TapResult::Changed);
    EXPECT_EQ(Cell(1, 1), 0); // the digit goes
    EXPECT_EQ(Mark(1, 1, 4), 1);
    EXPECT_FALSE(game->MarksShown()); // hand-made marks end the automatic ones
    Hold(1, 1, 4);
    EXPECT_EQ(Mark(1, 1, 4), 0);
    // The erase pen flips byte 0, which no digit owns.
    Hold(1, 1, PenErase);
    EXPECT_EQ(Mark(1, 1, 0), 1);

    // Black cells, locked cells and the black-cell pen change nothing.
    Hold(0, 0, 4);
    EXPECT_EQ(Cell(0, 0), CellBlack);
    Tap(2, 1, 7);
    game->LockNumbers();
    EXPECT_EQ(Hold(2, 1, 4), TapResult::Changed);
    EXPECT_EQ(Cell(2, 1), 7);
    EXPECT_EQ(Mark(2, 1, 4), 0);
    Tap(1, 2, 8);
    Hold(1, 2, PenBlack);
    EXPECT_EQ(Cell(1, 2), 8);
}

TEST_F(PlayInputTest, AWaitingPickRevealsTheNextTappedCell) {
    game->OnShowDesiredCell();
    ASSERT_TRUE(game->Play().pickPending);
    // A hold cancels the pick and toggles nothing.
    Hold(1, 1, 4);
    EXPECT_FALSE(game->Play().pickPending);
    EXPECT_EQ(Mark(1, 1, 4), 0);

    game->OnShowDesiredCell();
    ASSERT_TRUE(game->Play().pickPending);
    Tap(0, 1, 4); // a clue cell shows its combinations; the pick still waits
    EXPECT_TRUE(game->Play().pickPending);
    Tap(2, 1, 4);
    EXPECT_FALSE(game->Play().pickPending);
    EXPECT_EQ(Cell(2, 1), 7); // the solution's digit, not the pen's
}

TEST_F(PlayInputTest, AClueCellShowsItsCombinationsAndChangesNothing) {
    struct TCase {
        int x, y;
        const char* text;
    };
    const TCase cases[] = {
        {0, 1, "Possible Horizontal Combinations:\n\n7,9\n"},
        {1, 0, "Possible Vertical Combinations:\n\n6,8,9\n"},
        {3, 2,
         "Possible Horizontal Combinations:\n\n5,7,8,9\n\n"
         "Possible Vertical Combinations:\n\n1,2,3,4,5\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        desktop.messages.clear();
        EXPECT_EQ(Tap(c.x, c.y, PenErase), TapResult::Shown);
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_EQ(desktop.messages[0].text, c.text);
        EXPECT_EQ(desktop.messages[0].caption, "Tessarine");
        EXPECT_EQ(desktop.messages[0].icon, platform::MessageIcon::Information);
        EXPECT_EQ(Cell(c.x, c.y), CellBlack);
    }
    // A black cell that heads no run has nothing to show.
    desktop.messages.clear();
    EXPECT_EQ(Tap(0, 0, 5), TapResult::Changed);
    EXPECT_TRUE(desktop.messages.empty());

    // The full list, whatever the pruning left in the run: across 17 (8 9)
    // shares no digit with down 3 (1 2), so pruning leaves it none.
    PutOnBoard(*game,
               "#  3\\ 4\\\n"
               "\\3  .  .\n"
               "\\17 .  .\n",
               0);
    ASSERT_EQ(game->Runs()[static_cast<size_t>(game->AcrossRunIndex()[0][2])].count, 0);
    EXPECT_EQ(game->CombinationsText(0, 2), "Possible Horizontal Combinations:\n\n8,9\n");
}

class HandEntryInputTest : public PlayInputTest {
protected:
    HandEntryInputTest() {
        game->OnEnterByHand(0);
        CRecordingDrawing dc;
        game->PaintBoard(dc, 0, 0, ReferenceWidth, ReferenceHeight, true);
    }
};

TEST_F(HandEntryInputTest, TheBlackCellPenAsksForTheSums) {
    desktop.crossSums = platform::CrossSums{7, 12};
    EXPECT_EQ(Tap(1, 1, PenBlack), TapResult::Changed);
    EXPECT_EQ(desktop.crossSumQuestions, 1);
    EXPECT_EQ(Cell(1, 1), CellBlack);
    EXPECT_EQ(game->AcrossSums()[1][1], 7);
    EXPECT_EQ(game->DownSums()[1][1], 12);
    EXPECT_EQ(desktop.crossSumsShown.across, 0);

    // Opened again, the dialog starts from the clue's sums.
    Tap(1, 1, PenBlack);
    EXPECT_EQ(desktop.crossSumsShown.across, 7);
    EXPECT_EQ(desktop.crossSumsShown.down, 12);

    // Dismissed: the cell stays as it was.
    desktop.crossSums.reset();
    Tap(2, 2, PenBlack);
    EXPECT_EQ(Cell(2, 2), 0);

    // A clue cell is edited like any other: erasing makes it white again.
    EXPECT_EQ(Tap(1, 1, PenErase), TapResult::Changed);
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(Cell(1, 1), 0);
}

} // namespace
