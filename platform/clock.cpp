/*
 * Reads a millisecond tick count and the system time, the latter through a replaceable source
 * shared by the whole process that goes before the real clock.
 */
#include "platform/clock.h"

#include <chrono>
#include <utility>

namespace platform {
namespace {
SystemTimeSource& TimeSource() {
    static SystemTimeSource source;
    return source;
}
} // namespace

uint32_t GetTickCount() {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count();
    // Dropping the high half makes the count wrap: 4294967297 ms becomes 1.
    return static_cast<uint32_t>(static_cast<uint64_t>(ms));
}

bool GetSystemTimeAsFileTime(uint64_t& fileTime) {
    if (const SystemTimeSource& source = TimeSource()) {
        return source(fileTime);
    }
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks =
        std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
    // A clock set before 1970 fails with fileTime untouched; the cast below would make the
    // negative count huge.
    if (ticks < 0) {
        return false;
    }
    // One second after the epoch is 10000000 ticks, giving 116444736010000000.
    fileTime = UnixEpochAsFileTime + static_cast<uint64_t>(ticks);
    return true;
}

void SetSystemTimeSource(SystemTimeSource source) {
    TimeSource() = std::move(source);
}

} // namespace platform
