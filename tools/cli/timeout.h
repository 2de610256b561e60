#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// The status of solve, check and grade when the time given with --timeout ran
// out before the answer.
inline constexpr int ExitTimedOut = 6;

// The value of --timeout: seconds, a decimal number above 0 and at most
// 1000000 ("10", "0.5"). False for any other text.
bool ReadTimeoutSeconds(const std::string& text, double& seconds);

// A stop that becomes true once the seconds have passed; with 0 seconds it
// never does. Its watch ends with it.
class TTimeoutStop {
public:
    explicit TTimeoutStop(double seconds);
    ~TTimeoutStop();
    TTimeoutStop(const TTimeoutStop&) = delete;
    TTimeoutStop& operator=(const TTimeoutStop&) = delete;

    const std::atomic<bool>& Stop() const { return m_stop; }

private:
    std::atomic<bool> m_stop = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_ending = false;
    std::thread m_watch;
};
