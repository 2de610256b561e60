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
