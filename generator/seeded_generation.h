#pragma once

#include "generator/generate_puzzle.h"

#include <cstdint>
#include <span>

// What it took to reach one accepted puzzle from a seed.
struct TSeededGeneration {
    uint32_t calls = 0;          // calls of GeneratePuzzle, the accepted one included
    uint32_t fillingsTried = 0;  // over every call
    uint32_t acceptedSeed = 0;   // the seed of the call that succeeded
    double lastProofSeconds = 0; // FillObviousTest + CountSolutions of the accepted filling
};

// The game's loop with reproducible seeds: seeds platform::srand with seed and
// calls GeneratePuzzle, and while it returns false seeds again with the next
// value (seed + 1, seed + 2, ...) and calls again. On return seed holds the
// value after the last one used, so that a series of puzzles continues from
// it. maxCalls 0 means no limit; when the limit is reached the result is false.
bool GenerateFromSeed(uint32_t rows, uint32_t columns, uint32_t blackTarget, uint32_t budgetSeconds,
                      uint32_t& seed, std::span<int32_t> out, TSeededGeneration* record = nullptr,
                      uint32_t maxCalls = 0);
