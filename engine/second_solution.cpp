/*
 * Searches for a second completion by forcing a difference: one empty cell at a time gets a
 * candidate that first does not have there, and CountSolutions completes the rest. Each trial is
 * undone before its result is looked at, so every return leaves the board restored.
 */
#include "engine/second_solution.h"

#include "engine/board.h"
#include "engine/solver.h"

TSecondSolution FindSecondSolution(TBoard& board, const TBoard& first, TBoard& other,
                                   const TSearchLimit& limit) {
    // Any other solution differs from the first in some cell; trying each other
    // candidate of each empty cell in turn finds one.
    TSearchStats spent;
    for (uint32_t cell = 0; cell < board.cellCount; ++cell) {
        if (board.cells[cell] != CellEmpty) {
            continue;
        }
        const TDigitSet candidates = board.CellCandidates(cell);
        for (unsigned digit = 1; digit <= 9; ++digit) {
            if (!candidates.Has(digit) || static_cast<int32_t>(digit) == first.cells[cell]) {
                continue;
            }
            TSearchLimit left = limit;
            if (limit.nodeLimit != 0) {
                // The budget covers all trials together: with a limit of 1000 and 400 spent, the
                // next trial gets 600. A remainder of 0 must stop here, since a nodeLimit of 0
                // means no limit.
                if (spent.nodes >= limit.nodeLimit) {
                    return TSecondSolution::Stopped;
                }
                left.nodeLimit = limit.nodeLimit - spent.nodes;
            }
            board.PlaceDigit(cell, digit);
            uint32_t count = 0;
            const bool finished = CountSolutions(board, 0, count, true, other, &spent, left);
            board.PlaceDigit(cell, 0);
            if (!finished) {
                return TSecondSolution::Stopped;
            }
            if (count > 0) {
                return TSecondSolution::Found;
            }
        }
    }
    return TSecondSolution::NoOther;
}
