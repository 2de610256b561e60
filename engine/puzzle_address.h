#pragma once

#include "engine/grid_text.h"

#include <cstdint>
#include <string>
#include <string_view>

// The web address by which players share a cross-sum puzzle:
// "https://puzz.link/p?kakuro/COLS/ROWS/BODY". COLS and ROWS count the cells
// without the top clue row and the left clue column; BODY holds the inner cells
// row by row (clue cells as their down and across sum characters, "." for a
// clue cell without sums, white cells as run counts "k" = 1 to "z" = 16), then
// the down sums above the columns whose top inner cell is white and the across
// sums left of the rows whose left inner cell is white. Sum characters: "0" no
// sum, "1"-"9", "a"-"j" 10 to 19, "A"-"Z" 20 to 45.

// The most inner cells an address may give a side: the grid, clue row and
// column included, then has the most the board text reader takes.
inline constexpr uint32_t MaxAddressSide = MaxBoardSide - 1;

// Reads an address: any text whose puzzle part follows "kakuro/" (blanks around
// it are ignored). The grid has ROWS + 1 rows and COLS + 1 columns, the outside
// sums in its top row and left column, no digits. False, with a one-line
// reason in error, for anything else; grid is then left as it was.
bool ReadPuzzleAddress(std::string_view text, TGridText& grid, std::string& error);

// Writes the address of a grid whose top row and left column are black cells,
// the top row's holding down sums only and the left column's across sums only.
// Digits in white cells are not part of an address. False, with the reason in
// error, for a grid that has no address.
bool WritePuzzleAddress(const TGridText& grid, std::string& address, std::string& error);
