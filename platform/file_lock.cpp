/*
 * Holds an exclusive flock through an open descriptor, kept from a successful attempt until the
 * destructor closes it.
 */
#include "platform/file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

FileLock::~FileLock() {
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
    }
}

FileLock::Result FileLock::TryLock(const std::string& path) {
    // Once the lock is held, a further call returns here without looking at path.
    if (m_descriptor >= 0) {
        return Result::Locked;
    }
    const int descriptor =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        return Result::Unavailable;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close, which may overwrite it.
        const bool taken = errno == EWOULDBLOCK;
        ::close(descriptor);
        return taken ? Result::Taken : Result::Unavailable;
    }
    m_descriptor = descriptor;
    return Result::Locked;
}

} // namespace platform
