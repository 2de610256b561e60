#pragma once

#include "engine/board.h"
#include "engine/board_text.h"
#include "engine/grid_text.h"
#include "engine/puzzle_sheet.h"

#include <optional>
#include <string>

// Puzzles as people type and share them, read as tessarine-cli's commands and
// the window's File > Open read them.

// How a text is written.
enum class TInputFormat {
    Detect,     // found from the text
    Board,      // board text
    Grid,       // the program's own grid text only
    Address,    // a puzzle address
    DownAcross, // grid text variants, clues "DOWN\ACROSS" or "DOWN/ACROSS"
    AcrossDown, // grid text variants, clues "ACROSS\DOWN" or "ACROSS/DOWN"
};

// A puzzle as read: board text, or a grid (from grid text, an address or a
// .tessarine sheet).
struct TPuzzleInput {
    bool boardText = false;
    TBoardText board; // when boardText
    TGridText grid;   // otherwise; of a sheet its clue cells, without the player's digits
    std::optional<TPuzzleSheet> sheet; // the whole of a sheet
};

// Reads text in the format named. Detect takes a sheet when the text starts with
// "tessarine-puzzle", board text when the first line
// holds just two numbers and boardTextTaken is set, an address when the text
// holds "kakuro/", the program's grid text when it reads as that, and otherwise
// the grid text variants with clues down first. False, with a one-line reason in
// error; a board text is only split here, for ParseBoardText to check.
bool ReadPuzzleInput(const std::string& text, TInputFormat format, bool boardTextTaken,
                     TPuzzleInput& input, std::string& error);

// The grid of a board: its black cells, each clue cell with the sums of the
// runs it heads, the digits standing in the white cells.
TGridText GridOfBoard(const TBoard& board);

// The grid of a board text, or false with the one line the board text reader
// would write as its complaint.
bool ReadBoardTextGrid(const TBoardText& text, TGridText& grid, std::string& error);
