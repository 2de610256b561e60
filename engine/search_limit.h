#pragma once

#include <atomic>
#include <cstdint>

// Ends a long search early, from another thread or after a fixed amount of work.
struct TSearchLimit {
    const std::atomic<bool>* stop = nullptr; // checked often enough that a stop lands within 10 ms
    uint64_t nodeLimit = 0; // 0: no limit; otherwise the search gives up after this many nodes
};

// True when the limit says to stop after nodes nodes of work.
inline bool LimitReached(const TSearchLimit& limit, uint64_t nodes) {
    return (limit.nodeLimit != 0 && nodes >= limit.nodeLimit) ||
           (limit.stop != nullptr && limit.stop->load(std::memory_order_relaxed));
}
