#pragma once

#include "engine/search_limit.h"

class TBoard;

enum class TSecondSolution {
    Found,   // other holds a completion other than first
    NoOther, // first is the only completion
    Stopped, // the limit cut the search short; other means nothing
};

// Looks for a completion of the board other than first (a completion of the
// same board, as CountSolutions keeps it). The board is left exactly as it was
// whatever the result. A puzzle typed in with a mistake often has several
// solutions: the cells where two of them differ point at the clue to check.
// The limit's node count is for the whole call. Needs BuildCombinationTables.
TSecondSolution FindSecondSolution(TBoard& board, const TBoard& first, TBoard& other,
                                   const TSearchLimit& limit = {});
