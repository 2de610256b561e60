#pragma once

#include "generator/generate_puzzle.h"

#include <cstdint>
#include <span>

// What it took to reach one accepted puzzle from a seed.
struct TSeededGeneration {
    uint32_t calls = 0;          // calls of GeneratePuzzle, the accepted one included
    uint32_t fillingsTried = 0;  // over every call
    uint32_t acceptedSeed = 0;   // the seed of the call that succeeded
    uint32_t workLimited = 0;    // calls that ended at a work limit
    double lastProofSeconds = 0; // the proof of the accepted filling
    double proofSeconds = 0;     // every proof of every call
    TGenerationStats accepted;   // the accepted call's own account
};

// A seed's puzzle, the same on every machine and on any thread: calls
// GeneratePuzzle with the request and a TRandom of seed, and while a call ends
// at a work limit, or gives no layout, calls again with the next value
// (seed + 1, seed + 2, ...). A call that runs out of time or is stopped
// ends the loop with that result, so that no puzzle depends on the speed of
// the machine. On return seed holds the value after the last one used, so that
// a series of puzzles continues from it. maxCalls 0 means no limit; when the
// limit is reached the result is WorkLimitReached.
TGenerationResult GenerateFromSeed(const TGenerationRequest& request, uint32_t& seed,
                                   std::span<int32_t> out, TSeededGeneration* record = nullptr,
                                   uint32_t maxCalls = 0);

// The first form of the loop with reproducible seeds: every false
// result of GeneratePuzzle, running out of time included, moves on to the next
// seed. True when a puzzle was made within maxCalls calls (0: no limit).
bool GenerateFromSeed(uint32_t rows, uint32_t columns, uint32_t blackTarget, uint32_t budgetSeconds,
                      uint32_t& seed, std::span<int32_t> out, TSeededGeneration* record = nullptr,
                      uint32_t maxCalls = 0);
