/*
 * Produces a run of distinct puzzles of one size by calling the generator with consecutive seeds.
 * SeriesRequest turns a size and level into the request a series is built from, and Next moves one
 * seed counter forward until a grid turns up that is not yet in the set of made ones. The calls
 * come from CSeedCalls when there are several threads and from GenerateFromSeed otherwise, and
 * both paths share that counter and the solved grid. When Next has returned nullptr, SeriesEndText
 * puts the recorded ending into words.
 */
#include "tools/cli/puzzle_series.h"

#include "generator/generate_puzzle.h"
#include "generator/seeded_generation.h"

std::string CountBeyondSize(uint32_t size, uint32_t count) {
    constexpr uint32_t PuzzlesOfSize3 = 580;
    // A count of 580 still passes and 581 gives the message.
    if (size == 3 && count > PuzzlesOfSize3) {
        return "size 3 has only " + std::to_string(PuzzlesOfSize3) + " different puzzles";
    }
    return {};
}

TGenerationRequest SeriesRequest(uint32_t size, uint32_t level, uint32_t budgetSeconds,
                                 bool workLimits) {
    TGenerationRequest request;
    request.rows = size;
    request.columns = size;
    request.blackTarget = BlackTargetFor(size, size, level);
    request.budgetSeconds = budgetSeconds;
    if (workLimits) {
        request.work = DefaultWorkLimits(size, size);
    }
    return request;
}

CPuzzleSeries::CPuzzleSeries(const TGenerationRequest& request, uint32_t seed, uint32_t threads)
    : m_request(request), m_seed(seed),
      m_solved(static_cast<size_t>(request.rows) * request.columns) {
    // With one thread m_ahead stays null, and Next runs the generator on the calling thread.
    if (threads > 1) {
        m_ahead = std::make_unique<CSeedCalls>(request, seed, threads);
    }
}

CPuzzleSeries::CPuzzleSeries(uint32_t size, uint32_t level, uint32_t budgetSeconds, uint32_t seed,
                             uint32_t threads)
    : CPuzzleSeries(SeriesRequest(size, level, budgetSeconds), seed, threads) {}

const std::vector<int32_t>* CPuzzleSeries::Next() {
    // The ending is final: later calls return here without trying further seeds.
    if (m_ending != TGenerationResult::Generated) {
        return nullptr;
    }
    // The unsigned difference from this start counts the seeds used in this call even across the
    // wrap: from 4294967295, two seeds later m_seed is 1 and the difference is 2.
    const uint32_t first = m_seed;
    // The seed counts on by one for every call, wrapping at 2^32.
    while (m_seed - first < MaxFruitlessSeeds) {
        TGenerationResult result = TGenerationResult::Refused;
        if (m_ahead) {
            // The seeds are taken one by one, as GenerateFromSeed takes them.
            TSeedCall call = m_ahead->Take();
            ++m_seed;
            platform::DiagnosticsErr() << call.diagnostics;
            result = call.result;
            if (result == TGenerationResult::Generated) {
                m_solved = std::move(call.solved);
            }
        } else {
            // The last argument is what remains of the allowance, 19995 after five fruitless
            // seeds, so both paths give up at the same count.
            result = GenerateFromSeed(m_request, m_seed, m_solved, nullptr,
                                      MaxFruitlessSeeds - (m_seed - first));
        }
        if (result == TGenerationResult::OutOfTime || result == TGenerationResult::Stopped) {
            m_ending = result;
            return nullptr;
        }
        // The set keeps its own copy, and a grid it already holds makes second false, so the loop
        // goes on. The returned pointer is to m_solved, which a later Next overwrites.
        if (result == TGenerationResult::Generated && m_made.insert(m_solved).second) {
            return &m_solved;
        }
    }
    m_ending = TGenerationResult::WorkLimitReached;
    return nullptr;
}

std::string SeriesEndText(const CPuzzleSeries& series, uint32_t size, uint32_t made) {
    if (series.Ending() == TGenerationResult::OutOfTime) {
        return "the generator call for seed " + std::to_string(series.FailedSeed()) +
               " ran out of its time budget before it reached its work limits; " +
               std::to_string(made) +
               " puzzles were made (a longer --budget, or 0, makes the seed's puzzle)";
    }
    return "no new puzzle of size " + std::to_string(size) + " came from " +
           std::to_string(CPuzzleSeries::MaxFruitlessSeeds) +
           " seeds in a row; the size ran out after " + std::to_string(made) + " puzzles";
}
