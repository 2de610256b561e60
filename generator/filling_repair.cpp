/*
 * Changes one digit of a filling, picked from a list of differing cells, to one that neither run
 * through that cell holds, so the change adds no repeat. The random generator can be seeded from a
 * filling's values, which makes the draws repeatable for equal fillings.
 */
#include "generator/filling_repair.h"

namespace {

// The digits standing in the runs through the cell, its own included.
uint32_t DigitsBeside(uint32_t rows, uint32_t columns, const std::vector<int32_t>& filling,
                      uint32_t cell) {
    // The cell must hold a digit, since black's -1 is no valid shift; counting its own digit
    // forces a real change.
    uint32_t digits = 1u << filling[cell];
    const uint32_t r = cell / columns;
    const uint32_t k = cell % columns;
    // Testing before decrementing stops the unsigned index at column 0 without wrapping.
    for (uint32_t j = k; j-- > 0 && filling[r * columns + j] > 0;) {
        digits |= 1u << filling[r * columns + j];
    }
    for (uint32_t j = k + 1; j < columns && filling[r * columns + j] > 0; ++j) {
        digits |= 1u << filling[r * columns + j];
    }
    for (uint32_t j = r; j-- > 0 && filling[j * columns + k] > 0;) {
        digits |= 1u << filling[j * columns + k];
    }
    for (uint32_t j = r + 1; j < rows && filling[j * columns + k] > 0; ++j) {
        digits |= 1u << filling[j * columns + k];
    }
    return digits;
}

} // namespace

TRandom RepairRandomOf(std::span<const int32_t> filling) {
    // FNV-1a over whole values, so their order matters; overflow wraps harmlessly.
    uint32_t hash = 2166136261u;
    for (const int32_t value : filling) {
        hash = (hash ^ static_cast<uint32_t>(value)) * 16777619u;
    }
    return TRandom(hash);
}

bool RepairFilling(uint32_t rows, uint32_t columns, std::vector<int32_t>& filling,
                   std::span<const uint32_t> differing, TRandom& random) {
    if (differing.empty()) {
        return false;
    }
    // From a random differing cell on, the first that can take another digit.
    const auto start = RandomBelow(random, static_cast<uint32_t>(differing.size()));
    for (size_t step = 0; step < differing.size(); ++step) {
        // With five cells and start 3, the order is 3, 4, 0, 1, 2.
        const uint32_t cell = differing[(start + step) % differing.size()];
        const uint32_t taken = DigitsBeside(rows, columns, filling, cell);
        uint32_t free[9];
        uint32_t count = 0;
        for (uint32_t digit = 1; digit <= 9; ++digit) {
            if ((taken & (1u << digit)) == 0) {
                free[count++] = digit;
            }
        }
        if (count != 0) {
            filling[cell] = static_cast<int32_t>(free[RandomBelow(random, count)]);
            return true;
        }
    }
    // Nine digits surround every listed cell: the filling is unchanged, though random has
    // advanced.
    return false;
}
