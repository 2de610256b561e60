#include "tools/cli/seed_calls.h"

#include "generator/seeded_generation.h"
#include "platform/diagnostics.h"

#include <sstream>

CSeedCalls::CSeedCalls(const TGenerationRequest& request, uint32_t first, uint32_t threads)
    : m_request(request), m_first(first), m_ahead(2 * static_cast<uint64_t>(threads)) {
    m_request.stop = &m_stopCalls;
    for (uint32_t k = 0; k < threads; ++k) {
        m_workers.emplace_back(&CSeedCalls::Work, this);
    }
}

CSeedCalls::~CSeedCalls() {
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_stop = true;
    }
    m_stopCalls = true;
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
        call.solved.resize(static_cast<size_t>(m_request.rows) * m_request.columns);
        std::ostringstream text;
        {
            const platform::DiagnosticsRedirect redirect(text);
            uint32_t seed = m_first + static_cast<uint32_t>(index);
            call.result = GenerateFromSeed(m_request, seed, call.solved, nullptr, 1);
        }
        call.diagnostics = text.str();
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            m_done.emplace(index, std::move(call));
        }
        m_ready.notify_all();
    }
}
