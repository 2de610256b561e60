#include "engine/combinations.h"
#include "generator/filled_template.h"
#include "generator/filling_repair.h"
#include "generator/generate_puzzle.h"
#include "generator/proof_pipeline.h"
#include "generator/template.h"
#include "platform/diagnostics.h"

#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace {

// A proof with repairs turns fillings with a second solution into unique ones
// that differ from them in at most the repairs' cells, keep every digit apart
// from its runs' others, and are the same whenever the filling is proved again.
TEST(FillingRepair, RepairsFillingsWithASecondSolutionIntoUniqueOnes) {
    BuildCombinationTables();
    std::ostringstream sink;
    const platform::DiagnosticsRedirect silenced(sink);
    constexpr uint32_t Side = 14;
    constexpr uint32_t Repairs = 3;
    TProofTerms plain;
    plain.nodeLimit = 1000;
    TProofTerms repairing = plain;
    repairing.repairs = Repairs;
    TRandom random(7);
    TTemplate layout;
    ASSERT_TRUE(layout.Generate(Side, Side, BlackTargetFor(Side, Side, 2), random));
    TFilledTemplate filled(layout);
    uint32_t repaired = 0;
    for (uint32_t filling = 0; filling < 600 && repaired < 3; ++filling) {
        if (!filled.FillDigits(random) ||
            ProveFilling(Side, Side, filled.values, plain).outcome != TProofOutcome::NotUnique) {
            continue;
        }
        const TProofVerdict verdict = ProveFilling(Side, Side, filled.values, repairing);
        if (verdict.repaired.empty()) {
            EXPECT_NE(verdict.outcome, TProofOutcome::Unique);
            continue;
        }
        ++repaired;
        EXPECT_EQ(verdict.outcome, TProofOutcome::Unique);
        double seconds = 0;
        EXPECT_TRUE(ProveUnique(Side, Side, verdict.repaired, seconds));
        uint32_t changed = 0;
        for (size_t cell = 0; cell < filled.values.size(); ++cell) {
            changed += verdict.repaired[cell] != filled.values[cell] ? 1 : 0;
            EXPECT_EQ(verdict.repaired[cell] > 0, filled.values[cell] > 0);
        }
        EXPECT_GE(changed, 1u);
        EXPECT_LE(changed, Repairs);
        EXPECT_EQ(ProveFilling(Side, Side, filled.values, repairing).repaired, verdict.repaired);
        // A digit stands once in each of its runs.
        for (uint32_t cell = 0; cell < Side * Side; ++cell) {
            const int32_t digit = verdict.repaired[cell];
            for (const uint32_t step : {1u, Side}) {
                for (uint32_t next = cell + step;
                     next < Side * Side && verdict.repaired[next] > 0 && digit > 0; next += step) {
                    EXPECT_NE(verdict.repaired[next], digit) << cell << " and " << next;
                }
            }
        }
    }
    EXPECT_EQ(repaired, 3u);
}

TEST(FillingRepair, ChangesOneDifferingCellToADigitItsRunsLack) {
    // 1 2 / 2 1 below the clue row and column: any digit from 3 to 9 is free.
    std::vector<int32_t> square{-1, -1, -1, -1, 1, 2, -1, 2, 1};
    const std::vector<int32_t> before = square;
    TRandom random(1);
    const std::vector<uint32_t> differing{4, 5, 7, 8};
    ASSERT_TRUE(RepairFilling(3, 3, square, differing, random));
    uint32_t changed = 0;
    for (size_t cell = 0; cell < square.size(); ++cell) {
        if (square[cell] != before[cell]) {
            ++changed;
            EXPECT_GE(square[cell], 3);
        }
    }
    EXPECT_EQ(changed, 1u);

    // A run of all nine digits: none of its cells can take another.
    std::vector<int32_t> full{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                              -1, 1,  2,  3,  4,  5,  6,  7,  8,  9};
    const std::vector<int32_t> fullBefore = full;
    const std::vector<uint32_t> everyCell{11, 12, 13, 14, 15, 16, 17, 18, 19};
    EXPECT_FALSE(RepairFilling(2, 10, full, everyCell, random));
    EXPECT_EQ(full, fullBefore);
    EXPECT_FALSE(RepairFilling(2, 10, full, {}, random));
}

} // namespace
