#pragma once

#include <string>

class CPuzzleGame;

// What assistive technology reads out for the cell (x, y) of the board, in the
// language in force: its row and column counted from 1, then what the board
// shows there: "Row 3, column 4, 7", "Row 1, column 2, Clue: down 12, across
// 23", a black cell, an empty cell or its pencil marks; then the live run
// marks ("repeated in its run", "across done") and the same-digit highlight.
std::string CellDescription(const CPuzzleGame& game, int x, int y);
