// The game-side steps of the main window's handlers: each handler of the
// window calls one of these and has nothing else to do.
#include "game/line_text.h"
#include "game/puzzle_game.h"
#include "game/run_conflicts.h"
#include "platform/desktop.h"

#include <algorithm>

using platform::MessageButtons;
using platform::MessageIcon;

// The label and the pen change together: a value that is none of the three kinds returns before
// either is touched.
void CPuzzleGame::SetPen(int32_t pen) {
    if (pen == PenErase) {
        desktop.SetPenLabel("-");
    } else if (pen >= 1 && pen <= 9) {
        desktop.SetPenLabel(std::string(1, static_cast<char>('0' + pen)));
    } else if (pen == PenBlack) {
        desktop.SetPenLabel("X");
    } else {
        return;
    }
    m_play.pen = pen;
}

// Picks the pad from m_active and m_handEntry, so callers set both before calling. Without an
// active puzzle it also resets the view state to ViewNone, which in turn disables the menu items
// that depend on it.
void CPuzzleGame::UpdatePadVisibility() {
    if (!m_active) {
        m_play.viewState = ViewNone;
        desktop.ShowPad(platform::PadLayout::Hidden);
    } else if (m_handEntry) {
        desktop.ShowPad(platform::PadLayout::HandEntry);
    } else {
        desktop.ShowPad(platform::PadLayout::Digits);
    }
}

void CPuzzleGame::OnEnterByHand(int sizeIndex) {
    const int side = SideForSizeIndex(sizeIndex);
    OnEnterByHand(side, side);
    // The other overload derives a size index from the side; the one asked for replaces it here.
    m_puzzle.SetSizeIndex(sizeIndex);
}

void CPuzzleGame::OnEnterByHand(int gridWidth, int gridHeight) {
    // Sides out of range leave the present game untouched, because nothing has been changed yet.
    if (gridWidth < MinGameSide || gridWidth > MaxGameSide || gridHeight < MinGameSide ||
        gridHeight > MaxGameSide) {
        return;
    }
    // The fonts of the size class whose side fits the board.
    m_puzzle.SetSizeIndex(SizeIndexForSide(std::max(gridWidth, gridHeight)));
    m_handEntry = true;
    m_active = true;
    m_marksShown = false;
    ResetProgress();
    StartHandEntry(gridWidth, gridHeight);
    m_play.viewState = ViewHandEntry;
    // Comes after the flags above, which decide that the pad for hand entry is shown.
    UpdatePadVisibility();
    desktop.RedrawMainWindow();
}

void CPuzzleGame::OnCrossSumEntered(int x, int y, int32_t acrossSum, int32_t downSum) {
    if (x < 0 || x >= Width() || y < 0 || y >= Height()) {
        return;
    }
    m_puzzle.SetClue(x, y, acrossSum, downSum);
}

platform::CrossSums CPuzzleGame::CrossSumsAt(int x, int y) const {
    // The range checks stand first so that Cells() is not indexed outside the grid. Any cell that
    // is not black gives default sums.
    if (x < 0 || x >= Width() || y < 0 || y >= Height() || Cells()[x][y] != CellBlack) {
        return {};
    }
    return {AcrossSums()[x][y], DownSums()[x][y]};
}

void CPuzzleGame::OnMainWindowOpened() {
    m_play.viewState = ViewNone;
    m_play.pen = PenNone;
    m_seconds = 0;
}

// Counts the time and also notices a finished puzzle: the end of a game is found here on a tick,
// not by the move that fills the last cell. That check does not depend on the clock, so it works
// while clockRuns is false.
void CPuzzleGame::OnSecondTick(bool clockRuns) {
    if (m_active && clockRuns && !m_play.paused) {
        ++m_seconds;
    }
    RefreshStatus();
    if (m_active && !m_solved && !m_solutionShown && !m_handEntry && AllRunsDone(*this)) {
        // Set before anything else, so that later ticks fail the condition above and the game is
        // recorded and announced once.
        m_solved = true;
        m_play.viewState = ViewSolved;
        RecordFinishedGame();
        KeepGame();
        desktop.ShowPuzzleSolved();
        // Minutes and seconds are passed apart: 125 seconds give 2 and 5.
        const std::string text = FillNumbers(desktop.LoadString(StringCongratulations),
                                             {m_seconds / 60, m_seconds % 60});
        desktop.ShowMessage(text, desktop.LoadString(StringAppName), MessageIcon::Information,
                            MessageButtons::Ok);
    }
}

// One command with two meanings: during hand entry it checks the puzzle and starts play, which is
// why MenuItemState gives it another text in that view. A solved puzzle has nothing left to
// reveal, so the command does nothing then.
void CPuzzleGame::OnShowHideSolution() {
    if (m_handEntry) {
        OnCheckAndPlay();
        return;
    }
    if (!m_active || m_solved) {
        return;
    }
    ToggleSolution();
    desktop.RedrawMainWindow();
}

void CPuzzleGame::OnRestartPuzzle() {
    RestartPuzzle();
    // Restarting also leaves the solution or solved view, so the view state is set again from the
    // kind of game.
    m_play.viewState = m_handEntry ? ViewHandEntry : ViewPlaying;
    desktop.RedrawMainWindow();
}

void CPuzzleGame::OnSavePuzzle() {
    SavePuzzle();
}

void CPuzzleGame::OnOpenPuzzle() {
    if (!OfferToSaveGame()) {
        return;
    }
    // A cancelled or refused open leaves the view as it was: during hand entry
    // the menu stays that of hand entry.
    OpenPuzzleOrText();
    UpdatePadVisibility();
    desktop.RedrawMainWindow();
}

namespace {
// The assistant's items act only while the puzzle is in play.
template <typename Operation>
void WhileInPlay(CPuzzleGame& game, Operation operation) {
    // A blocked operation returns before the redraw too. A puzzle being entered by hand is not
    // blocked here; the menu disables these items by its view state instead.
    if (game.SolutionShown() || game.Solved() || game.Play().paused) {
        return;
    }
    operation();
    game.Desktop().RedrawMainWindow();
}
} // namespace

void CPuzzleGame::OnShowRandomCell() {
    WhileInPlay(*this, [this] { ShowRandomCell(); });
}

void CPuzzleGame::OnShowDesiredCell() {
    WhileInPlay(*this, [this] { ShowDesiredCell(); });
}

void CPuzzleGame::OnShowHideMarkup() {
    WhileInPlay(*this, [this] {
        // A move of its own, so that Undo takes back the switch before the
        // moves made ahead of it.
        const CBoardState before = BoardState();
        m_marksShown = !m_marksShown;
        // Done whichever way the switch went: switching on starts from empty marks, switching off
        // leaves none.
        ClearMarksAll();
        if (m_marksShown) {
            ComputeMarks();
        }
        RecordMove(before);
    });
}

void CPuzzleGame::OnLockNumbers() {
    WhileInPlay(*this, [this] { LockNumbers(); });
}

void CPuzzleGame::OnUnlockNumbers() {
    WhileInPlay(*this, [this] { UnlockNumbers(); });
}

void CPuzzleGame::OnUndo() {
    if (Undo()) {
        desktop.RedrawMainWindow();
    }
}

void CPuzzleGame::OnRedo() {
    if (Redo()) {
        desktop.RedrawMainWindow();
    }
}

// Tells whether a command is enabled and, where its text varies, which string it shows; 0 stands
// for no string. An empty result means that this method has no say over the command, as for those
// not listed or a view state out of range.
std::optional<CMenuItemState> CPuzzleGame::MenuItemState(int command) const {
    if (m_play.viewState < ViewNone || m_play.viewState > ViewPlaying) {
        return std::nullopt;
    }
    switch (command) {
    case CommandShowRandomCell:
    case CommandShowDesiredCell:
    case CommandShowHideMarkup:
    case CommandCheckForMistakes:
    case CommandHint:
    case CommandLockNumbers:
    case CommandUnlockNumbers:
        // The aids need a puzzle in play, so they are off during hand entry, with the solution
        // shown and once solved.
        return CMenuItemState{m_play.viewState == ViewPlaying, 0};
    case CommandRestartPuzzle:
        return CMenuItemState{m_play.viewState == ViewSolution || m_play.viewState == ViewSolved ||
                                  m_play.viewState == ViewPlaying,
                              0};
    case CommandSavePuzzle:
    case CommandPrint:
    case CommandExport:
        return CMenuItemState{m_play.viewState != ViewNone, 0};
    case CommandUndo:
        return CMenuItemState{CanUndo(), 0};
    case CommandRedo:
        return CMenuItemState{CanRedo(), 0};
    // Enabled in the views where OnShowHideSolution acts, so not once the puzzle is solved.
    case CommandShowHideSolution:
        return CMenuItemState{
            m_play.viewState == ViewHandEntry || m_play.viewState == ViewSolution ||
                m_play.viewState == ViewPlaying,
            m_play.viewState == ViewHandEntry ? StringCheckAndPlay : StringShowHideSolution};
    default:
        return std::nullopt;
    }
}
