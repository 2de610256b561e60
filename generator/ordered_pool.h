#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

// When a submitted job wakes a worker that waits for one.
enum class TPoolWaking {
    // Whenever a worker is idle: for long jobs, each worth a thread of its own.
    EveryJob,
    // Only when no worker is busy, or when a few more jobs wait than the busy
    // ones will take as they finish: for short jobs, where waking a thread can
    // cost as much as the job, and the caller submits far ahead anyway.
    WhenBehind,
};

// Runs jobs on worker threads and hands their results out in the order the
// jobs were submitted, so that the caller sees what doing them one after
// another on its own thread would give, only sooner. The work must leave
// whatever the caller's thread uses alone: it runs on the workers.
template <typename TJob, typename TResult>
class TOrderedPool {
public:
    using TWork = std::function<TResult(TJob& job)>;

    TOrderedPool(unsigned workers, TWork work, TPoolWaking waking)
        : m_work(std::move(work)), m_waking(waking) {
        for (unsigned worker = 0; worker < workers; ++worker) {
            m_workers.emplace_back([this] { Serve(); });
        }
    }
    // Close, then waits for the jobs under way.
    ~TOrderedPool() {
        Close();
        for (std::thread& worker : m_workers) {
            worker.join();
        }
    }
    TOrderedPool(const TOrderedPool&) = delete;
    TOrderedPool& operator=(const TOrderedPool&) = delete;

    // Once the pool is closed, the job is dropped.
    void Submit(TJob job) {
        bool wake = false;
        {
            const std::lock_guard lock(m_mutex);
            if (m_closing) {
                return;
            }
            m_queue.emplace_back(m_submitted++, std::move(job));
            m_results.emplace_back();
            const size_t busy = m_workers.size() - m_idle;
            wake = m_idle > 0 && (m_waking == TPoolWaking::EveryJob || busy == 0 ||
                                  m_queue.size() > busy + JobsPerWake);
        }
        if (wake) {
            m_jobArrived.notify_one();
        }
    }

    // The result of the earliest job submitted and not yet taken, waiting for it
    // with wait. Without wait, nothing while that job runs or waits; nothing when
    // no job is pending (jobs dropped by Close are not).
    std::optional<TResult> TakeEarliest(bool wait) {
        std::unique_lock lock(m_mutex);
        if (m_results.empty()) {
            return std::nullopt;
        }
        if (wait) {
            // Every idle worker may help now that the caller waits.
            if (!m_queue.empty()) {
                m_jobArrived.notify_all();
            }
            m_resultArrived.wait(lock, [this] { return m_results.front().has_value(); });
        }
        if (!m_results.front()) {
            return std::nullopt;
        }
        std::optional<TResult> result = std::move(m_results.front());
        m_results.pop_front();
        ++m_taken;
        return result;
    }

    // Drops the jobs not begun; those under way end as their work does, and the
    // workers then stop.
    void Close() {
        {
            const std::lock_guard lock(m_mutex);
            m_closing = true;
            // The jobs not begun are the latest ones.
            m_results.resize(m_results.size() - m_queue.size());
            m_queue.clear();
        }
        m_jobArrived.notify_all();
    }

private:
    static constexpr size_t JobsPerWake = 8;

    void Serve() {
        for (;;) {
            std::pair<size_t, TJob> job;
            {
                std::unique_lock lock(m_mutex);
                ++m_idle;
                m_jobArrived.wait(lock, [this] { return m_closing || !m_queue.empty(); });
                --m_idle;
                if (m_closing) {
                    return;
                }
                job = std::move(m_queue.front());
                m_queue.pop_front();
            }
            TResult result = m_work(job.second);
            {
                const std::lock_guard lock(m_mutex);
                // A result is taken only once it is in, so this one's place is
                // still held.
                m_results[job.first - m_taken] = std::move(result);
            }
            m_resultArrived.notify_all();
        }
    }

    const TWork m_work;
    const TPoolWaking m_waking;
    std::mutex m_mutex;
    std::condition_variable m_jobArrived;
    std::condition_variable m_resultArrived;
    std::deque<std::pair<size_t, TJob>> m_queue;  // by submission number
    std::deque<std::optional<TResult>> m_results; // from the earliest not taken on
    size_t m_submitted = 0;
    size_t m_taken = 0;
    size_t m_idle = 0; // workers waiting for a job
    bool m_closing = false;
    std::vector<std::thread> m_workers;
};
