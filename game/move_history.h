#pragma once

#include <cstddef>
#include <deque>
#include <utility>

// The player's moves, kept as the board as it stood before each one, for Undo
// and Redo. Only the latest Capacity moves are kept; older ones are dropped.
template <typename TBoard>
class CMoveHistory {
public:
    static constexpr size_t Capacity = 200;

    // A new move: before is the board it changed. It ends what Redo had.
    void Record(TBoard before) {
        m_undo.push_back(std::move(before));
        if (m_undo.size() > Capacity) {
            m_undo.pop_front();
        }
        m_redo.clear();
    }

    // Replaces board by the one before the last move and keeps board for Redo;
    // false, leaving board alone, when there is no move to take back.
    bool Undo(TBoard& board) { return Step(m_undo, m_redo, board); }
    // Takes the last undone move again; false when there is none.
    bool Redo(TBoard& board) { return Step(m_redo, m_undo, board); }

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }

    // The board is no continuation of the moves any more.
    void Clear() {
        m_undo.clear();
        m_redo.clear();
    }

private:
    // Undo and Redo move boards between the two sides, so that together they
    // never hold more than Capacity.
    static bool Step(std::deque<TBoard>& from, std::deque<TBoard>& to, TBoard& board) {
        if (from.empty()) {
            return false;
        }
        to.push_back(std::move(board));
        board = std::move(from.back());
        from.pop_back();
        return true;
    }

    std::deque<TBoard> m_undo;
    std::deque<TBoard> m_redo;
};
