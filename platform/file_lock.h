#pragma once

#include <string>

namespace platform {

// A lock on a file that the kernel holds for as long as this object lives and
// the process runs: it ends with the process however that ends, so that no
// stale lock is ever left behind for a later process to clean up.
class FileLock {
public:
    enum class Result {
        Locked,      // this object holds the lock
        Taken,       // another holder has it
        Unavailable, // the file cannot be made or locked here
    };

    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock on the file at path, made (mode 0600) when missing; a
    // symbolic link in its place is not followed. Never waits.
    Result TryLock(const std::string& path);

private:
    int m_descriptor = -1;
};

} // namespace platform
