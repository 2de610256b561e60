#pragma once

#include "generator/generate_puzzle.h"

#include <cstdint>
#include <string>

// Why the level does not go with the choice between the levels by black cells
// (1 to 3) and the levels by technique (1 to 4, --graded), or why the levels
// by technique cannot do without their work limits; empty when all is well.
std::string LevelChoiceProblem(bool graded, uint32_t level, bool workLimits = true);

// The request for a series of puzzles of the size: by technique when graded,
// otherwise SeriesRequest's by black cells.
TGenerationRequest LevelRequest(bool graded, uint32_t size, uint32_t level, uint32_t budgetSeconds,
                                bool workLimits = true);
