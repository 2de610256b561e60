/*
 * Grades one puzzle at a time on a worker thread, which leaves its grade under a mutex for Take to
 * fetch.
 */
#include "game/grade_aside.h"

#include <utility>

void CGradeAside::Start(uint64_t serial, TGrading grading, std::function<void()> ready) {
    if (serial == m_started && !m_stop) {
        return;
    }
    // The old worker is joined before m_started and m_stop change, so it can neither miss its stop
    // nor leave its grade under the new serial.
    Stop();
    m_started = serial;
    m_stop = false;
    {
        const std::lock_guard lock(m_mutex);
        m_result.reset();
    }
    m_worker = std::thread([this, grading = std::move(grading), ready = std::move(ready)] {
        const TGrade grade = grading(TSearchLimit{&m_stop, 0});
        if (grade.stopped) {
            return;
        }
        {
            const std::lock_guard lock(m_mutex);
            m_result = grade;
        }
        // Called with the mutex released, so that ready may call Take.
        if (ready) {
            ready();
        }
    });
}

void CGradeAside::Stop() {
    m_stop = true;
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

std::optional<TGrade> CGradeAside::Take(uint64_t serial) {
    const std::lock_guard lock(m_mutex);
    if (serial != m_started) {
        return std::nullopt;
    }
    return m_result;
}
