#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// The file time of 1 January 1970, 00:00 UTC, and file-time units (100 ns) per second.
inline constexpr uint64_t UnixEpochAsFileTime = 116444736000000000ull;
inline constexpr uint64_t FileTimePerSecond = 10000000ull;

// Milliseconds since an arbitrary start, from a monotonic clock; wraps at 2^32
// like the handheld's tick count.
uint32_t GetTickCount();

// The system time as a file time: 100-nanosecond units since 1 January 1601,
// 00:00 UTC. False when the time cannot be read.
bool GetSystemTimeAsFileTime(uint64_t& fileTime);

// Replaces the system time source, so that tests can fix the date; an empty
// function restores the real clock.
using SystemTimeSource = std::function<bool(uint64_t& fileTime)>;
void SetSystemTimeSource(SystemTimeSource source);

} // namespace platform
