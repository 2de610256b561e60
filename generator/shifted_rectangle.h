#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Whether the filling's clues plainly allow a second filling: four white cells
// at the corners of a rectangle, each side's two corners in one run, whose
// digits can move by +x, -x, +x, -x around the rectangle with every digit
// staying within 1 to 9 and every run keeping distinct digits. No sum changes,
// so the moved digits solve the same clues: the filling is not unique. False
// says nothing. filling holds rows * columns values, -1 for black cells.
bool HasShiftedRectangle(uint32_t rows, uint32_t columns, const std::vector<int32_t>& filling);

// The same for six white cells in a closed cycle through three across and three
// down runs, two cells of the cycle in each: alternately moved by +x and -x, they
// keep every sum, and where every digit stays within 1 to 9 and no run repeats a
// digit, the filling is not unique.
bool HasShiftedHexagon(uint32_t rows, uint32_t columns, const std::vector<int32_t>& filling);

// Either of the two, checked on one index of the filling's runs.
bool HasShortShiftCycle(uint32_t rows, uint32_t columns, const std::vector<int32_t>& filling);
