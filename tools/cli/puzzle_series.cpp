#include "tools/cli/puzzle_series.h"

#include "generator/generate_puzzle.h"
#include "generator/seeded_generation.h"

std::string CountBeyondSize(uint32_t size, uint32_t count) {
    constexpr uint32_t PuzzlesOfSize3 = 580;
    if (size == 3 && count > PuzzlesOfSize3) {
        return "size 3 has only " + std::to_string(PuzzlesOfSize3) + " different puzzles";
    }
    return {};
}

CPuzzleSeries::CPuzzleSeries(uint32_t size, uint32_t level, uint32_t budgetSeconds, uint32_t seed,
                             uint32_t threads)
    : m_size(size), m_target(BlackTargetFor(size, size, level)), m_budget(budgetSeconds),
      m_seed(seed), m_solved(static_cast<size_t>(size) * size) {
    if (threads > 1) {
        m_ahead = std::make_unique<CSeedCalls>(size, m_target, budgetSeconds, seed, threads);
    }
}

const std::vector<int32_t>* CPuzzleSeries::Next() {
    const uint32_t first = m_seed;
    if (m_ahead) {
        // The seeds are taken one by one, as GenerateFromSeed takes them.
        while (m_seed - first < MaxFruitlessSeeds) {
            TSeedCall call = m_ahead->Take();
            ++m_seed;
            platform::DiagnosticsErr() << call.diagnostics;
            if (call.accepted && m_made.insert(call.solved).second) {
                m_solved = std::move(call.solved);
                return &m_solved;
            }
        }
        return nullptr;
    }
    do {
        // The seed counts on by one for every call, wrapping at 2^32.
        if (m_seed - first >= MaxFruitlessSeeds) {
            return nullptr;
        }
        if (!GenerateFromSeed(m_size, m_size, m_target, m_budget, m_seed, m_solved, nullptr,
                              MaxFruitlessSeeds - (m_seed - first))) {
            return nullptr;
        }
    } while (!m_made.insert(m_solved).second);
    return &m_solved;
}
