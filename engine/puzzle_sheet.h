#pragma once

#include "engine/grid_text.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A puzzle with its play state as the ".tessarine" file holds it: UTF-8 text
// that people can read, first the line "tessarine-puzzle 1" (the format and
// its version), then one line per value and one section of grid lines each:
//
//   tessarine-puzzle 1
//   size 8 8                  width (columns) and height (rows), 2 to 50 each
//   time 754                  seconds played
//   origin 2 123456           the generator's level (1 to 3) and seed, when known
//   automatic-marks on        "on" or "off"
//   grid                      the clues and the player's digits, as grid text
//       #   23\   30\ ...
//   solution                  when known: "#" at black cells, the digits
//   locked                    when any: "#" black, "." not locked, the digit
//   marks                     when any: "#" black, "." none, "137" marks 1, 3, 7
//   end
//
// Sections have one line per row of width cells separated by blanks; blank
// lines are skipped anywhere and "\r\n" reads as "\n".

inline constexpr std::string_view PuzzleSheetMagic = "tessarine-puzzle";
inline constexpr uint32_t PuzzleSheetVersion = 1;
inline constexpr uint32_t MinSheetSide = 2;
inline constexpr uint32_t MaxSheetSide = 50;
// A 50 x 50 sheet with every section full takes about 100,000 bytes.
inline constexpr size_t MaxPuzzleSheetBytes = 1 << 20;
inline constexpr size_t MaxPuzzleSheetLineBytes = 4096;

struct TSheetOrigin {
    uint32_t level = 0; // 1 easy, 2 medium, 3 hard
    uint32_t seed = 0;
};

// The cell vectors run row by row, width * height each, like grid.cells.
struct TPuzzleSheet {
    uint32_t width = 0;            // columns
    uint32_t height = 0;           // rows
    TGridText grid;                // width columns, height rows: clue cells and the player's digits
    std::vector<uint8_t> solution; // every white cell's digit, 0 at black cells; empty when unknown
    std::vector<uint8_t> locked;   // the locked digit, 0 where none
    std::vector<uint16_t> marks;   // bit d set when digit d is marked
    uint32_t seconds = 0;
    bool automaticMarks = true;
    std::optional<TSheetOrigin> origin;
};

// A sheet of the grid as it stands: its digits as the player's, nothing
// locked or marked, no solution, no time.
TPuzzleSheet PuzzleSheetOfGrid(const TGridText& grid);

// True when the text starts as a sheet does (a UTF-8 byte-order mark aside).
bool LooksLikePuzzleSheet(std::string_view text);

// Reads a sheet. False, with a one-line reason in error that names the line,
// for anything this program did not or could not have written: another first
// line or a newer version, a number that is not decimal or does not fit 32
// bits, a size outside 2 to 50, a line longer than MaxPuzzleSheetLineBytes or
// a text longer than MaxPuzzleSheetBytes, a row with other than width cells, a
// section that differs from the grid in its black cells, a solution whose runs
// do not add up to their clues or repeat a digit, a missing "end". The sheet is
// then left as it was.
bool ReadPuzzleSheet(std::string_view text, TPuzzleSheet& sheet, std::string& error);

// The sheet's text, each line ended by a line feed; the sections of an
// unknown solution, of no locked cells and of no marks are left out. Assumes
// a sheet that holds together (as ReadPuzzleSheet gives one).
std::string WritePuzzleSheet(const TPuzzleSheet& sheet);
