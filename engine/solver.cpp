/*
 * Fills forced cells and counts completions by plain backtracking. Both work on the caller's board
 * through CellCandidates and PlaceDigit, but FillObviousTest keeps its digits while the search
 * takes its own back. TPlainSearch carries the count, the node total and the stop flag through the
 * recursion, and CountSolutionsInIndexOrder wraps it and reports whether it finished.
 */
#include "engine/solver.h"

#include "engine/board.h"
#include "platform/diagnostics.h"

#include <bit>
#include <ostream>

void FillObviousTest(TBoard& board) {
    // One placement can leave a cell that was already passed with a single candidate, so passes
    // repeat until one places nothing.
    bool placedInPass = true;
    while (placedInPass) {
        placedInPass = false;
        for (uint32_t cell = 0; cell < board.cellCount; ++cell) {
            if (board.cells[cell] != CellEmpty) {
                continue;
            }
            const TDigitSet candidates = board.CellCandidates(cell);
            if (candidates.Count() != 1) {
                continue;
            }
            // Bit d stands for digit d, so the index of the lowest set bit is the digit: bits 1 <<
            // 2 give 2.
            const auto digit = static_cast<unsigned>(std::countr_zero(candidates.Bits()));
            if (board.PlaceDigit(cell, digit)) {
                placedInPass = true;
            } else {
                platform::DiagnosticsErr() << "FillObviousTest: PlaceDigit failed!\n";
            }
        }
    }
}

namespace {

struct TPlainSearch {
    uint32_t& count;
    bool keepFirst;
    TBoard& solution;
    const TSearchLimit& limit;
    uint64_t nodes = 0;
    bool stopped = false;

    void Search(TBoard& board, uint32_t startIndex) {
        if (count > 1) {
            return;
        }
        uint32_t cell = startIndex;
        while (cell < board.cellCount && board.cells[cell] != CellEmpty) {
            ++cell;
        }
        if (cell >= board.cellCount) {
            if (keepFirst && count == 0) {
                solution = board;
            }
            ++count;
            return;
        }
        const TDigitSet candidates = board.CellCandidates(cell);
        for (unsigned digit = 1; digit <= 9 && !stopped; ++digit) {
            if (!candidates.Has(digit)) {
                continue;
            }
            // Tested before the digit is placed: a nodeLimit of 5 allows five tries, and the sixth
            // sets stopped.
            if (LimitReached(limit, nodes)) {
                stopped = true;
                break;
            }
            // A candidate is in neither run, so this replaces the previous try in one step.
            board.PlaceDigit(cell, digit);
            ++nodes;
            Search(board, cell + 1);
        }
        // Reached after a stop as well, so each level clears its own cell while the recursion
        // unwinds.
        board.PlaceDigit(cell, 0);
    }
};

} // namespace

bool CountSolutionsInIndexOrder(TBoard& board, uint32_t startIndex, uint32_t& count, bool keepFirst,
                                TBoard& solution, TSearchStats* stats, const TSearchLimit& limit) {
    TPlainSearch search{count, keepFirst, solution, limit};
    search.Search(board, startIndex);
    // Added rather than assigned, so one TSearchStats can total several calls.
    if (stats != nullptr) {
        stats->nodes += search.nodes;
    }
    return !search.stopped;
}
