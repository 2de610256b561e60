#pragma once

#include <map>
#include <string>
#include <string_view>

// The string tables of the language modules. A table's text file is UTF-8 with
// one entry per line: the decimal id, one tab, then the text to the end of the
// line, in which "\n" stands for a line feed and "\\" for a backslash. Empty
// lines and lines starting with "#" are ignored; a carriage return ending a
// line is dropped.
namespace platform {

using StringTable = std::map<int, std::string>;

// Parses a table's text. False, with "line N: reason" in error, at the first
// malformed line: no id, an id above 65535, no tab, a duplicate id, an unknown
// escape or text that is not UTF-8. The table then holds the lines before it.
bool ParseStringTable(std::string_view text, StringTable& table, std::string& error);

// The program's own English table, compiled into the program.
const StringTable& EnglishStrings();

// The text of an id in a table; empty when the id is missing.
std::string StringOf(const StringTable& table, int id);

} // namespace platform
