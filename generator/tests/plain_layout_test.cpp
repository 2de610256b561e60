/*
 * Runs the same layout attempt twice for each grid and seed, first through TTemplate::GenerateOnce
 * with a TRandom, then through TPlainLayout on platform::rand, and compares what they leave
 * behind. The plain attempt blackens row 0 and column 0, adds blacks to row 1 and column 1, breaks
 * up long runs, rejects a layout with an island and then fills towards the target. Blacks go in
 * pairs, (r, k) with (R - r, W - k), and blackCount moves with them. The order and number of draws
 * are compared too, so moving a draw past a test changes the outcome.
 */
#include "generator/template.h"
#include "generator/tests/captured_output.h"
#include "generator/tests/platform_draws.h"
#include "platform/diagnostics.h"
#include "platform/random.h"

#include <gtest/gtest.h>
#include <ostream>

// One layout attempt written the plain way, step after step, on a template's
// fields and with its tests of single cells and lines, drawing from the
// platform's sequence. GenerateOnce, drawing from a TRandom of the same seed,
// must lay out the same cells, print the same text and take the same draws.
namespace {

struct TPlainLayout {
    TTemplate& t;

    // Writes the cell only. The callers keep blackCount, because the blacks of row 0 and column 0
    // are not counted and a value of 0 takes a black back.
    void Black(uint32_t r, uint32_t k, int32_t value) { t.cells[r * t.columns + k] = value; }
    bool White(uint32_t r, uint32_t k) const { return t.Cell(r, k) == 0; }
    // True only for the centre of a grid with an even number of rows and of columns: (3, 3) in 6 x
    // 6, no cell in 7 x 7. Such a cell must be counted once, not as a pair.
    bool OwnPartner(uint32_t r, uint32_t k) const { return t.rows - r == r && t.columns - k == k; }
    // Returns false so that callers can return its result directly. The dump shows the cells as
    // they stand at the failure, so the compared text also covers the blacks placed so far.
    bool Fail(const std::string& message, bool endMarker) {
        platform::DiagnosticsErr() << message << std::endl;
        t.DumpTemplate();
        if (endMarker) {
            platform::DiagnosticsOut() << "[End error dump]" << std::endl;
        }
        return false;
    }

    bool GenerateOnce(uint32_t R, uint32_t W, uint32_t target) {
        t.rows = R;
        t.columns = W;
        t.cellCount = R * W;
        t.blackCount = 0;
        t.cells.assign(R * W, 0);
        for (uint32_t k = 0; k < W; ++k) {
            Black(0, k, -1);
        }
        for (uint32_t r = 0; r < R; ++r) {
            Black(r, 0, -1);
        }
        int32_t qR = 0;
        int32_t qC = 0;
        // For R = 13, R / 5 is 2, so a draw of 0 or 1 gives 3 or 4 blacks to try for; for R = 20
        // it is 5 to 8. Smaller grids take no draw at all here.
        if (R >= 13) {
            qR = static_cast<int32_t>(PlatformRandomBelow(R / 5) + R / 5 + 1);
        }
        if (W >= 13) {
            qC = static_cast<int32_t>(PlatformRandomBelow(W / 5) + W / 5 + 1);
        }
        for (int32_t i = 0; i < qR; ++i) {
            // A black in a run of two would leave one cell alone, so without a run of three the
            // phase ends before it draws.
            if (t.LongestRunInRow(1) < 3) {
                break;
            }
            uint32_t failed = 0;
            uint32_t k = PlatformRandomBelow(W - 1) + 1;
            while (!White(1, k) || t.CreatesShortRun(1, k)) {
                // The limit is tested before the count goes up: the first draw and 101 more may
                // miss, and the 102nd miss ends the attempt.
                if (failed > 100) {
                    return Fail("Internal error: Too many retries trying to add black to row=1 "
                                "during template generation.",
                                true);
                }
                ++failed;
                k = PlatformRandomBelow(W - 1) + 1;
            }
            Black(1, k, -1);
            ++t.blackCount;
            if (OwnPartner(1, k)) {
                continue;
            }
            // Written without a test of its own: the blacks so far are mirrored pairs, so the
            // surroundings of this cell mirror those of (1, k).
            Black(R - 1, W - k, -1);
            ++t.blackCount;
            // With k = W - 1 the mirrored black lands in column 1, which then needs one fewer. In
            // a 14 x 10 grid qC starts at 0 and can drop below it; being signed, it just skips the
            // next loop.
            if (W - k == 1) {
                --qC;
            }
        }
        for (int32_t i = 0; i < qC; ++i) {
            if (t.LongestRunInColumn(1) < 3) {
                break;
            }
            uint32_t failed = 0;
            uint32_t r = PlatformRandomBelow(R - 1) + 1;
            while (!White(r, 1) || t.CreatesShortRun(r, 1)) {
                if (failed > 100) {
                    return Fail("Internal error: Too many retries trying to add black to col=1 "
                                "during template generation.",
                                true);
                }
                ++failed;
                r = PlatformRandomBelow(R - 1) + 1;
            }
            Black(r, 1, -1);
            ++t.blackCount;
            if (OwnPartner(r, 1)) {
                continue;
            }
            Black(R - r, W - 1, -1);
            ++t.blackCount;
        }
        // Printed only after both edge phases, so a failure in those dumps its template without
        // the two empty lines.
        platform::DiagnosticsOut() << std::endl << std::endl;
        if (W >= 10) {
            // Half the rows are enough because BreakUp also blackens the mirrored cell: with R =
            // 12, breaking row 5 breaks row 7, and row 6 mirrors itself.
            for (uint32_t r = 1; r <= R / 2; ++r) {
                if (!BreakUp(r, true)) {
                    return false;
                }
            }
        }
        if (R >= 10) {
            for (uint32_t k = 1; k <= W / 2; ++k) {
                if (!BreakUp(k, false)) {
                    return false;
                }
            }
        }
        // The fill phase takes back whatever cuts the layout apart, which makes sense only from a
        // connected start.
        if (t.HasIsland()) {
            return Fail("Debug: Found island so returning false", false);
        }
        while (t.blackCount < target) {
            bool success = false;
            // A hundred tries without a placement end the phase but not the attempt, which still
            // returns true. The target is therefore no promise: 7 x 7 cannot hold 99 blacks.
            for (int attempt = 0; attempt < 100 && !success; ++attempt) {
                const uint32_t r = PlatformRandomBelow(R - 1) + 1;
                const uint32_t k = PlatformRandomBelow(W - 1) + 1;
                if (!White(r, k) || t.CreatesShortRun(r, k)) {
                    continue;
                }
                Black(r, k, -1);
                ++t.blackCount;
                if (t.HasIsland()) {
                    Black(r, k, 0);
                    --t.blackCount;
                    continue;
                }
                if (OwnPartner(r, k)) {
                    success = true;
                    continue;
                }
                // Tested with (r, k) already black, so a partner too close is noticed: in 10 x 10,
                // (5, 4) mirrors to (5, 6) and would leave (5, 5) alone.
                if (t.CreatesShortRun(R - r, W - k)) {
                    Black(r, k, 0);
                    --t.blackCount;
                    continue;
                }
                Black(R - r, W - k, -1);
                ++t.blackCount;
                if (t.HasIsland()) {
                    Black(r, k, 0);
                    Black(R - r, W - k, 0);
                    t.blackCount -= 2;
                    continue;
                }
                success = true;
            }
            if (!success) {
                break;
            }
        }
        return true;
    }

    // Breaking up the long runs of row (inRow) or column `line`.
    bool BreakUp(uint32_t line, bool inRow) {
        const uint32_t R = t.rows;
        const uint32_t W = t.columns;
        const std::string message =
            inRow ? "Internal error: Too many retries trying to break up "
                    "rows (row=" +
                        std::to_string(line) + ") during template generation."
                  : "Internal error: Too many retries trying to break up "
                    "cols (col=" +
                        std::to_string(line) + ") during template generation.";
        // Searches again after each black, since a part may still be too long: a run of 19 split
        // at its fifth cell leaves 14.
        for (;;) {
            uint32_t f = 0;
            uint32_t l = 0;
            if (!(inRow ? t.FindLongRunInRow(line, f, l) : t.FindLongRunInColumn(line, f, l))) {
                return true;
            }
            uint32_t tries = 0;
            for (;;) {
                if (tries > 100000) { // the program's guard against a draw that never ends
                    return Fail(message, true);
                }
                // Both f and l belong to the run, so a run from 2 to 11 draws below 10 and reaches
                // every cell from 2 to 11.
                const uint32_t drawn = f + PlatformRandomBelow(l - f + 1);
                const uint32_t r = inRow ? line : drawn;
                const uint32_t k = inRow ? drawn : line;
                // Sub-step 3, for the second row or column.
                const uint32_t r1 = inRow ? 1 : r;
                const uint32_t k1 = inRow ? k : 1;
                if (line == 2 && White(r1, k1)) {
                    if (t.CreatesShortRun(r1, k1)) {
                        ++tries;
                        continue;
                    }
                    Black(r1, k1, -1);
                    ++t.blackCount;
                    if (!OwnPartner(r1, k1)) {
                        if (t.CreatesShortRun(R - r1, W - k1)) {
                            Black(r1, k1, 0);
                            --t.blackCount;
                            ++tries;
                            continue;
                        }
                        Black(R - r1, W - k1, -1);
                        ++t.blackCount;
                    }
                }
                if (t.CreatesShortRun(r, k)) {
                    // All refusals for this run raise tries, but only this one ends the attempt
                    // above 100; the others go on until the guard at the top of the loop.
                    if (tries > 100) {
                        return Fail(message, true);
                    }
                    ++tries;
                    continue;
                }
                Black(r, k, -1);
                ++t.blackCount;
                if (OwnPartner(r, k)) {
                    break;
                }
                if (t.CreatesShortRun(R - r, W - k)) {
                    Black(r, k, 0);
                    --t.blackCount;
                    ++tries;
                    continue;
                }
                Black(R - r, W - k, -1);
                ++t.blackCount;
                break;
            }
        }
    }
};

TEST(PlainLayoutComparison, LayoutAttemptsMatchThePlainSteps) {
    struct TGrid {
        uint32_t rows;
        uint32_t columns;
        uint32_t target;
    };
    // The sizes lie around the limits of 10 and 13; 11 x 13 and 14 x 10 cross the limit of 13 in
    // one direction only, and 2 x 2 ends with an island.
    const std::vector<TGrid> grids{{6, 6, 8},    {7, 7, 99},   {9, 9, 15},   {10, 10, 22},
                                   {11, 13, 30}, {12, 12, 42}, {13, 13, 50}, {14, 14, 62},
                                   {14, 14, 99}, {14, 10, 40}, {20, 20, 99}, {2, 2, 5}};
    for (const TGrid& grid : grids) {
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            TRandom random(seed);
            TTemplate generated;
            CapturedOutput generatedOutput;
            const bool generatedResult =
                generated.GenerateOnce(grid.rows, grid.columns, grid.target, random);
            const int nextAfterGenerated = random.Next();
            // Read before plainOutput exists, so both strings hold the text of the generated
            // attempt alone.
            const std::string out = generatedOutput.Out();
            const std::string err = generatedOutput.Err();

            platform::srand(seed);
            TTemplate plain;
            CapturedOutput plainOutput;
            const bool plainResult =
                TPlainLayout{plain}.GenerateOnce(grid.rows, grid.columns, grid.target);
            const int nextAfterPlain = platform::rand();

            const std::string where = std::to_string(grid.rows) + " x " +
                                      std::to_string(grid.columns) + ", seed " +
                                      std::to_string(seed);
            ASSERT_EQ(generatedResult, plainResult) << where;
            ASSERT_EQ(generated.cells, plain.cells) << where;
            ASSERT_EQ(generated.blackCount, plain.blackCount) << where;
            ASSERT_EQ(out, plainOutput.Out()) << where;
            ASSERT_EQ(err, plainOutput.Err()) << where;
            ASSERT_EQ(nextAfterGenerated, nextAfterPlain) << where << ": draws differ";
        }
    }
}

} // namespace
