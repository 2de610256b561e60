#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

// Raises one flag for a generator call when its caller's stop flag is set or
// its budget of seconds runs out, so that a search, which watches a single
// flag, ends for either. One thread of the process watches every call, looking
// at the callers' flags every few milliseconds; it starts on first use.
class TCallWatch {
public:
    // budgetSeconds 0: no deadline. Without a caller's flag or a deadline there
    // is nothing to watch and the flag is never raised.
    TCallWatch(const std::atomic<bool>* callerStop, uint32_t budgetSeconds);
    ~TCallWatch();
    TCallWatch(const TCallWatch&) = delete;
    TCallWatch& operator=(const TCallWatch&) = delete;

    const std::atomic<bool>* Flag() const { return &m_flag; }
    bool Raised() const { return m_flag.load(std::memory_order_relaxed); }
    // Raises the flag from the call itself, when what runs under it is no longer wanted.
    void Raise() { m_flag = true; }
    // Whether the budget, rather than the caller, raised the flag.
    bool OutOfTime() const { return m_outOfTime.load(std::memory_order_relaxed); }

private:
    friend class TCallWatcher;

    std::atomic<bool> m_flag{false};
    std::atomic<bool> m_outOfTime{false};
    const std::atomic<bool>* const m_callerStop;
    const bool m_hasDeadline;
    const std::chrono::steady_clock::time_point m_deadline;
    const bool m_watched;
};
