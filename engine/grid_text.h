#pragma once

#include "engine/board_text.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

// The grid text that people read and type: one line per row, cells as
// whitespace-separated tokens. "#" is a black cell without clue, "." an empty
// white cell, a digit 1 to 9 a white cell holding it, and "down\across" a clue
// cell with either side left empty when absent ("17\", "\4", "17\4").
struct TGridCell {
    bool black = false;
    int32_t downSum = 0;   // clue cells only; 0 when absent
    int32_t acrossSum = 0; // clue cells only; 0 when absent
    int32_t digit = 0;     // white cells only; 0 when empty
};

struct TGridText {
    uint32_t rows = 0;
    uint32_t columns = 0;
    std::vector<TGridCell> cells; // row-major, rows * columns
};

// Reads a grid text. False, with a one-line reason in error, when the text is
// not a rectangle of valid tokens.
bool ReadGridText(std::istream& in, TGridText& grid, std::string& error);

// Reads one token of a grid text; false, with the reason (which names the
// token), when it is not a cell.
bool ReadGridCell(const std::string& token, TGridCell& cell, std::string& reason);

// Writes the grid with every token right-aligned in columns of equal width, one
// line per row, each ended by a line feed.
std::string WriteGridText(const TGridText& grid);

// The board text of a grid: its black cells, and a constraint line for each
// clue cell, its clues running over the white cells up to the next black cell
// or the edge. A clue with no white cell after it is written with length 0, and
// a white cell no clue reaches stays uncovered, for the reader to refuse. The
// grid's digits are not part of it.
TBoardText BoardTextOf(const TGridText& grid);
