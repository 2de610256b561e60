#pragma once

class TBoard;

// Looks for a completion of the board other than first (a completion of the
// same board, as CountSolutions keeps it). On success other holds it and the
// result is true; the board is left exactly as it was either way. A puzzle
// typed in with a mistake often has several solutions: the cells where two of
// them differ point at the clue to check. Needs BuildCombinationTables.
bool FindSecondSolution(TBoard& board, const TBoard& first, TBoard& other);
