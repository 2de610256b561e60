#pragma once

#include "generator/generate_puzzle.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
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
    void Work();

    TGenerationRequest m_request;
    const uint32_t m_first;
    const uint64_t m_ahead; // calls made at most beyond the ones handed out
    std::atomic<bool> m_stopCalls{false};

    std::mutex m_lock;
    std::condition_variable m_wake;  // a worker may start another call
    std::condition_variable m_ready; // a call is done
    uint64_t m_next = 0;             // the next call to start, counted from first
    uint64_t m_taken = 0;            // calls handed out
    bool m_stop = false;
    std::map<uint64_t, TSeedCall> m_done;
    std::vector<std::thread> m_workers;
};
