/*
 * Runs generator calls on worker threads ahead of need and hands them out in seed order. The
 * constructor queues two seeds per thread, 8 for 4 threads, and Take submits a new seed for each
 * call it removes, so the lead stays constant.
 */
#include "tools/cli/seed_calls.h"

#include "generator/seeded_generation.h"
#include "platform/diagnostics.h"

#include <sstream>
#include <utility>

CSeedCalls::CSeedCalls(const TGenerationRequest& request, uint32_t first, uint32_t threads)
    : m_request(request), m_nextSeed(first),
      m_calls(
          threads, [this](uint32_t& seed) { return Call(seed); }, TPoolWaking::EveryJob) {
    // Set before the first Submit, because the workers read m_request as soon as they have a seed.
    m_request.stop = &m_stopCalls;
    // Calls are made at most this far beyond the ones handed out.
    for (uint64_t ahead = 0; ahead < 2 * static_cast<uint64_t>(threads); ++ahead) {
        m_calls.Submit(m_nextSeed++);
    }
}

CSeedCalls::~CSeedCalls() {
    m_calls.Close();
    // Members are destroyed after this body, so the flag is already set when m_calls goes.
    m_stopCalls = true;
}

TSeedCall CSeedCalls::Take() {
    TSeedCall call = std::move(*m_calls.TakeEarliest(true));
    m_calls.Submit(m_nextSeed++);
    return call;
}

TSeedCall CSeedCalls::Call(uint32_t seed) const {
    TSeedCall call;
    call.solved.resize(static_cast<size_t>(m_request.rows) * m_request.columns);
    std::ostringstream text;
    {
        // The redirect lasts for this block, so it has ended before text is read.
        const platform::DiagnosticsRedirect redirect(text);
        call.result = GenerateFromSeed(m_request, seed, call.solved, nullptr, 1);
    }
    call.diagnostics = text.str();
    return call;
}
