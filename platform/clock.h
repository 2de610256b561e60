#pragma once

#include <cstdint>
#include <functional>

namespace platform {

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
