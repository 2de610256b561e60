#pragma once

#include "engine/board_text.h"
#include "engine/grid_text.h"
#include "engine/puzzle_sheet.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

// What a command's --input-format names.
enum class TInputFormat {
    Detect,     // "auto": found from the text (the default)
    Board,      // "board": board text
    Grid,       // "grid": the program's own grid text only
    Address,    // "address": a puzzle address
    DownAcross, // "down-across": grid text variants, clues "DOWN\ACROSS" or "DOWN/ACROSS"
    AcrossDown, // "across-down": grid text variants, clues "ACROSS\DOWN" or "ACROSS/DOWN"
};

// The format of a name above; false for any other text.
bool ReadInputFormat(std::string_view name, TInputFormat& format);

// The option's lines for a command's --help, ended by a line feed.
extern const std::string_view InputFormatHelp;

// A puzzle as a command reads it: board text, or a grid (from grid text, an
// address or a .tessarine sheet).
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

// The text of a puzzle named on the command line: an argument holding
// "kakuro/" that names no file is an address and its own text; otherwise the
// file's ("-": in), as ReadInputText reads it. False after the line
// ReadInputText writes to err.
bool ReadPuzzleSourceText(std::string_view command, const std::string& source, std::istream& in,
                          std::ostream& err, std::string& text);
