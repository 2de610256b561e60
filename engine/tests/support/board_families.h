#pragma once

// Boards built to be hard for a search, shared by the tests and the
// benchmarks: random fillings of a layout with the clues of the filling (most
// have several solutions), blocks whose region totals cannot agree, and open
// boards of nine-long runs.
#include "engine/board.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

// A filled layout of rows x columns: the top row and the left column black,
// every other cell black with the given chance or where a run would grow past
// longestRun; the white cells take digits that never repeat within a run (a
// cell left without a free digit turns black).
inline std::vector<int32_t> RandomFilling(std::mt19937& random, uint32_t rows, uint32_t columns,
                                          double blackChance, uint32_t longestRun) {
    std::vector<int32_t> values(rows * columns, CellUnfillable);
    std::bernoulli_distribution black(blackChance);
    for (uint32_t r = 1; r < rows; ++r) {
        for (uint32_t k = 1; k < columns; ++k) {
            if (black(random)) {
                continue;
            }
            uint16_t used = 0;
            uint32_t before = 0;
            for (uint32_t c = k - 1; values[r * columns + c] > 0; --c, ++before) {
                used = static_cast<uint16_t>(used | (1u << values[r * columns + c]));
            }
            uint32_t above = 0;
            for (uint32_t row = r - 1; values[row * columns + k] > 0; --row, ++above) {
                used = static_cast<uint16_t>(used | (1u << values[row * columns + k]));
            }
            if (before >= longestRun || above >= longestRun) {
                continue;
            }
            std::vector<int32_t> free;
            for (int32_t digit = 1; digit <= 9; ++digit) {
                if ((used & (1u << digit)) == 0) {
                    free.push_back(digit);
                }
            }
            if (!free.empty()) {
                values[r * columns + k] = free[random() % free.size()];
            }
        }
    }
    return values;
}

// The filling "random-SIDE/seedSEED" of the benchmarks: side x side, 15 to 30 %
// black by the seed, runs of up to nine.
inline std::vector<int32_t> FamilyFilling(uint32_t side, uint32_t seed) {
    std::mt19937 random(seed * 7919 + side);
    return RandomFilling(random, side, side, 0.15 + 0.05 * (seed % 4), 9);
}

// A side x side block of white cells under a row and beside a column of clues,
// with the sums of the Latin square (row + column) % 9 + 1, rows and columns
// counted from 1, except the first
// row's across sum, one less: the rows' total falls one short of the columns',
// so there is no solution, which a search learns only by trying, for minutes
// from a side of 6. With margin, the block sits in the lower right corner of a
// board that many cells wider and taller, the rest of it a random filling.
inline TBoard MismatchBoard(uint32_t side, uint32_t margin = 0, uint32_t seed = 0) {
    std::mt19937 random(seed);
    const uint32_t size = side + 1 + margin;
    std::vector<int32_t> values = margin == 0 ? std::vector<int32_t>(size * size, CellUnfillable)
                                              : RandomFilling(random, size, size, 0.25, 9);
    const uint32_t first = margin + 1;
    for (uint32_t r = 0; r < size; ++r) {
        for (uint32_t c = 0; c < size; ++c) {
            const bool inBlock = r >= first && c >= first;
            const bool border =
                (r == first - 1 && c >= first - 1) || (c == first - 1 && r >= first - 1);
            if (inBlock) {
                values[r * size + c] = static_cast<int32_t>((r - margin + c - margin) % 9 + 1);
            } else if (border) {
                values[r * size + c] = CellUnfillable;
            }
        }
    }
    TBoard board;
    board.BuildFromTemplate(size, size, values.data());
    --board.AcrossRun(first * size + first)->sum;
    return board;
}

// Runs of nine across and down in every line: white everywhere but a black
// cell every tenth line and column, filled by a permutation of the digits per
// block that the seed picks.
inline TBoard OpenBoard(uint32_t side, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<int32_t> order{1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::shuffle(order.begin(), order.end(), random);
    std::vector<int32_t> values(side * side, CellUnfillable);
    for (uint32_t r = 0; r < side; ++r) {
        for (uint32_t c = 0; c < side; ++c) {
            if (r % 10 != 0 && c % 10 != 0) {
                const uint32_t i = r % 10 - 1;
                const uint32_t k = c % 10 - 1;
                values[r * side + c] = order[(i * 3 + i / 3 + k) % 9];
            }
        }
    }
    TBoard board;
    board.BuildFromTemplate(side, side, values.data());
    return board;
}
