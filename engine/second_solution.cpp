#include "engine/second_solution.h"

#include "engine/board.h"
#include "engine/solver.h"

bool FindSecondSolution(TBoard& board, const TBoard& first, TBoard& other) {
    // Any other solution differs from the first in some cell; trying each other
    // candidate of each empty cell in turn finds one.
    for (uint32_t cell = 0; cell < board.cellCount; ++cell) {
        if (board.cells[cell] != CellEmpty) {
            continue;
        }
        const TDigitSet candidates = board.CellCandidates(cell);
        for (unsigned digit = 1; digit <= 9; ++digit) {
            if (!candidates.Has(digit) || static_cast<int32_t>(digit) == first.cells[cell]) {
                continue;
            }
            board.PlaceDigit(cell, digit);
            uint32_t count = 0;
            CountSolutions(board, 0, count, true, other);
            board.PlaceDigit(cell, 0);
            if (count > 0) {
                return true;
            }
        }
    }
    return false;
}
