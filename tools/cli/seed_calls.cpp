#include "tools/cli/seed_calls.h"

#include "generator/seeded_generation.h"
#include "platform/diagnostics.h"

#include <sstream>

CSeedCalls::CSeedCalls(uint32_t size, uint32_t blackTarget, uint32_t budgetSeconds, uint32_t first,
                       uint32_t threads)
    : m_size(size), m_target(blackTarget), m_budget(budgetSeconds), m_first(first),
      m_ahead(2 * static_cast<uint64_t>(threads)) {
    for (uint32_t k = 0; k < threads; ++k) {
        m_workers.emplace_back(&CSeedCalls::Work, this);
    }
}

CSeedCalls::~CSeedCalls() {
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_stop = true;
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers) {
        worker.join();
    }
}

TSeedCall CSeedCalls::Take() {
    std::unique_lock<std::mutex> lock(m_lock);
    m_ready.wait(lock, [this] { return m_done.contains(m_taken); });
    TSeedCall call = std::move(m_done.extract(m_taken).mapped());
    ++m_taken;
    lock.unlock();
    m_wake.notify_all();
    return call;
}

void CSeedCalls::Work() {
    for (;;) {
        uint64_t index = 0;
        {
            std::unique_lock<std::mutex> lock(m_lock);
            m_wake.wait(lock, [this] { return m_stop || m_next < m_taken + m_ahead; });
            if (m_stop) {
                return;
            }
            index = m_next++;
        }
        TSeedCall call;
        call.solved.resize(static_cast<size_t>(m_size) * m_size);
        std::ostringstream text;
        {
            const platform::DiagnosticsRedirect redirect(text);
            uint32_t seed = m_first + static_cast<uint32_t>(index);
            call.accepted =
                GenerateFromSeed(m_size, m_size, m_target, m_budget, seed, call.solved, nullptr, 1);
        }
        call.diagnostics = text.str();
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            m_done.emplace(index, std::move(call));
        }
        m_ready.notify_all();
    }
}
