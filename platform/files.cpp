/*
 * Reads files and streams under a byte limit, and has small helpers for renaming and for two-byte
 * text. The path readers share one route: check and open the file, read it in chunks up to a
 * limit, close it. They ask for one byte more than the caller allows, so that the bytes
 * themselves, not a reported size, show when the input is too long.
 */
#include "platform/files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <istream>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {
constexpr size_t ReadChunkBytes = 64 * 1024;

// Opens a regular file for reading. The type is looked at before the file is
// opened, and again on what was opened, so that a FIFO or a device put in its
// place meanwhile is never read; O_NONBLOCK keeps the open itself from waiting.
int OpenRegularFile(const std::string& path, ReadResult& failure) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // A link that leads nowhere names nothing too; a loop of links does.
        failure =
            errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::CannotOpen;
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        failure = ReadResult::NotAFile;
        return -1;
    }
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        failure = ReadResult::CannotOpen;
        return -1;
    }
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        failure = ReadResult::NotAFile;
        return -1;
    }
    return descriptor;
}

// Reads until the end of the file or until limit bytes are read.
ReadResult ReadUpTo(int descriptor, size_t limit, std::string& bytes) {
    std::array<char, ReadChunkBytes> chunk{};
    while (bytes.size() < limit) {
        // Capped by what is left of the limit: with a limit of 65537, a full first chunk of 65536
        // bytes leaves 1 byte to ask for.
        const size_t wanted = std::min(chunk.size(), limit - bytes.size());
        const ssize_t got = ::read(descriptor, chunk.data(), wanted);
        if (got < 0) {
            // A signal interrupted the call before it read anything, so it is simply repeated.
            if (errno == EINTR) {
                continue;
            }
            return ReadResult::CannotOpen;
        }
        if (got == 0) {
            break;
        }
        bytes.append(chunk.data(), static_cast<size_t>(got));
    }
    return ReadResult::Read;
}

// The first limit bytes of a regular file, or all of it when it is shorter.
ReadResult ReadPrefix(const std::string& path, size_t limit, std::string& bytes) {
    bytes.clear();
    ReadResult result = ReadResult::Read;
    const int descriptor = OpenRegularFile(path, result);
    if (descriptor < 0) {
        return result;
    }
    // When a read fails midway, bytes keeps what came before, so callers must go by the result.
    result = ReadUpTo(descriptor, limit, bytes);
    ::close(descriptor);
    return result;
}

} // namespace

ReadResult ReadFile(const std::string& path, size_t maxBytes, std::string& bytes) {
    // maxBytes must be below the largest size_t, or the sum wraps to 0 and nothing is read.
    const ReadResult result = ReadPrefix(path, maxBytes + 1, bytes);
    if (result == ReadResult::Read && bytes.size() > maxBytes) {
        bytes.clear();
        return ReadResult::TooLong;
    }
    return result;
}

ReadResult ReadStream(std::istream& in, size_t maxBytes, std::string& bytes) {
    bytes.clear();
    std::array<char, ReadChunkBytes> chunk{};
    // A short read at the end of input puts the stream in a failed state, which ends the loop;
    // gcount still tells how many bytes of that last chunk are real.
    while (bytes.size() <= maxBytes && in) {
        const size_t wanted = std::min(chunk.size(), maxBytes + 1 - bytes.size());
        in.read(chunk.data(), static_cast<std::streamsize>(wanted));
        bytes.append(chunk.data(), static_cast<size_t>(in.gcount()));
    }
    // Reaching the end also sets failbit, so only badbit counts as a read error.
    if (in.bad()) {
        return ReadResult::CannotOpen;
    }
    if (bytes.size() > maxBytes) {
        // Unlike ReadFile, this keeps the first maxBytes bytes of input that is too long.
        bytes.resize(maxBytes);
        return ReadResult::TooLong;
    }
    return ReadResult::Read;
}

ReadResult ReadFirstLine(const std::string& path, size_t maxBytes, std::string& bytes) {
    const ReadResult result = ReadPrefix(path, maxBytes + 1, bytes);
    if (result != ReadResult::Read) {
        return result;
    }
    // The extra byte leaves room for the line feed: with maxBytes 5, "hello" and a line feed fit,
    // while "hello!" is too long.
    const size_t lineEnd = bytes.find('\n');
    if (lineEnd != std::string::npos) {
        bytes.resize(lineEnd);
    } else if (bytes.size() > maxBytes) {
        bytes.resize(maxBytes);
        return ReadResult::TooLong;
    }
    return ReadResult::Read;
}

std::string ReadFailureText(ReadResult result, size_t maxBytes) {
    switch (result) {
    case ReadResult::Read:
        return {};
    case ReadResult::Missing:
        return "does not exist";
    case ReadResult::CannotOpen:
        return "cannot be opened";
    case ReadResult::NotAFile:
        return "not a regular file";
    case ReadResult::TooLong:
        return "longer than " + std::to_string(maxBytes) + " bytes";
    }
    return {};
}

bool RenameFile(const std::string& from, const std::string& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    return !error;
}

std::string AsciiToUtf16Le(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (const char c : text) {
        // The zero high byte is right for ASCII only: "Ok" becomes 4F 00 6B 00.
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    return bytes;
}

std::string FirstLineAsAscii(std::string_view bytes) {
    const size_t lineEnd = bytes.find('\n');
    std::string_view line = bytes.substr(0, lineEnd);
    // The length is given because a plain literal would end at its first zero. In 41 00 42 00 00
    // 00 the pair is found at index 3, which leaves 41 00 42 and so "AB".
    const size_t zeroPair = line.find(std::string_view("\0\0", 2));
    line = line.substr(0, zeroPair);
    std::string text;
    text.reserve(line.size() / 2 + 1);
    for (const char c : line) {
        if (c != '\0') {
            text.push_back(c);
        }
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

} // namespace platform
