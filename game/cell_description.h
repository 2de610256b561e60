#pragma once

#include <string>

class CPuzzleGame;

// What assistive technology reads out for the cell (x, y) of the board, in the
// language in force: its row and column counted from 1, what the board shows
// there, and for a white cell the runs through it with their sums and lengths:
// "Row 3, column 4, 7, across 21 in 4, down 12 in 3", "Row 1, column 2, Clue:
// down 12 in 3, across 23 in 4", a black cell, an empty cell or its pencil
// marks.
std::string CellDescription(const CPuzzleGame& game, int x, int y);

// What the board marks on the cell besides what it holds, in the language in
// force, as words joined by commas: the highlight of the hint in view, the
// mistake check's strike-through, the conflict marks. Empty when it marks
// nothing there.
std::string CellRemarks(const CPuzzleGame& game, int x, int y);

// The conflict marks' part of CellRemarks: empty while the board shows no
// conflict mark on the cell.
std::string ConflictRemark(const CPuzzleGame& game, int x, int y);
