#pragma once

#include "generator/generate_puzzle.h"
#include "generator/ordered_pool.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// One call of the generator with one seed, as GenerateFromSeed makes it.
struct TSeedCall {
    TGenerationResult result = TGenerationResult::Refused;
    std::vector<int32_t> solved; // row by row, -1 for a black cell, else its digit
    std::string diagnostics;     // what the call wrote to both diagnostics streams
};

// Calls of the generator for the seeds first, first + 1, ... (wrapping around
// after 4294967295), made ahead on worker threads and handed out in seed order.
// Each call runs on one thread with its own random sequence, so its result is
// the one a single thread would get.
class CSeedCalls {
public:
    // request's rows and columns give the size; its stop is replaced by the
    // calls' own, which the destructor sets.
    CSeedCalls(const TGenerationRequest& request, uint32_t first, uint32_t threads);
    // Stops the calls under way at once; the ones not handed out are dropped.
    ~CSeedCalls();
    CSeedCalls(const CSeedCalls&) = delete;
    CSeedCalls& operator=(const CSeedCalls&) = delete;

    // The call of the next seed, waiting for it when it is not made yet.
    TSeedCall Take();

private:
    TSeedCall Call(uint32_t seed) const;

    TGenerationRequest m_request;
    uint32_t m_nextSeed; // the seed of the next call to hand to the workers
    std::atomic<bool> m_stopCalls{false};
    TOrderedPool<uint32_t, TSeedCall> m_calls; // last: its workers use the fields above
};
