/*
 * Checks undo and redo through the game itself: taps, menu commands and Undo() or Redo() go in,
 * and whole CBoardState snapshots are compared afterwards. A typical test takes a snapshot, makes
 * a move, then expects undo to return exactly to it and redo to return to the later board. Presses
 * are aimed by the game's layout, so a board is painted before it is tapped. States that refuse
 * undo are reached on new games built over the waiting desktop, and the last fixture repeats the
 * taps on a board written in by hand.
 */
#include "game/move_history.h"
#include "game/puzzle_game.h"
#include "game/tests/recording_drawing.h"
#include "game/tests/test_desktop.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using TapResult = CPuzzleGame::TapResult;

// The encyclopedia's 8 x 8 puzzle in play, painted at the reference size.
class UndoTest : public GameTest {
protected:
    UndoTest() {
        Install(EncyclopediaSolution);
        CRecordingDrawing dc;
        game->PaintBoard(dc, 0, 0, ReferenceWidth, ReferenceHeight, true);
    }

    TapResult Tap(int x, int y, int pen) { return Press(x, y, pen, false); }
    TapResult Hold(int x, int y, int pen) { return Press(x, y, pen, true); }
    // Aims at the middle of cell (x, y) in board pixels. With an origin of 10 and a cell size of
    // 40, x = 2 gives 10 + 80 + 20 = 110. The pen is set first because the press acts with the
    // current one.
    TapResult Press(int x, int y, int pen, bool hold) {
        game->SetPen(pen);
        const int S = game->Layout().m_cellSize;
        return game->OnLButtonDown(game->Layout().m_originX + x * S + S / 2,
                                   game->Layout().m_originY + y * S + S / 2, hold);
    }
    bool BoardIs(const CBoardState& state) const { return game->BoardState() == state; }
};

TEST_F(UndoTest, UndoTakesBackEachKindOfMoveAndRedoTakesItAgain) {
    struct TCase {
        const char* name;
        std::function<void()> setUp;
        std::function<void()> move;
    };
    const auto nothing = [] {};
    const auto automaticMarks = [this] { game->OnShowHideMarkup(); };
    const TCase cases[] = {
        {"digit", nothing, [this] { Tap(1, 1, 9); }},
        {"digit recomputing the automatic marks", automaticMarks, [this] { Tap(1, 1, 7); }},
        {"erasing a digit and marks",
         [this] {
             Tap(1, 1, 9);
             ReopenWithMark(1, 1, 4);
         },
         [this] { Tap(1, 1, PenErase); }},
        {"mark over a digit", [this] { Tap(1, 1, 9); }, [this] { Hold(1, 1, 4); }},
        // Undo brings the automatic marks back with the board they belong to.
        {"mark ending the automatic marks", automaticMarks, [this] { Hold(2, 1, 4); }},
        {"Show Random Cell", nothing, [this] { game->OnShowRandomCell(); }},
        {"Show/Hide Markup", [this] { Tap(1, 1, 9); }, [this] { game->OnShowHideMarkup(); }},
        {"Show Desired Cell's pick", [this] { game->OnShowDesiredCell(); },
         [this] { Tap(2, 1, 4); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Install(EncyclopediaSolution);
        game->ResetProgress();
        c.setUp();
        // Taken after setUp, whose own moves may already be in the history: one undo must return
        // here and not to the fresh puzzle.
        const CBoardState before = game->BoardState();
        c.move();
        const CBoardState after = game->BoardState();
        // A move that left the board as it was would let the undo checks below pass without
        // proving anything.
        ASSERT_FALSE(before == after);
        ASSERT_TRUE(game->CanUndo());
        EXPECT_FALSE(game->CanRedo());

        const int redraws = desktop.redraws;
        game->OnUndo();
        EXPECT_TRUE(BoardIs(before));
        EXPECT_TRUE(game->CanRedo());
        game->OnRedo();
        EXPECT_TRUE(BoardIs(after));
        EXPECT_FALSE(game->CanRedo());
        // One redraw for the undo and one for the redo.
        EXPECT_EQ(desktop.redraws, redraws + 2);
    }
}

TEST_F(UndoTest, MovesAreTakenBackInTurnAndANewMoveEndsRedo) {
    const CBoardState start = game->BoardState();
    Tap(1, 1, 9);
    const CBoardState one = game->BoardState();
    Tap(2, 1, 7);
    ASSERT_TRUE(game->Undo());
    EXPECT_TRUE(BoardIs(one));
    ASSERT_TRUE(game->Undo());
    EXPECT_TRUE(BoardIs(start));
    // Both moves are gone, so a third undo reports false and must leave the starting board
    // untouched.
    EXPECT_FALSE(game->Undo());
    EXPECT_TRUE(BoardIs(start));

    ASSERT_TRUE(game->Redo());
    EXPECT_TRUE(BoardIs(one));
    // Made while the 7 at (2, 1) still waits to be redone. The new move takes its place, and the
    // undo below takes back the 8, returning to the board with only the 9.
    Tap(1, 2, 8);
    EXPECT_FALSE(game->CanRedo());
    EXPECT_FALSE(game->Redo());
    ASSERT_TRUE(game->Undo());
    EXPECT_TRUE(BoardIs(one));
}

TEST_F(UndoTest, TapsThatChangeNothingAreNoMoves) {
    Tap(1, 1, 9);
    game->LockNumbers(); // ends the history; cell (1, 1) is locked
    ASSERT_FALSE(game->CanUndo());
    struct TCase {
        const char* name;
        std::function<TapResult()> tap;
    };
    // The cases share one board and run in order. Cell (2, 1) has to stay empty until the last
    // case writes its 7, and the locked 9 at (1, 1) is what makes a second 9 beside it a refused
    // double.
    const TCase cases[] = {
        {"refused double", [&] { return Tap(2, 1, 9); }},
        {"combination list", [&] { return Tap(0, 1, 4); }},
        {"locked cell", [&] { return Tap(1, 1, 3); }},
        {"mark on a locked cell", [&] { return Hold(1, 1, 3); }},
        {"empty cell erased", [&] { return Tap(2, 1, PenErase); }},
        {"hold on a black cell", [&] { return Hold(0, 0, 4); }},
        {"pick cancelled by a hold",
         [&] {
             game->OnShowDesiredCell();
             return Hold(2, 1, 4);
         }},
        {"revealing a cell that holds its answer",
         [&] {
             Write(2, 1, 7);
             // Saved and opened again: no move stands behind the 7.
             EXPECT_TRUE(game->InstallPuzzleSheet(game->PuzzleSheetOfBoard()));
             game->OnShowDesiredCell();
             return Tap(2, 1, 4);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.tap();
        EXPECT_FALSE(game->CanUndo());
    }
    // The combination list, and the two picks asked for.
    EXPECT_EQ(desktop.messages.size(), 3u);
}

TEST_F(UndoTest, EachEndOfTheMovesClearsBothSides) {
    desktop.savePath = folder.File("saved.kpz");
    // Saved before any tap, so the Open case below has a file to read.
    ASSERT_TRUE(game->SavePuzzle());
    desktop.openPath = desktop.savePath;
    struct TCase {
        const char* name;
        std::function<void()> end;
    };
    const TCase cases[] = {
        {"restart answered Yes",
         [&] {
             desktop.answers.push_back(platform::MessageAnswer::Yes);
             game->OnRestartPuzzle();
         }},
        {"Lock Numbers", [&] { game->OnLockNumbers(); }},
        {"Unlock Numbers", [&] { game->OnUnlockNumbers(); }},
        {"Open",
         [&] {
             // The 9 left on the board is an unsaved move, so opening asks first. Discard lets it
             // go on.
             desktop.answers.push_back(platform::MessageAnswer::Discard);
             game->OnOpenPuzzle();
         }},
        {"a new puzzle", [&] { game->ResetProgress(); }},
        {"Enter by Hand", [&] { game->OnEnterByHand(0); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Install(EncyclopediaSolution);
        Tap(1, 1, 9);
        Tap(2, 1, 7);
        // Two moves with one taken back leave one on each side, so an end that cleared only undo
        // or only redo would fail.
        ASSERT_TRUE(game->Undo());
        ASSERT_TRUE(game->CanUndo() && game->CanRedo());
        c.end();
        // Asks the history itself. The game's own CanUndo() also depends on the state of play, as
        // the next test shows, and could be false for that reason.
        EXPECT_FALSE(game->Moves().CanUndo());
        EXPECT_FALSE(game->Moves().CanRedo());
    }

    // A restart answered No leaves the board and its moves alone.
    Install(EncyclopediaSolution);
    Tap(1, 1, 9);
    desktop.answers.push_back(platform::MessageAnswer::No);
    game->OnRestartPuzzle();
    EXPECT_TRUE(game->CanUndo());
}

TEST_F(UndoTest, UndoAndRedoActOnlyWhileTapsAreAccepted) {
    Tap(1, 1, 9);
    Tap(2, 1, 7);
    ASSERT_TRUE(game->Undo());
    EXPECT_TRUE(game->MenuItemState(CommandUndo)->enabled);
    EXPECT_TRUE(game->MenuItemState(CommandRedo)->enabled);

    // A move taken back, so that there is one to undo and one to redo.
    const auto movesBothWays = [&] {
        // Uses Write instead of Tap, because the games built in the loop below are never painted
        // and Press needs a layout.
        Write(1, 1, 9);
        Write(2, 1, 7);
        ASSERT_TRUE(game->Undo());
        ASSERT_TRUE(game->CanUndo() && game->CanRedo());
    };
    // Expects undo and redo to be refused and the board to stay as it is. The menu items are
    // checked only when menu is true; the case of the puzzle being checked passes false.
    const auto refused = [&](bool menu) {
        const CBoardState board = game->BoardState();
        EXPECT_FALSE(game->CanUndo());
        EXPECT_FALSE(game->CanRedo());
        if (menu) {
            EXPECT_FALSE(game->MenuItemState(CommandUndo)->enabled);
            EXPECT_FALSE(game->MenuItemState(CommandRedo)->enabled);
        }
        EXPECT_FALSE(game->Undo());
        EXPECT_FALSE(game->Redo());
        EXPECT_TRUE(BoardIs(board));
    };
    const struct {
        const char* name;
        std::function<void()> reach;
    } states[] = {
        {"solved",
         [&] {
             movesBothWays();
             FillWithSolution();
             // Filling in the last digit does not end the game by itself; the next tick notices
             // that it is solved.
             game->OnSecondTick();
             ASSERT_TRUE(game->Solved());
             refused(true);
         }},
        {"solution shown",
         [&] {
             movesBothWays();
             waiting.answers = {platform::MessageAnswer::Yes};
             game->OnShowHideSolution();
             ASSERT_TRUE(game->SolutionShown());
             refused(true);
         }},
        {"a hand-written puzzle being checked",
         [&] {
             // Comes before the moves, since Enter by Hand clears the history and would leave
             // nothing to refuse.
             game->OnEnterByHand(0);
             movesBothWays();
             // Shows that the callback really ran. Without it, a check that never reached the
             // callback would skip the expectations inside and still pass.
             bool asked = false;
             waiting.secondRequest = [&] {
                 asked = true;
                 ASSERT_TRUE(game->Busy());
                 refused(false);
             };
             game->OnCheckAndPlay();
             EXPECT_TRUE(asked);
         }},
        {"no puzzle in play",
         [&] {
             movesBothWays();
             // One more than the largest side on both axes: the start fails and leaves no active
             // puzzle, so the moves made before it can no longer be undone.
             EXPECT_FALSE(game->StartNewGame(MaxGameSide + 1, MaxGameSide + 1));
             ASSERT_FALSE(game->Active());
             EXPECT_FALSE(game->Undo());
         }},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(state.name);
        // Each state gets its own game, because the one before may have ended solved, with its
        // solution shown or without a puzzle.
        game = std::make_unique<CPuzzleGame>(waiting, folder.path);
        Install(EncyclopediaSolution);
        state.reach();
    }
}

TEST_F(UndoTest, TheOldestMovesAreDroppedBeyondTheCapacity) {
    // Must be odd. Five toggles leave the mark on, which differs from the untouched board; with an
    // even number the two would look the same, and the mark could not show which moves were
    // dropped.
    const int extra = 5;
    for (size_t move = 0; move < CMoveHistory<CBoardState>::Capacity + extra; ++move) {
        ASSERT_EQ(Hold(2, 1, 4), TapResult::Changed);
    }
    size_t undone = 0;
    while (game->Undo()) {
        ++undone;
    }
    EXPECT_EQ(undone, CMoveHistory<CBoardState>::Capacity);
    // The board after the extra moves: the mark toggled an odd number of times.
    EXPECT_EQ(game->Marks()[2][1][4], extra % 2);
    size_t redone = 0;
    while (game->Redo()) {
        ++redone;
    }
    EXPECT_EQ(redone, CMoveHistory<CBoardState>::Capacity);
}

// Writing in by hand: the Cross Sums dialog's clue cell and its erasing.
class HandEntryUndoTest : public UndoTest {
protected:
    // The base constructor has already painted the 8 x 8 puzzle. Entering by hand replaces that
    // board, so it is painted again for Press to aim at the new cells.
    HandEntryUndoTest() {
        game->OnEnterByHand(0);
        CRecordingDrawing dc;
        game->PaintBoard(dc, 0, 0, ReferenceWidth, ReferenceHeight, true);
    }
};

TEST_F(HandEntryUndoTest, ClueCellsAndTheirSumsAreTakenBack) {
    // What the dialog answers when the black pen is tapped: 7 across and 12 down.
    desktop.crossSums = platform::CrossSums{7, 12};
    Tap(1, 1, PenBlack);
    Tap(1, 1, PenErase);
    ASSERT_EQ(game->Cells()[1][1], 0);

    // Takes back the erasing. The cell and both its sums must return together, and the second undo
    // must clear them together.
    ASSERT_TRUE(game->Undo());
    EXPECT_EQ(game->Cells()[1][1], CellBlack);
    EXPECT_EQ(game->AcrossSums()[1][1], 7);
    EXPECT_EQ(game->DownSums()[1][1], 12);
    ASSERT_TRUE(game->Undo());
    EXPECT_EQ(game->Cells()[1][1], 0);
    EXPECT_EQ(game->AcrossSums()[1][1], 0);
    EXPECT_EQ(game->DownSums()[1][1], 0);
    ASSERT_TRUE(game->Redo());
    EXPECT_EQ(game->Cells()[1][1], CellBlack);
    EXPECT_EQ(game->DownSums()[1][1], 12);

    // A dismissed dialog is no move.
    desktop.crossSums.reset();
    // After the single redo above, the erasing still waits to be redone. A recorded move would
    // have dropped it, so CanRedo() shows that nothing was recorded.
    Tap(2, 2, PenBlack);
    ASSERT_TRUE(game->CanRedo());
}

} // namespace
