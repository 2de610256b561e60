/*
 * Keeps a list of watched calls and one thread that scans it. A call enters the list in its
 * constructor and leaves it in its destructor; in between the thread may raise its flags. One
 * mutex guards the list and the closing flag, and the thread gives it up only while waiting, so no
 * call can vanish during a scan.
 */
#include "generator/call_watch.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {
// How often the callers' flags are looked at: a stop lands within this.
constexpr std::chrono::milliseconds CallerPoll{4};
} // namespace

class TCallWatcher {
public:
    TCallWatcher() : m_thread([this] { Run(); }) {}
    ~TCallWatcher() {
        {
            // Set under the lock, or the notification could fall between the thread's check and
            // its wait, and the join would never end.
            const std::lock_guard lock(m_mutex);
            m_closing = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    TCallWatcher(const TCallWatcher&) = delete;
    TCallWatcher& operator=(const TCallWatcher&) = delete;

    static TCallWatcher& Instance() {
        static TCallWatcher watcher;
        return watcher;
    }

    void Add(TCallWatch* call) {
        {
            const std::lock_guard lock(m_mutex);
            m_calls.push_back(call);
        }
        m_changed.notify_all();
    }

    // Once this returns the watcher no longer looks at the call.
    void Remove(TCallWatch* call) {
        const std::lock_guard lock(m_mutex);
        // The call must be on the list, since erasing the end iterator is undefined; m_watched
        // sees to that.
        m_calls.erase(std::find(m_calls.begin(), m_calls.end(), call));
    }

private:
    void Run() {
        std::unique_lock lock(m_mutex);
        while (!m_closing) {
            if (m_calls.empty()) {
                m_changed.wait(lock);
                continue;
            }
            const auto now = std::chrono::steady_clock::now();
            auto wake = std::chrono::steady_clock::time_point::max();
            for (TCallWatch* call : m_calls) {
                if (call->Raised()) {
                    continue;
                }
                // The caller's stop is tested first, so if both causes are found in one scan,
                // OutOfTime stays false.
                if (call->m_callerStop != nullptr && call->m_callerStop->load()) {
                    call->m_flag = true;
                } else if (call->m_hasDeadline && now >= call->m_deadline) {
                    call->m_outOfTime = true;
                    call->m_flag = true;
                } else {
                    if (call->m_callerStop != nullptr) {
                        // A caller's flag sends no notification, so it has to be polled; a call
                        // with only a deadline lets the thread sleep until then.
                        wake = std::min(wake, now + CallerPoll);
                    }
                    if (call->m_hasDeadline) {
                        wake = std::min(wake, call->m_deadline);
                    }
                }
            }
            if (wake == std::chrono::steady_clock::time_point::max()) {
                m_changed.wait(lock);
            } else {
                m_changed.wait_until(lock, wake);
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<TCallWatch*> m_calls;
    bool m_closing = false;
    // Declared last, so that the members Run uses exist before the thread starts.
    std::thread m_thread;
};

TCallWatch::TCallWatch(const std::atomic<bool>* callerStop, uint32_t budgetSeconds)
    : m_callerStop(callerStop), m_hasDeadline(budgetSeconds != 0),
      m_deadline(std::chrono::steady_clock::now() + std::chrono::seconds(budgetSeconds)),
      m_watched(callerStop != nullptr || budgetSeconds != 0) {
    if (m_watched) {
        TCallWatcher::Instance().Add(this);
    }
}

TCallWatch::~TCallWatch() {
    if (m_watched) {
        TCallWatcher::Instance().Remove(this);
    }
}
