#include "tools/cli/puzzle_series.h"

#include "generator/generate_puzzle.h"
#include "generator/seeded_generation.h"

CPuzzleSeries::CPuzzleSeries(uint32_t size, uint32_t level, uint32_t budgetSeconds, uint32_t seed)
    : m_size(size), m_target(BlackTargetFor(size, size, level)), m_budget(budgetSeconds),
      m_seed(seed), m_solved(static_cast<size_t>(size) * size) {}

const std::vector<int32_t>& CPuzzleSeries::Next() {
    do {
        GenerateFromSeed(m_size, m_size, m_target, m_budget, m_seed, m_solved);
    } while (!m_made.insert(m_solved).second);
    return m_solved;
}
