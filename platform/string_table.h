#pragma once

#include <cstddef>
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

// The most entries a table may have, and the longest text of one, far above
// what the program's own tables need.
inline constexpr size_t MaxStringTableEntries = 4096;
inline constexpr size_t MaxStringBytes = 4096;

// Parses a table's text. False, with "line N: reason" in error, at the first
// malformed line: no id, an id above 65535, no tab, a duplicate id, an unknown
// escape, text that is not UTF-8 or longer than MaxStringBytes, or an entry
// past MaxStringTableEntries. The table then holds the lines before it.
bool ParseStringTable(std::string_view text, StringTable& table, std::string& error);

// The program's own English table, compiled into the program.
const StringTable& EnglishStrings();

// The text of an id in a table; empty when the id is missing.
std::string StringOf(const StringTable& table, int id);

} // namespace platform
