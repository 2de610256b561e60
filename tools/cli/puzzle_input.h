#pragma once

#include "engine/puzzle_text.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

// The format --input-format names: "auto" (Detect), "board", "grid", "address",
// "down-across" or "across-down"; false for any other text.
bool ReadInputFormat(std::string_view name, TInputFormat& format);

// The option's lines for a command's --help, ended by a line feed.
extern const std::string_view InputFormatHelp;

// The text of a puzzle named on the command line: an argument holding
// "kakuro/" that names no file is an address and its own text; otherwise the
// file's ("-": in), as ReadInputText reads it. False after the line
// ReadInputText writes to err.
bool ReadPuzzleSourceText(std::string_view command, const std::string& source, std::istream& in,
                          std::ostream& err, std::string& text);
