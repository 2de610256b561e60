/*
 * Checks how grades, levels, level numbers and generation requests fit together, first on grades
 * written by hand, then on puzzles made from fixed seeds. The hand-made cases need no board. The
 * later tests build the combination tables, make a grid, turn it into a board and grade that, so a
 * level is judged by the finished puzzle alone. Diagnostics written meanwhile go to a local stream
 * that is not read.
 */
#include "engine/board.h"
#include "engine/combinations.h"
#include "generator/filled_template.h"
#include "generator/graded_levels.h"
#include "generator/proof_pipeline.h"
#include "generator/random.h"
#include "generator/seeded_generation.h"
#include "generator/template.h"
#include "platform/diagnostics.h"

#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <vector>

namespace {

// The loops below cover the levels listed here, so a level left out would go untested without any
// failure.
constexpr TGradedLevel Levels[] = {TGradedLevel::Easy, TGradedLevel::Medium, TGradedLevel::Hard,
                                   TGradedLevel::Expert};

TEST(GradedLevels, EveryGradeFallsInExactlyOneBand) {
    // The cases vary only the hardest technique and its number of steps; the other two fields stay
    // fixed.
    const auto solved = [](TTechnique hardest, uint32_t hardestSteps) {
        return TGrade{true, hardest, hardestSteps, 50};
    };
    // The cases sit close to the borders between bands: ExpertTrials - 1 short trials are still
    // Hard, ExpertTrials are Expert. The last grade is unsolved and counts as Expert, although
    // OnlyPlace alone would make it Easy.
    const struct {
        TGrade grade;
        TGradedLevel level;
    } cases[] = {
        {solved(TTechnique::SingleCandidate, 20), TGradedLevel::Easy},
        {solved(TTechnique::OnlyPlace, 1), TGradedLevel::Easy},
        {solved(TTechnique::CombinationRuledOut, 1), TGradedLevel::Medium},
        {solved(TTechnique::RegionSum, 4), TGradedLevel::Medium},
        {solved(TTechnique::ShortTrial, 1), TGradedLevel::Hard},
        {solved(TTechnique::ShortTrial, ExpertTrials - 1), TGradedLevel::Hard},
        {solved(TTechnique::ShortTrial, ExpertTrials), TGradedLevel::Expert},
        {TGrade{false, TTechnique::OnlyPlace, 2, 30}, TGradedLevel::Expert},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GradedLevelOf(c.grade), c.level) << DescribeGrade(c.grade);
        // A level's request takes the grades of its band and no other.
        for (const TGradedLevel level : Levels) {
            // Comparing with level == c.level tests both sides: the grade's own level must accept
            // it and the three others must refuse it.
            EXPECT_EQ(GradedRequest(level, 9, 9).acceptGrade(c.grade), level == c.level);
        }
    }
}

// The round trip covers the four levels, while 0 and 5 lie just outside and must give no level.
TEST(GradedLevels, NumbersAndNamesGoBothWays) {
    for (const TGradedLevel level : Levels) {
        EXPECT_EQ(GradedLevelFromNumber(GradedLevelNumber(level)), level);
    }
    EXPECT_EQ(GradedLevelName(TGradedLevel::Expert), "expert");
    EXPECT_FALSE(GradedLevelFromNumber(0));
    EXPECT_FALSE(GradedLevelFromNumber(5));
}

TEST(GradedLevels, RequestsBoundTheirWork) {
    for (const uint32_t side : {6u, 7u, 9u, 12u, 14u, 16u}) {
        for (const TGradedLevel level : Levels) {
            const TGenerationRequest request = GradedRequest(level, side, side, 3);
            EXPECT_EQ(request.rows, side);
            // The 3 given as the last argument must come through as the budget in seconds, beside
            // work limits that are above zero for each side and level.
            EXPECT_EQ(request.budgetSeconds, 3u);
            EXPECT_NE(request.blackTarget, 9999u);
            EXPECT_GT(request.work.fillings, 0u);
            EXPECT_GT(request.work.layouts, 0u);
        }
    }
}

// Each level keeps its promise on a fixed set of seeds, and no two levels give
// one seed the same puzzle.
TEST(GradedLevels, KeepTheirPromiseAndNeverRepeatEachOther) {
    BuildCombinationTables();
    std::ostringstream sink;
    // Declared after the stream, so it is destroyed before it.
    const platform::DiagnosticsRedirect silenced(sink);
    for (const uint32_t side : {6u, 7u}) {
        for (uint32_t first = 1; first <= 4; ++first) {
            // A new set for each side and starting seed: only the four levels of one seed are held
            // against each other.
            std::set<std::vector<int32_t>> puzzles;
            for (const TGradedLevel level : Levels) {
                std::vector<int32_t> grid(static_cast<size_t>(side) * side);
                // Set anew for each level, so that all four start from the same seed even if the
                // call changes its argument.
                uint32_t seed = first;
                TSeededGeneration record;
                ASSERT_EQ(
                    GenerateFromSeed(GradedRequest(level, side, side, 0), seed, grid, &record, 50),
                    TGenerationResult::Generated);
                TBoard board;
                // The level is measured on a board rebuilt from the grid, not taken from what the
                // generation reports.
                board.BuildFromTemplate(side, side, grid.data());
                const TGrade grade = GradePuzzle(board);
                EXPECT_EQ(GradedLevelOf(grade), level)
                    << side << " seed " << first << ": " << DescribeGrade(grade);
                EXPECT_TRUE(puzzles.insert(grid).second)
                    << side << " seed " << first << " " << GradedLevelName(level);
                // Grading for a level, cut short or not, takes this puzzle for
                // its own level only.
                for (const TGradedLevel other : Levels) {
                    // A grade cut short may differ from the full one, so only the level is
                    // compared. For a Medium puzzle, grading for Medium must give Medium, while
                    // grading for Easy must not give Easy.
                    EXPECT_EQ(GradedLevelOf(GradeForLevel(other, board)) == other, other == level)
                        << GradedLevelName(other);
                }
                // Below Expert the whole grade must match the full one, text for text; for Expert
                // only the level is held to agree.
                if (level != TGradedLevel::Expert) {
                    EXPECT_EQ(DescribeGrade(GradeForLevel(level, board)), DescribeGrade(grade));
                }
            }
        }
    }
}

// Hard and Expert pass over, ungraded, the unique fillings that the search's
// cheap revision settled without a node: that revision must never solve a
// filling that the techniques need a trial for.
TEST(GradedLevels, AFillingProvedWithoutASearchNodeNeedsNoTrial) {
    BuildCombinationTables();
    std::ostringstream sink;
    const platform::DiagnosticsRedirect silenced(sink);
    // The check in the loop is an implication and would pass if neither kind ever came up, hence
    // these counts.
    uint32_t withoutNode = 0;
    uint32_t needingTrial = 0;
    for (const auto& [side, target] : {std::pair{9u, 20u}, std::pair{7u, 8u}}) {
        for (uint32_t seed = 1; seed <= 5; ++seed) {
            // One sequence draws the layout and then its fillings, so the 100 tries on a layout
            // differ although they share one TFilledTemplate.
            TRandom random(seed);
            TTemplate layout;
            ASSERT_TRUE(layout.Generate(side, side, target, random));
            TFilledTemplate filled(layout);
            for (uint32_t tried = 0; tried < 100; ++tried) {
                if (!filled.FillDigits(random)) {
                    continue;
                }
                const TProofVerdict verdict = ProveFilling(side, side, filled.values, {});
                // Only fillings with a single solution matter here; failed fillings and other
                // outcomes are passed over and not counted.
                if (verdict.outcome != TProofOutcome::Unique) {
                    continue;
                }
                TBoard board;
                board.BuildFromTemplate(side, side, filled.values.data());
                const TGradedLevel level = GradedLevelOf(GradePuzzle(board));
                // Read from the band, so a puzzle the techniques leave unsolved, which is Expert,
                // counts as needing a trial too.
                const bool trial = level == TGradedLevel::Hard || level == TGradedLevel::Expert;
                withoutNode += verdict.settledByRevision ? 1 : 0;
                needingTrial += trial ? 1 : 0;
                EXPECT_FALSE(verdict.settledByRevision && trial)
                    << side << " seed " << seed << " filling " << tried;
            }
        }
    }
    // Both kinds occur, or the test shows nothing.
    EXPECT_GT(withoutNode, 10u);
    EXPECT_GT(needingTrial, 10u);
}

} // namespace
