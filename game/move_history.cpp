// Undo and Redo of the player's moves on the board.
#include "game/puzzle_game.h"

bool CPuzzleGame::CanUndo() const {
    return AcceptsTaps() && m_moves.CanUndo();
}

bool CPuzzleGame::CanRedo() const {
    return AcceptsTaps() && m_moves.CanRedo();
}

bool CPuzzleGame::Undo() {
    if (!CanUndo()) {
        return false;
    }
    CBoardState board = BoardState();
    m_moves.Undo(board);
    RestoreBoardState(board);
    return true;
}

bool CPuzzleGame::Redo() {
    if (!CanRedo()) {
        return false;
    }
    CBoardState board = BoardState();
    m_moves.Redo(board);
    RestoreBoardState(board);
    return true;
}

CBoardState CPuzzleGame::BoardState() const {
    return {Cells(), Marks(), AcrossSums(), DownSums(), m_marksShown, m_mistakes};
}

void CPuzzleGame::RestoreBoardState(const CBoardState& state) {
    m_puzzle.RestoreEntries(state.cells, state.marks, state.acrossSum, state.downSum);
    m_marksShown = state.marksShown;
    m_mistakes = state.mistakes;
}

void CPuzzleGame::RecordMove(const CBoardState& before) {
    // The mistake marks belong to the board they were found on: any other
    // change takes them away, and Undo brings them back with that board.
    CBoardState after = BoardState();
    after.mistakes = before.mistakes;
    if (after != before) {
        m_mistakes.Fill(0);
    }
    if (before != BoardState()) {
        m_moves.Record(before);
        KeepGame();
    }
}
