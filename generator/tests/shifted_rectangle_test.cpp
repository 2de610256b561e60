// The quick test for a second solution that rejects most fillings before their
// proof: small grids whose answer is known, and on generated fillings it never
// calls a filling not unique that the full search counts as unique.
#include "engine/board.h"
#include "engine/combinations.h"
#include "engine/solver.h"
#include "generator/filled_template.h"
#include "generator/shifted_rectangle.h"
#include "generator/template.h"
#include "generator/tests/captured_output.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int32_t B = -1;

struct TGridCase {
    const char* name;
    uint32_t rows;
    uint32_t columns;
    std::vector<int32_t> filling;
    bool shifted;
    bool hexagon = false;
};

TEST(ShiftedRectangle, FindsTheMoveOnlyWhereItKeepsEveryRunValid) {
    const std::vector<TGridCase> cases = {
        // 5 1 / 2 6 becomes 4 2 / 3 5 with the same sums.
        {"movable block", 3, 3, {B, B, B, B, 5, 1, B, 2, 6}, true},
        // 1 2 / 3 4: the only shift that keeps 1 to 9 puts 2 twice in a column.
        {"sums of one combination", 3, 3, {B, B, B, B, 1, 2, B, 3, 4}, false},
        // A black cell splits the lower row: its two corners share no run.
        {"corners apart", 3, 4, {B, B, B, B, B, 5, B, 1, B, 2, B, 6}, false},
        {"unfinished filling", 3, 3, {B, B, B, B, 5, 1, B, 2, 0}, false},
        {"too short a filling", 3, 3, {B, B, B, B, 5, 1}, false},
        // No rectangle moves, but the six cells 1 8 / 3 . 8 / . 9 5 do (x = 1):
        // 2 7 . / . 8 7 / . 8 6 by rows, every run keeping its sum.
        {"only a hexagon moves",
         4,
         4,
         {B, B, B, B, B, 1, 8, 9, B, 3, 7, 8, B, 2, 9, 5},
         false,
         true},
        {"nothing moves", 4, 4, {B, B, B, B, B, 6, 2, 4, B, 9, 4, 7, B, 7, 1, 6}, false, false},
        {"unfinished 3 x 3", 4, 4, {B, B, B, B, B, 1, 8, 9, B, 3, 7, 8, B, 2, 9, 0}, false, false},
    };
    for (const TGridCase& grid : cases) {
        EXPECT_EQ(HasShiftedRectangle(grid.rows, grid.columns, grid.filling), grid.shifted)
            << grid.name;
        EXPECT_EQ(HasShiftedHexagon(grid.rows, grid.columns, grid.filling), grid.hexagon)
            << grid.name;
        EXPECT_EQ(HasShortShiftCycle(grid.rows, grid.columns, grid.filling),
                  grid.shifted || grid.hexagon)
            << grid.name;
    }
}

// Where a rectangle or a hexagon is found, the clues have more than one solution.
TEST(ShiftedRectangle, AgreesWithTheFullSearchOnGeneratedFillings) {
    BuildCombinationTables();
    uint32_t found = 0;
    uint32_t hexagonsOnly = 0;
    uint32_t fillings = 0;
    for (const auto& [size, blackTarget] : {std::pair{7u, 8u}, {9u, 15u}}) {
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            CapturedOutput output;
            TRandom random(seed);
            TTemplate layout;
            ASSERT_TRUE(layout.Generate(size, size, blackTarget, random));
            TFilledTemplate filled(layout);
            for (int attempt = 0; attempt < 15; ++attempt) {
                if (!filled.FillDigits(random)) {
                    continue;
                }
                ++fillings;
                const bool rectangle = HasShiftedRectangle(size, size, filled.values);
                const bool hexagon = HasShiftedHexagon(size, size, filled.values);
                if (!rectangle && !hexagon) {
                    continue;
                }
                ++found;
                hexagonsOnly += rectangle ? 0 : 1;
                TBoard board;
                board.BuildFromTemplate(size, size, filled.values.data());
                uint32_t count = 0;
                TBoard unused;
                CountSolutions(board, 0, count, false, unused);
                EXPECT_GE(count, 2u)
                    << size << " x " << size << " seed " << seed << " filling " << attempt;
            }
        }
    }
    // The test means something only if it meets both kinds of filling.
    EXPECT_GT(found, 0u);
    EXPECT_GT(hexagonsOnly, 0u);
    EXPECT_LT(found, fillings);
}

} // namespace
