#pragma once

#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// A timer of the main window or the play field. It runs on Qt's clock, unless
// a CManualClock exists when it starts: then it fires only as that clock is
// advanced, so that a test never waits in real time.
class CWindowTimer {
public:
    CWindowTimer(int milliseconds, bool repeating, std::function<void()> onTimeout);
    ~CWindowTimer();
    CWindowTimer(const CWindowTimer&) = delete;
    CWindowTimer& operator=(const CWindowTimer&) = delete;

    // Starts the interval from now, restarting it when it runs.
    void Start();
    void Stop();

private:
    friend class CManualClock;

    int m_milliseconds;
    bool m_repeating;
    std::function<void()> m_onTimeout;
    QTimer m_timer;
    std::optional<int64_t> m_due; // on the manual clock: when it fires next
};

// Time that passes only when the test says so; at most one exists at a time.
class CManualClock {
public:
    CManualClock();
    ~CManualClock();
    CManualClock(const CManualClock&) = delete;
    CManualClock& operator=(const CManualClock&) = delete;

    // Lets the time pass: fires the timers that fall due, in the order they
    // do, after handling the events posted so far, and the events they post.
    void Advance(int milliseconds);

private:
    friend class CWindowTimer;
    static CManualClock* s_current;

    int64_t m_now = 0;
    std::vector<CWindowTimer*> m_started;
};
