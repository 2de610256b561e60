/*
 * Runs window timers on a QTimer or, when a manual clock exists at Start, on that clock's list. A
 * timer is in m_started exactly while its m_due holds a value; Start, Stop, Advance and the
 * clock's destructor all keep the two in step.
 */
#include "ui/window_timer.h"

#include <QCoreApplication>
#include <algorithm>

CManualClock* CManualClock::s_current = nullptr;

CWindowTimer::CWindowTimer(int milliseconds, bool repeating, std::function<void()> onTimeout)
    : m_milliseconds(milliseconds), m_repeating(repeating), m_onTimeout(std::move(onTimeout)) {
    m_timer.setInterval(milliseconds);
    m_timer.setSingleShot(!repeating);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { m_onTimeout(); });
}

CWindowTimer::~CWindowTimer() {
    Stop();
}

void CWindowTimer::Start() {
    CManualClock* const clock = CManualClock::s_current;
    if (clock == nullptr) {
        m_timer.start();
        return;
    }
    // A restart only moves the due time, so the list never holds a timer twice.
    if (!m_due) {
        clock->m_started.push_back(this);
    }
    m_due = clock->m_now + m_milliseconds;
}

void CWindowTimer::Stop() {
    m_timer.stop();
    if (m_due) {
        std::erase(CManualClock::s_current->m_started, this);
        m_due.reset();
    }
}

CManualClock::CManualClock() {
    s_current = this;
}

CManualClock::~CManualClock() {
    // Timers started on this clock stop with it.
    for (CWindowTimer* timer : m_started) {
        timer->m_due.reset();
    }
    s_current = nullptr;
}

void CManualClock::Advance(int milliseconds) {
    const int64_t end = m_now + milliseconds;
    for (;;) {
        QCoreApplication::processEvents();
        // Searched afresh each round, since events and callbacks may change the list; on equal due
        // times the earlier entry fires first.
        const auto next = std::min_element(
            m_started.begin(), m_started.end(),
            [](const CWindowTimer* a, const CWindowTimer* b) { return *a->m_due < *b->m_due; });
        if (next == m_started.end() || *(*next)->m_due > end) {
            break;
        }
        CWindowTimer* const timer = *next;
        m_now = *timer->m_due;
        // Rescheduled or removed before the callback, which may itself call Start or Stop.
        if (timer->m_repeating) {
            timer->m_due = m_now + timer->m_milliseconds;
        } else {
            m_started.erase(next);
            timer->m_due.reset();
        }
        timer->m_onTimeout();
    }
    m_now = end;
}
