#pragma once

#include "engine/logical_solver.h"
#include "engine/search_limit.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// Works out a puzzle's grade on a thread of its own, so that the window never
// waits for it. Each grading carries the serial of the puzzle it is for; a
// grading for another puzzle, or one no longer wanted, is stopped.
class CGradeAside {
public:
    using TGrading = std::function<TGrade(const TSearchLimit& limit)>;

    CGradeAside() = default;
    ~CGradeAside() { Stop(); }
    CGradeAside(const CGradeAside&) = delete;
    CGradeAside& operator=(const CGradeAside&) = delete;

    // Starts grading for serial, unless it is under way or done already;
    // ready is called from the grading's thread once its grade can be taken.
    void Start(uint64_t serial, TGrading grading, std::function<void()> ready);
    // Asks the grading under way to end, without waiting for it.
    void Cancel() { m_stop = true; }
    // Ends the grading under way and waits for it.
    void Stop();
    // The grade for serial, once it is ready.
    std::optional<TGrade> Take(uint64_t serial);

private:
    std::thread m_worker;
    std::atomic<bool> m_stop = false;
    uint64_t m_started = 0; // the serial of the last grading started, 0 for none
    std::mutex m_mutex;
    std::optional<TGrade> m_result; // of m_started
};
