#include "platform/diagnostics.h"
#include "platform/escaped_text.h"
#include "platform/files.h"

#include <cerrno>
#include <cstdint>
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

// Opens the target's temporary file, empty, locked against a second save of
// the same target. The name is fixed for each target, so a file left by a
// killed save is taken over here. The lock tells it from a save still
// running; the check of the inode after locking, from a file that another
// save renamed away meanwhile; the check of its owner, from a file that
// somebody else put there.
int OpenTemporary(const std::string& tempPath, std::string& reason) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int descriptor =
            ::open(tempPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
        if (descriptor < 0 && errno == ELOOP && attempt == 0) {
            ::unlink(tempPath.c_str()); // a link in its place is not followed but removed
            continue;
        }
        if (descriptor < 0) {
            reason = std::strerror(errno);
            return -1;
        }
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            reason = errno == EWOULDBLOCK ? "the file is being saved by another process"
                                          : std::strerror(errno);
            ::close(descriptor);
            return -1;
        }
        struct stat opened {};
        struct stat named {};
        if (::fstat(descriptor, &opened) != 0 || ::lstat(tempPath.c_str(), &named) != 0 ||
            opened.st_ino != named.st_ino || opened.st_dev != named.st_dev) {
            ::close(descriptor);
            continue;
        }
        if (!S_ISREG(opened.st_mode) || opened.st_uid != ::geteuid() || opened.st_nlink != 1) {
            ::unlink(tempPath.c_str());
            ::close(descriptor);
            continue;
        }
        if (::ftruncate(descriptor, 0) != 0) {
            reason = std::strerror(errno);
            ::unlink(tempPath.c_str());
            ::close(descriptor);
            return -1;
        }
        return descriptor;
    }
    reason = "the temporary file keeps changing";
    return -1;
}

// The mode a new file gets from the process's umask.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Gives the temporary file the old file's owner where the process may (only
// the group, or nothing, otherwise) and its mode; the mode comes last, as a
// change of owner clears the set-user-ID bits.
bool TakeOverRights(int descriptor, const struct stat* old, std::string& reason) {
    if (old != nullptr && (old->st_uid != ::geteuid() || old->st_gid != ::getegid())) {
        if (::fchown(descriptor, old->st_uid, old->st_gid) != 0) {
            [[maybe_unused]] const int groupOnly =
                ::fchown(descriptor, static_cast<uid_t>(-1), old->st_gid);
        }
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

    const std::string tempPath = SaveTemporaryPath(target.string());
    const int descriptor = OpenTemporary(tempPath, reason);
    if (descriptor < 0) {
        return false;
    }
    bool saved = TakeOverRights(descriptor, exists ? &old : nullptr, reason);
    if (saved && !(WriteAll(descriptor, bytes) && ::fsync(descriptor) == 0)) {
        reason = std::strerror(errno);
        saved = false;
    }
    // The rename happens under the lock, so no other save takes the file over
    // between the last write and the rename.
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

std::string SaveTemporaryPath(const std::string& path) {
    // FNV-1a of the file name: short, and the same for every save of it.
    const fs::path target(path);
    uint64_t hash = 14695981039346656037ull;
    for (const char c : target.filename().string()) {
        hash = (hash ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    }
    static constexpr char Hex[] = "0123456789abcdef";
    std::string name = ".tessarine-save-";
    for (int shift = 60; shift >= 0; shift -= 4) {
        name += Hex[(hash >> shift) & 0xF];
    }
    return (target.parent_path() / name).string();
}

bool ReplaceFile(const std::string& path, std::string_view bytes, bool createFolder,
                 std::string* reason) {
    std::string why;
    if (Replace(path, bytes, createFolder, why)) {
        return true;
    }
    // The player's message box cannot say which file or why; the diagnostics can.
    DiagnosticsErr() << "cannot save " << EscapedText(path) << ": " << why << '\n';
    if (reason != nullptr) {
        *reason = why;
    }
    return false;
}

} // namespace platform
