#include "platform/diagnostics.h"
#include "platform/escaped_text.h"
#include "platform/files.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <ostream>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace {
namespace fs = std::filesystem;

// Where a chain of symbolic links ends; the path itself when it is no link or
// does not exist.
bool FollowLinks(const fs::path& path, fs::path& target, std::string& reason) {
    target = path;
    for (int hop = 0;; ++hop) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0) {
            if (errno == ENOENT) {
                return true; // a new file, or a link that leads to none yet
            }
            reason = std::strerror(errno);
            return false;
        }
        if (!S_ISLNK(info.st_mode)) {
            return true;
        }
        if (hop == 40) {
            reason = std::strerror(ELOOP);
            return false;
        }
        std::error_code error;
        const fs::path next = fs::read_symlink(target, error);
        if (error) {
            reason = error.message();
            return false;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
}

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

// The hidden name that the temporary files of saves of this target start
// with: FNV-1a of the file name, short, the same for every save of it.
std::string TemporaryPrefix(const fs::path& target) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : target.filename().string()) {
        hash = (hash ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    }
    static constexpr char Hex[] = "0123456789abcdef";
    std::string name = ".tessarine-save-";
    for (int shift = 60; shift >= 0; shift -= 4) {
        name += Hex[(hash >> shift) & 0xF];
    }
    return name + "-";
}

// Creates a new temporary file beside the target under a name nobody can
// foresee (so nobody can plant a file to block the save), and locks it, so
// that a later save tells it from the leftover of a killed one.
int CreateTemporary(const fs::path& target, std::string& tempPath, std::string& reason) {
    std::string name = (target.parent_path() / TemporaryPrefix(target)).string() + "XXXXXX";
    const int descriptor = ::mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0) {
        reason = std::strerror(errno);
        return -1;
    }
    // Nobody else has the new file open yet: the lock cannot fail.
    ::flock(descriptor, LOCK_EX | LOCK_NB);
    tempPath = std::move(name);
    return descriptor;
}

// Removes what killed saves of the target left beside it: temporary files of
// this process's user that no running save holds locked. Anybody else's file
// is left alone. Done before each save makes its own, so that kills leave at
// most one temporary file beside a target.
void RemoveLeftovers(const fs::path& target) {
    const std::string prefix = TemporaryPrefix(target);
    std::error_code error;
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        const std::string path = entry->path().string();
        if (!name.starts_with(prefix) || name.size() != prefix.size() + 6) {
            continue;
        }
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0) {
            continue;
        }
        struct stat opened {};
        struct stat named {};
        if (::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) &&
            opened.st_uid == ::geteuid() && opened.st_nlink == 1 &&
            ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 &&
            named.st_ino == opened.st_ino && named.st_dev == opened.st_dev) {
            ::unlink(path.c_str());
        }
        ::close(descriptor);
    }
}

// True when the file is write-protected for this process, as an editor sees
// it: a save would replace it even so, since only the folder is written. Root,
// who may write anything, still keeps off a file that nobody may write.
bool WriteProtected(const fs::path& target, const struct stat& file) {
    if (::geteuid() == 0) {
        return (file.st_mode & 0222) == 0;
    }
    return ::access(target.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
}

// The mode a new file gets from the process's umask.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Gives the temporary file the old file's owner and group and its mode; the
// mode comes last, as a change of owner clears the set-user-ID bits. A file of
// another user is not replaced by one of this process's user: when the owner
// cannot be kept (only root may give a file away), the save is refused. The
// group is kept where the process may.
bool TakeOverRights(int descriptor, const struct stat* old, std::string& reason) {
    if (old != nullptr && old->st_uid != ::geteuid()) {
        if (::fchown(descriptor, old->st_uid, old->st_gid) != 0) {
            reason = "the file belongs to another user";
            return false;
        }
    } else if (old != nullptr && old->st_gid != ::getegid()) {
        [[maybe_unused]] const int groupKept =
            ::fchown(descriptor, static_cast<uid_t>(-1), old->st_gid);
    }
    const mode_t mode = old != nullptr ? old->st_mode & 07777 : NewFileMode();
    if (::fchmod(descriptor, mode) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

// Flushes the folder's entries, so that the rename itself survives a power
// loss. Some file systems cannot sync a folder; the file is saved regardless.
void SyncFolder(const fs::path& folder) {
    const int descriptor =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

bool Replace(const std::string& path, std::string_view bytes, bool createFolder,
             std::string& reason) {
    fs::path target;
    if (!FollowLinks(path, target, reason)) {
        return false;
    }
    const fs::path folder = target.parent_path();
    if (createFolder && !folder.empty()) {
        std::error_code error;
        fs::create_directories(folder, error);
    }
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) {
        reason = std::strerror(errno);
        return false;
    }
    if (exists && !S_ISREG(old.st_mode)) {
        reason = "not a regular file";
        return false;
    }
    if (exists && WriteProtected(target, old)) {
        reason = "the file is write-protected";
        return false;
    }

    RemoveLeftovers(target);
    std::string tempPath;
    const int descriptor = CreateTemporary(target, tempPath, reason);
    if (descriptor < 0) {
        return false;
    }
    bool saved = TakeOverRights(descriptor, exists ? &old : nullptr, reason);
    if (saved && !(WriteAll(descriptor, bytes) && ::fsync(descriptor) == 0)) {
        reason = std::strerror(errno);
        saved = false;
    }
    if (saved && ::rename(tempPath.c_str(), target.c_str()) != 0) {
        reason = std::strerror(errno);
        saved = false;
    }
    if (!saved) {
        ::unlink(tempPath.c_str());
    }
    // The data was flushed before the rename: a failing close loses nothing.
    ::close(descriptor);
    if (saved) {
        SyncFolder(folder);
    }
    return saved;
}
} // namespace

std::string SaveTemporaryPrefix(const std::string& path) {
    const fs::path target(path);
    return (target.parent_path() / TemporaryPrefix(target)).string();
}

bool ReplaceFile(const std::string& path, std::string_view bytes, bool createFolder,
                 std::string* reason) {
    std::string why;
    if (Replace(path, bytes, createFolder, why)) {
        return true;
    }
    if (reason != nullptr) {
        *reason = why;
        return false; // the caller tells it
    }
    // The player's message box cannot say which file or why; the diagnostics can.
    DiagnosticsErr() << "cannot save " << EscapedText(path) << ": " << why << '\n';
    return false;
}

} // namespace platform
