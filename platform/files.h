#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

// Bounded reads of outside files and the safe replacement of a file.
namespace platform {

// Every reader of outside input goes through these. They never block and never
// read more than they were asked for: folders, FIFOs, devices and sockets are
// refused before a byte is read (NotAFile), a file is opened so that opening it
// cannot wait for a writer, and a file longer than the limit is refused
// (TooLong) after reading one byte past it.
enum class ReadResult { Read, CannotOpen, NotAFile, TooLong };

// The whole file, at most maxBytes of it.
ReadResult ReadFile(const std::string& path, size_t maxBytes, std::string& bytes);

// The whole of a stream (standard input), at most maxBytes of it; CannotOpen
// when reading it fails.
ReadResult ReadStream(std::istream& in, size_t maxBytes, std::string& bytes);

// The bytes of the file's first line, those before the first line feed byte
// (the whole file when it has none): TooLong when there are more than maxBytes
// of them. Only maxBytes + 1 bytes are ever read.
ReadResult ReadFirstLine(const std::string& path, size_t maxBytes, std::string& bytes);

// Why a read was refused, for a message: "cannot be opened", "not a regular
// file", "longer than 1048576 bytes"; empty for Read.
std::string ReadFailureText(ReadResult result, size_t maxBytes);

// Replaces the file's content: writes the bytes to a new file beside it,
// flushes it to the disk and renames it over the old one. False when any step
// fails; the old file, if any, is then untouched and the new one removed.
// With createFolder the missing folders of the path are made first.
bool ReplaceFile(const std::string& path, std::string_view bytes, bool createFolder = false);

// ASCII text as UTF-16LE code units, each character followed by a zero byte.
std::string AsciiToUtf16Le(std::string_view text);

// A line of UTF-16LE bytes read the way the program's files are read: the
// bytes before the first line feed byte, up to the first two consecutive zero
// bytes, with every zero byte dropped and line feeds, carriage returns and
// spaces removed from the end.
std::string FirstLineAsAscii(std::string_view bytes);

} // namespace platform
