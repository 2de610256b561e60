#pragma once

#include "engine/digit_set.h"

#include <array>
#include <cstdint>
#include <vector>

class TBoard;

// One set of distinct digits, laid out like TRun so that a run can be compared
// with an entry field by field.
struct TCombination {
    uint32_t length = 0;
    uint32_t sum = 0;
    TDigitSet digits;
};

inline constexpr uint32_t MaxRunSum = 45;

// All 512 subsets of the digits 1 to 9 in 46 lists by sum; within a list in
// increasing order of the digit set read as a number. Filled by
// BuildCombinationTables and never changed afterwards.
extern std::array<std::vector<TCombination>, MaxRunSum + 1> CombinationsBySum;

// Fills CombinationsBySum on its first call; later calls do nothing.
void BuildCombinationTables();

// The digits that may still go into a run of this sum and length that already
// holds the placed digits. Empty for a sum above 45.
TDigitSet RunCandidates(uint32_t sum, uint32_t length, TDigitSet placed);
