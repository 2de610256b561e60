#pragma once

#include "generator/random.h"

#include <cstdint>
#include <span>
#include <vector>

// A random sequence for the repairs of one filling, drawn from its digits
// alone, so that repairing a filling gives the same result on any thread and
// in any order.
TRandom RepairRandomOf(std::span<const int32_t> filling);

// Changes the digit of one of the differing cells (cells where a second
// solution of the filling's clues differs from it) to a digit that neither of
// its runs holds, so that the clues re-derived from the filling no longer
// allow that second solution as it was. False when no differing cell can take
// another digit; the filling is then as it was.
bool RepairFilling(uint32_t rows, uint32_t columns, std::vector<int32_t>& filling,
                   std::span<const uint32_t> differing, TRandom& random);
