#pragma once

#include <atomic>
#include <cstdint>
#include <span>

// What one call of GeneratePuzzle did, for the benchmark and the command line.
struct TGenerationStats {
    uint32_t fillingsTried = 0;     // calls of FillDigits
    uint32_t fillingsCompleted = 0; // fillings that reached every white cell, each then proved
    double lastProofSeconds = 0;    // FillObviousTest + CountSolutions of the last proof
    double proofSeconds = 0;        // the same, summed over every proof of the call
};

// Makes one puzzle of rows x columns cells (clue row and column included) with
// exactly one solution. On success writes the solved grid row-major into out
// (-1 for black cells, 1 to 9 for the white cells' digits) and returns true.
// budgetSeconds 0 means no time limit. False, with out unchanged, when rows or
// columns is below 2, out holds fewer than rows * columns values, no template
// could be laid out, or the budget ran out. Draws from platform::rand and never
// seeds it. When stop is given and becomes true, the call returns false before
// its next attempt, so that a generation no longer wanted ends soon. A long call
// proves its fillings on a few worker threads while it goes on filling; the
// puzzle, the random sequence afterwards and the diagnostics are the same as
// with every proof on the calling thread.
bool GeneratePuzzle(uint32_t rows, uint32_t columns, uint32_t blackTarget, uint32_t budgetSeconds,
                    std::span<int32_t> out, TGenerationStats* stats = nullptr,
                    const std::atomic<bool>* stop = nullptr);

// The number of black cells to aim at for a grid and a difficulty level 1 to 3;
// 9999 for any other level or a grid of more than 999 cells.
uint32_t BlackTargetFor(uint32_t width, uint32_t height, uint32_t level);

// Whole seconds since 1 January 1970, 00:00 UTC, from the system time; also
// stored in *place when given. When the time cannot be read: what *place holds,
// or 0 without a place.
uint32_t SecondsNow(uint32_t* place = nullptr);
