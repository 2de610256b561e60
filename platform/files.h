#pragma once

#include <string>
#include <string_view>

// Whole-file reads and the safe replacement of a file.
namespace platform {

enum class ReadResult { Read, CannotOpen, TooLong };

// Reads the bytes of the file's first line, those before the first line feed
// byte (the whole file when it has none): TooLong when there are more than
// maxBytes of them, CannotOpen when the file cannot be opened for reading.
ReadResult ReadFirstLine(const std::string& path, size_t maxBytes, std::string& bytes);

// Reads the whole file: TooLong when it holds more than maxBytes, CannotOpen
// when it cannot be opened for reading.
ReadResult ReadFile(const std::string& path, size_t maxBytes, std::string& bytes);

// Replaces the file's content: writes the bytes to a new file beside it,
// flushes it to the disk and renames it over the old one. False when any step
// fails; the old file, if any, is then untouched and the new one removed.
// With createFolder the missing folders of the path are made first.
bool ReplaceFile(const std::string& path, std::string_view bytes, bool createFolder = false);

// Gives the file a new name, replacing a file of that name; false when it
// cannot be renamed.
bool RenameFile(const std::string& from, const std::string& to);

// ASCII text as UTF-16LE code units, each character followed by a zero byte.
std::string AsciiToUtf16Le(std::string_view text);

// A line of UTF-16LE bytes read the way the program's files are read: the
// bytes before the first line feed byte, up to the first two consecutive zero
// bytes, with every zero byte dropped and line feeds, carriage returns and
// spaces removed from the end.
std::string FirstLineAsAscii(std::string_view bytes);

} // namespace platform
