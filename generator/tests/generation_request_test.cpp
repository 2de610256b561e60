#include "engine/board.h"
#include "engine/combinations.h"
#include "engine/logical_solver.h"
#include "generator/call_watch.h"
#include "generator/filled_template.h"
#include "generator/generate_puzzle.h"
#include "generator/proof_pipeline.h"
#include "generator/shifted_rectangle.h"
#include "generator/template.h"
#include "generator/tests/captured_output.h"
#include "platform/random.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include <vector>

namespace {

TGrade GradeOf(uint32_t size, const std::vector<int32_t>& grid) {
    TBoard clues;
    clues.BuildFromTemplate(size, size, grid.data());
    return GradePuzzle(clues);
}

// Easy: solved to the end by the techniques below a trial.
bool EasyBand(const TGrade& grade) {
    return grade.solved && grade.hardest <= TTechnique::OnlyPlace;
}
// Hard: a trial, or beyond the techniques.
bool HardBand(const TGrade& grade) {
    return !grade.solved || grade.hardest == TTechnique::ShortTrial;
}

struct TExpected {
    std::vector<int32_t> grid; // empty: no filling was accepted
    uint32_t layouts = 0;
    uint32_t fillings = 0;
    uint32_t stateAfter = 0;
};

// The graded generation written out plainly: layout after layout, fillings of
// each up to the limit, each proved on this thread and then graded.
TExpected GradedByHand(uint32_t size, uint32_t level, uint32_t seed, const TWorkLimits& work,
                       bool (*accept)(const TGrade&)) {
    BuildCombinationTables(); // the grade reads the combination lists
    TExpected expected;
    TRandom random(seed);
    while (expected.layouts < work.layouts) {
        TTemplate layout;
        if (!layout.Generate(size, size, BlackTargetFor(size, size, level), random)) {
            return expected;
        }
        ++expected.layouts;
        TFilledTemplate filled(layout);
        for (uint32_t tried = 0; tried < work.fillings; ++tried) {
            ++expected.fillings;
            double seconds = 0;
            if (filled.FillDigits(random) && ProveUnique(size, size, filled.values, seconds) &&
                accept(GradeOf(size, filled.values))) {
                expected.grid = filled.values;
                expected.stateAfter = random.State();
                return expected;
            }
        }
    }
    return expected;
}

struct TGradedCase {
    uint32_t size;
    uint32_t level;
    uint32_t seed;
    bool hard;
};

TEST(GeneratePuzzle, AGradedRequestAcceptsTheFirstUniqueFillingInItsBand) {
    // Easy bands at level 3 and hard bands at level 1 refuse most unique
    // fillings, so that the calls move to further layouts and prove on workers.
    const TWorkLimits work{60, 8, 0, 0};
    for (const auto& [size, level, seed, hard] :
         {TGradedCase{6, 3, 3001, false}, TGradedCase{7, 3, 5, false},
          TGradedCase{9, 1, 17, true}}) {
        CapturedOutput output;
        bool (*band)(const TGrade&) = hard ? HardBand : EasyBand;
        const TExpected expected = GradedByHand(size, level, seed, work, band);

        TGenerationRequest request;
        request.rows = size;
        request.columns = size;
        request.blackTarget = BlackTargetFor(size, size, level);
        request.budgetSeconds = 0;
        request.work = work;
        request.acceptGrade = band;
        std::vector<int32_t> out(size * size, 42);
        TGenerationStats stats;
        platform::srand(seed);
        const TGenerationResult result = GeneratePuzzle(request, out, &stats);
        SCOPED_TRACE(testing::Message()
                     << size << "x" << size << " level " << level << " seed " << seed);
        EXPECT_EQ(stats.layoutsTried, expected.layouts);
        EXPECT_EQ(stats.fillingsTried, expected.fillings);
        if (expected.grid.empty()) {
            EXPECT_EQ(result, TGenerationResult::WorkLimitReached);
            EXPECT_EQ(out, std::vector<int32_t>(size * size, 42));
            continue;
        }
        ASSERT_EQ(result, TGenerationResult::Generated);

        EXPECT_EQ(out, expected.grid);
        EXPECT_EQ(platform::RandomState(), expected.stateAfter);
        ASSERT_TRUE(stats.grade.has_value());
        EXPECT_TRUE(band(*stats.grade));
    }
}

TEST(GeneratePuzzle, WorkLimitsEndACallTheSameWayEveryTime) {
    // Seed 3001 needs hundreds of fillings of its 6 x 6 layout: a plain call
    // gives its layout up after its fillings, a graded one goes through its
    // layouts; the counts are exact, whatever the speed.
    CapturedOutput output;
    TGenerationRequest request;
    request.rows = 6;
    request.columns = 6;
    request.blackTarget = 6;
    request.budgetSeconds = 0;
    request.work = {40, 3, 0, 0};
    std::vector<int32_t> out(36, 42);
    TGenerationStats stats;
    platform::srand(3001);
    EXPECT_EQ(GeneratePuzzle(request, out, &stats), TGenerationResult::WorkLimitReached);
    EXPECT_EQ(stats.layoutsTried, 1u);
    EXPECT_EQ(stats.fillingsTried, 40u);
    EXPECT_EQ(out, std::vector<int32_t>(36, 42));

    request.acceptGrade = [](const TGrade&) { return false; };
    platform::srand(3001);
    EXPECT_EQ(GeneratePuzzle(request, out, &stats), TGenerationResult::WorkLimitReached);
    EXPECT_EQ(stats.layoutsTried, 3u);
    EXPECT_EQ(stats.fillingsTried, 120u);
    EXPECT_EQ(out, std::vector<int32_t>(36, 42));
}

TEST(GeneratePuzzle, ARequestWithoutLimitsGivesThePuzzleOfTheFirstForm) {
    for (const uint32_t seed : {1u, 3001u}) {
        CapturedOutput output;
        std::vector<int32_t> plain(49);
        platform::srand(seed);
        ASSERT_TRUE(GeneratePuzzle(7, 7, BlackTargetFor(7, 7, 3), 0, plain));
        TGenerationRequest request;
        request.rows = 7;
        request.columns = 7;
        request.blackTarget = BlackTargetFor(7, 7, 3);
        request.budgetSeconds = 0;
        std::vector<int32_t> out(49);
        platform::srand(seed);
        ASSERT_EQ(GeneratePuzzle(request, out), TGenerationResult::Generated);
        EXPECT_EQ(out, plain) << "seed " << seed;
    }
}

// A filling of the 14 x 14 level 3 layout of seed 196 (its 2516th) whose
// clues leave the search about 450 nodes to find a second solution, and that
// has no shifted rectangle, which would settle it before any search.
const std::vector<int32_t> LongProofFilling{
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, //
    -1, -1, -1, -1, 7,  3,  -1, -1, -1, -1, 8,  9,  6,  -1, //
    -1, -1, -1, 5,  2,  1,  4,  -1, -1, 6,  7,  1,  9,  -1, //
    -1, 8,  6,  7,  -1, -1, 9,  1,  8,  4,  6,  2,  3,  -1, //
    -1, 9,  4,  -1, -1, 2,  6,  4,  9,  -1, -1, 3,  8,  -1, //
    -1, 7,  5,  -1, -1, 1,  5,  3,  2,  -1, -1, 4,  5,  1,  //
    -1, 4,  1,  -1, -1, 6,  7,  8,  -1, 1,  7,  5,  2,  3,  //
    -1, -1, -1, -1, 1,  3,  8,  5,  2,  4,  9,  -1, -1, -1, //
    -1, 6,  5,  7,  9,  8,  -1, 2,  1,  3,  -1, -1, 9,  8,  //
    -1, 8,  3,  4,  -1, -1, 1,  7,  6,  2,  -1, -1, 7,  9,  //
    -1, -1, 1,  2,  -1, -1, 3,  9,  5,  7,  -1, -1, 4,  7,  //
    -1, -1, 2,  9,  1,  7,  4,  6,  8,  -1, -1, 1,  2,  3,  //
    -1, -1, 4,  6,  2,  9,  -1, -1, 4,  1,  8,  5,  -1, -1, //
    -1, -1, 9,  8,  7,  -1, -1, -1, -1, 4,  9,  -1, -1, -1, //
};

TProofTerms Terms(uint64_t nodeLimit, const std::atomic<bool>* stop, bool graded) {
    TProofTerms terms;
    terms.nodeLimit = nodeLimit;
    terms.stop = stop;
    terms.graded = graded;
    return terms;
}

TEST(ProveFilling, ALongProofEndsAtItsNodeLimit) {
    BuildCombinationTables();
    const TProofVerdict plain = ProveFilling(14, 14, LongProofFilling, Terms(200, nullptr, false));
    EXPECT_EQ(plain.outcome, TProofOutcome::Abandoned);
    EXPECT_LE(plain.nodes, 200u);
    const TProofVerdict graded = ProveFilling(14, 14, LongProofFilling, Terms(200, nullptr, true));
    EXPECT_EQ(graded.outcome, TProofOutcome::Abandoned);
    EXPECT_FALSE(graded.grade.has_value());
}

TEST(ProveFilling, AStopEndsAProof) {
    BuildCombinationTables();
    const std::atomic<bool> stop = true;
    EXPECT_EQ(ProveFilling(14, 14, LongProofFilling, Terms(0, &stop, false)).outcome,
              TProofOutcome::Stopped);
    const TProofVerdict unlimited = ProveFilling(14, 14, LongProofFilling, {});
    EXPECT_EQ(unlimited.outcome, TProofOutcome::NotUnique);
    EXPECT_GT(unlimited.nodes, 200u) << "the filling no longer needs a long proof";
    EXPECT_FALSE(HasShortShiftCycle(14, 14, LongProofFilling));
}

TEST(CallWatch, RaisesItsFlagForTheCallersStopAndForTheBudget) {
    const auto raised = [](const TCallWatch& watch) {
        // Only bounded by the test's time-out: the flag must come.
        while (!watch.Raised()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    };
    std::atomic<bool> callerStop = false;
    const TCallWatch stopped(&callerStop, 1000);
    EXPECT_FALSE(stopped.Raised());
    callerStop = true;
    EXPECT_TRUE(raised(stopped));
    EXPECT_FALSE(stopped.OutOfTime());

    const TCallWatch timed(nullptr, 1);
    EXPECT_TRUE(raised(timed));
    EXPECT_TRUE(timed.OutOfTime());

    TCallWatch unwatched(nullptr, 0);
    EXPECT_FALSE(unwatched.Raised());
    unwatched.Raise();
    EXPECT_TRUE(unwatched.Raised()) << "the call itself can still end what runs under it";
}

TEST(ProveFilling, AGradedProofGradesAsTheRequestSaysWithinItsWorkLimit) {
    CapturedOutput output;
    std::vector<int32_t> filling(81);
    platform::srand(1);
    ASSERT_TRUE(GeneratePuzzle(9, 9, BlackTargetFor(9, 9, 3), 0, filling));
    TProofTerms terms = Terms(0, nullptr, true);
    const TProofVerdict plain = ProveFilling(9, 9, filling, terms);
    ASSERT_EQ(plain.outcome, TProofOutcome::Unique);
    EXPECT_EQ(DescribeGrade(*plain.grade), DescribeGrade(GradeOf(9, filling)));

    // The request's grading is asked, with the work limit.
    terms.gradeWork = 12345;
    terms.grade = [](const TBoard&, const TSearchLimit& limit) {
        return TGrade{true, TTechnique::RunSubset, static_cast<uint32_t>(limit.nodeLimit), 1};
    };
    const TProofVerdict hooked = ProveFilling(9, 9, filling, terms);
    ASSERT_EQ(hooked.outcome, TProofOutcome::Unique);
    EXPECT_EQ(hooked.grade->hardestSteps, 12345u);

    // A grading that reaches its work limit: unique, but not taken.
    terms.gradeWork = 1;
    terms.grade = {};
    const TProofVerdict cut = ProveFilling(9, 9, filling, terms);
    EXPECT_EQ(cut.outcome, TProofOutcome::Ungraded);
    EXPECT_FALSE(cut.grade.has_value());

    TGenerationRequest request;
    request.rows = 9;
    request.columns = 9;
    request.blackTarget = BlackTargetFor(9, 9, 3);
    request.budgetSeconds = 0;
    request.work = {400, 1, 0, 1};
    request.acceptGrade = [](const TGrade&) { return true; };
    TGenerationStats stats;
    platform::srand(1);
    EXPECT_EQ(GeneratePuzzle(request, filling, &stats), TGenerationResult::WorkLimitReached);
    EXPECT_GT(stats.gradesAbandoned, 0u);
}

} // namespace
