#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace {
bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// A name beside the target that no other file has: the target's name with a
// suffix, tried with a counter until the exclusive creation succeeds.
int CreateBeside(const std::string& path, std::string& tempPath) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = path + ".saving-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        const int descriptor =
            ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST) {
            return descriptor;
        }
    }
    return -1;
}
// The file's first count bytes, or all of a shorter file; false, with bytes
// empty, when it cannot be opened for reading.
bool ReadAtMost(const std::string& path, size_t count, std::string& bytes) {
    bytes.clear();
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.resize(count);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return true;
}
} // namespace

ReadResult ReadFirstLine(const std::string& path, size_t maxBytes, std::string& bytes) {
    if (!ReadAtMost(path, maxBytes + 1, bytes)) {
        return ReadResult::CannotOpen;
    }
    const size_t lineEnd = bytes.find('\n');
    if (lineEnd != std::string::npos) {
        bytes.resize(lineEnd);
    } else if (bytes.size() > maxBytes) {
        bytes.resize(maxBytes);
        return ReadResult::TooLong;
    }
    return ReadResult::Read;
}

ReadResult ReadFile(const std::string& path, size_t maxBytes, std::string& bytes) {
    if (!ReadAtMost(path, maxBytes + 1, bytes)) {
        return ReadResult::CannotOpen;
    }
    if (bytes.size() > maxBytes) {
        bytes.clear();
        return ReadResult::TooLong;
    }
    return ReadResult::Read;
}

bool ReplaceFile(const std::string& path, std::string_view bytes, bool createFolder) {
    const std::filesystem::path target(path);
    if (createFolder && target.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(target.parent_path(), error);
    }
    std::string tempPath;
    const int descriptor = CreateBeside(path, tempPath);
    if (descriptor < 0) {
        return false;
    }
    const bool written = WriteAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    const bool closed = ::close(descriptor) == 0;
    std::error_code error;
    if (written && closed) {
        std::filesystem::rename(tempPath, target, error);
        if (!error) {
            return true;
        }
    }
    std::filesystem::remove(tempPath, error);
    return false;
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
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    return bytes;
}

std::string FirstLineAsAscii(std::string_view bytes) {
    const size_t lineEnd = bytes.find('\n');
    std::string_view line = bytes.substr(0, lineEnd);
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
