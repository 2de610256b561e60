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
// (TooLong) after reading one byte past it. A path that names nothing
// (Missing) is told from one that names something that cannot be read
// (CannotOpen: no permission, a loop of symbolic links).
enum class ReadResult { Read, Missing, CannotOpen, NotAFile, TooLong };

// The whole file, at most maxBytes of it; nothing of a longer one.
ReadResult ReadFile(const std::string& path, size_t maxBytes, std::string& bytes);

// The whole of a stream (standard input), at most maxBytes of it; CannotOpen
// when reading it fails.
ReadResult ReadStream(std::istream& in, size_t maxBytes, std::string& bytes);

// The bytes of the file's first line, those before the first line feed byte
// (the whole file when it has none): TooLong when there are more than maxBytes
// of them. Only maxBytes + 1 bytes are ever read.
ReadResult ReadFirstLine(const std::string& path, size_t maxBytes, std::string& bytes);

// Why a read was refused, for a message: "does not exist", "cannot be
// opened", "not a regular file", "longer than 1048576 bytes"; empty for Read.
std::string ReadFailureText(ReadResult result, size_t maxBytes);

// Replaces the content of the file the path names, so that a crash or a power
// loss leaves either the old content or the new one, whole: the bytes go to a
// new temporary file beside it, under a name nobody can foresee, which is
// flushed to the disk, given the old file's mode and owner, and renamed over
// it; the folder is flushed after the rename. A symbolic link is followed and
// the file it leads to replaced; a path that leads to anything but a regular
// file (a folder, a FIFO, a device) is refused, and so is a write-protected
// file and a file of another user that this process cannot give back to that
// user. Temporary files that killed saves of the same target left beside it
// are removed by the next save. False when any step fails, with
// the reason in reason when given, else in a line "cannot save PATH: REASON"
// on the diagnostics' error stream; the old file is then untouched and the
// temporary one gone. With createFolder the missing folders of the path are
// made first.
bool ReplaceFile(const std::string& path, std::string_view bytes, bool createFolder = false,
                 std::string* reason = nullptr);

// What the names of the temporary files of ReplaceFile for the file at path
// (links not followed) start with: a hidden name in the same folder, followed
// by six random characters.
std::string SaveTemporaryPrefix(const std::string& path);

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
