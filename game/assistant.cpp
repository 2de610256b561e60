/*
 * Reveals single cells, swaps the whole solution in and out of the board, and restarts or locks
 * it. RevealCell records no move itself, so ShowRandomCell does that around it. Hiding the
 * solution relies on the copy saved when it was shown, and restarting or changing the locks
 * empties the move history.
 */
#include "game/puzzle_game.h"
#include "platform/desktop.h"
#include "platform/random.h"

#include <algorithm>

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {
constexpr int RandomCellDraws = 50000;
}

void CPuzzleGame::ShowRandomCell() {
    if (m_handEntry) {
        desktop.ShowMessage(desktop.LoadString(StringOnlyGeneratedGrids),
                            desktop.LoadString(StringAppName), MessageIcon::Error,
                            MessageButtons::Ok);
        return;
    }
    if (m_solved || !m_active || Width() <= 0 || Height() <= 0) {
        return;
    }
    // Draws until it hits an empty cell, one holding 0. The cap ends the search on a board that
    // has none, and the call then changes nothing.
    for (int draw = 0; draw < RandomCellDraws; ++draw) {
        const int x = platform::rand() % Width();
        const int y = platform::rand() % Height();
        if (Cells()[x][y] == 0) {
            // Taken before RevealCell writes, because RecordMove is given the board as it stood.
            const CBoardState before = BoardState();
            RevealCell(x, y);
            RecordMove(before);
            return;
        }
    }
}

void CPuzzleGame::ShowDesiredCell() {
    if (m_handEntry) {
        desktop.ShowMessage(desktop.LoadString(StringOnlyGeneratedGrids),
                            desktop.LoadString(StringAppName), MessageIcon::Error,
                            MessageButtons::Ok);
        return;
    }
    if (m_solved || !m_active) {
        return;
    }
    desktop.ShowMessage(desktop.LoadString(StringPickCell), desktop.LoadString(StringAppName),
                        MessageIcon::Information, MessageButtons::Ok);
    // No cell is revealed here; the flag only leaves a pick pending.
    m_play.pickPending = true;
}

// Counts as aid even when x, y lies off the board, where no cell is written.
void CPuzzleGame::RevealCell(int x, int y) {
    m_aidUsed = true;
    if (x >= 0 && x < Width() && y >= 0 && y < Height()) {
        m_puzzle.SetCell(x, y, Solution()[x][y]);
        ClearMarks(x, y);
    }
    // A new digit can change what fits in other cells, so marks in view are rebuilt from nothing.
    if (m_marksShown) {
        ClearMarksAll();
        ComputeMarks();
    }
}

void CPuzzleGame::ToggleSolution() {
    if (!m_solutionShown) {
        if (desktop.ShowMessage(desktop.LoadString(StringShowSolution),
                                desktop.LoadString(StringAppName), MessageIcon::Question,
                                MessageButtons::YesNo) != MessageAnswer::Yes) {
            return;
        }
        m_solutionShown = true;
        m_aidUsed = true;
    } else {
        m_solutionShown = false;
    }
    if (m_solutionShown) {
        // The copy must come before PutSolutionInCells, or the player's own entries could not be
        // put back on hiding.
        m_savedCells = std::make_unique<CCellGrid>(Cells());
        m_puzzle.PutSolutionInCells();
        m_play.viewState = ViewSolution;
    } else {
        if (m_savedCells) {
            m_puzzle.PutCells(*m_savedCells);
        }
        m_savedCells.reset();
        m_play.viewState = ViewPlaying;
    }
}

void CPuzzleGame::RestartPuzzle() {
    if (desktop.ShowMessage(desktop.LoadString(StringRestart), desktop.LoadString(StringAppName),
                            MessageIcon::Question, MessageButtons::YesNo) != MessageAnswer::Yes) {
        return;
    }
    m_puzzle.RestoreLockedCells();
    m_solved = false;
    m_marksShown = false;
    m_solutionShown = false;
    // Dropped so that no later hiding can bring back cells from before the restart.
    m_savedCells.reset();
    m_active = true;
    m_seconds = 0;
    m_mistakes.Fill(0);
    m_moves.Clear();
}

void CPuzzleGame::LockNumbers() {
    m_puzzle.LockCells();
    // A locked cell never changes again, not by Undo either.
    m_moves.Clear();
}

void CPuzzleGame::UnlockNumbers() {
    m_puzzle.LockBlackCells();
    m_moves.Clear();
}
