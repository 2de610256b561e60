/*
 * Reads a time limit as seconds and keeps it on a watch thread, which sets the stop flag at the
 * deadline. The destructor raises m_ending under the mutex, wakes the thread and joins it, so a
 * stop that ends early does not wait out its seconds.
 */
#include "tools/cli/timeout.h"

#include <chrono>

bool ReadTimeoutSeconds(const std::string& text, double& seconds) {
    // Digits, then at most one point with digits after it.
    double value = 0;
    // 0 before the point, 1 right after it, then the place of the last digit: "0.25" takes it
    // through 1, 0.1 and 0.01.
    double scale = 0;
    bool digits = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digits = true;
            if (scale == 0) {
                value = value * 10 + (c - '0');
                if (value > 1'000'000) {
                    return false;
                }
            } else {
                scale /= 10;
                value += (c - '0') * scale;
            }
        } else if (c == '.' && scale == 0 && digits) {
            scale = 1;
        } else {
            return false;
        }
    }
    if (!digits || scale == 1 || value <= 0) {
        return false;
    }
    seconds = value;
    return true;
}

TTimeoutStop::TTimeoutStop(double seconds) {
    if (seconds <= 0) {
        return;
    }
    m_watch = std::thread([this, seconds] {
        std::unique_lock lock(m_mutex);
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(seconds));
        // False means the deadline came with m_ending still unset.
        if (!m_wake.wait_until(lock, deadline, [this] { return m_ending; })) {
            m_stop = true;
        }
    });
}

TTimeoutStop::~TTimeoutStop() {
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_wake.notify_all();
    if (m_watch.joinable()) {
        m_watch.join();
    }
}
