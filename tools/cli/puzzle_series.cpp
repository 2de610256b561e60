#include "tools/cli/puzzle_series.h"

#include "generator/generate_puzzle.h"
#include "generator/seeded_generation.h"

CPuzzleSeries::CPuzzleSeries(uint32_t size, uint32_t level, uint32_t budgetSeconds, uint32_t seed,
                             uint32_t threads)
    : m_size(size), m_target(BlackTargetFor(size, size, level)), m_budget(budgetSeconds),
      m_seed(seed), m_solved(static_cast<size_t>(size) * size) {
    if (threads > 1) {
        m_ahead = std::make_unique<CSeedCalls>(size, m_target, budgetSeconds, seed, threads);
    }
}

const std::vector<int32_t>& CPuzzleSeries::Next() {
    if (m_ahead) {
        // The seeds are taken one by one, as GenerateFromSeed takes them.
        for (;;) {
            TSeedCall call = m_ahead->Take();
            ++m_seed;
            platform::DiagnosticsErr() << call.diagnostics;
            if (call.accepted && m_made.insert(call.solved).second) {
                m_solved = std::move(call.solved);
                return m_solved;
            }
        }
    }
    do {
        GenerateFromSeed(m_size, m_size, m_target, m_budget, m_seed, m_solved);
    } while (!m_made.insert(m_solved).second);
    return m_solved;
}
