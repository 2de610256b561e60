#pragma once

#include <cstdint>

class TBoard;

// Places every digit that is forced as a cell's single candidate, pass after
// pass, until a pass places nothing. The placements stay on the board.
void FillObviousTest(TBoard& board);

// Counts the completions of the board's empty cells, stopping at 2 (more than
// one). The caller sets count to 0 first. With keepFirst, the board as it stands
// at the first completion is copied into solution. The board is left exactly as
// it was. Needs BuildCombinationTables.
void CountSolutions(TBoard& board, uint32_t startIndex, uint32_t& count, bool keepFirst,
                    TBoard& solution);
