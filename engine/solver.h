#pragma once

#include "engine/search_limit.h"

#include <cstdint>

class TBoard;

// Places every digit that is forced as a cell's single candidate, pass after
// pass, until a pass places nothing. The placements stay on the board.
void FillObviousTest(TBoard& board);

// What one search did: the digits it tried in the cells it branched on.
struct TSearchStats {
    uint64_t nodes = 0;
    // Digits that only the exact revision of runs at the root took out: a board
    // solved without a node may still have needed more than the cheap revision.
    uint64_t exactNarrowings = 0;
};

// Counts the completions of the board's empty cells from startIndex on, stopping
// at 2 (more than one). The caller sets count to 0 first; a count above 1 returns
// at once. With keepFirst and a count of 0, the board as it stands at the
// smallest completion (its empty cells read by increasing index, digits compared)
// is copied into solution. The board is left exactly as it was; empty cells
// before startIndex stay empty. Needs no deep recursion, and allocates only
// when a board needs more room than the calls before it on the same thread.
// Safe to run on several boards on several threads at once.
//
// Returns true when it finished. A limit that stops it first makes it return
// false: count and solution then mean nothing, and the board is still left
// exactly as it was. stats counts the nodes either way.
bool CountSolutions(TBoard& board, uint32_t startIndex, uint32_t& count, bool keepFirst,
                    TBoard& solution, TSearchStats* stats = nullptr,
                    const TSearchLimit& limit = {});

// The reference for CountSolutions, with the same results: a plain depth-first
// search over the empty cells in index order, digits in increasing order, with
// the cells' candidate sets as its only pruning and one level of recursion per
// empty cell. Keeps the first completion it reaches, which is the smallest.
// Takes a limit as CountSolutions does; stopped, it also leaves the board as
// it was.
bool CountSolutionsInIndexOrder(TBoard& board, uint32_t startIndex, uint32_t& count, bool keepFirst,
                                TBoard& solution, TSearchStats* stats = nullptr,
                                const TSearchLimit& limit = {});
