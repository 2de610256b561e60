#include "engine/board.h"
#include "engine/combinations.h"
#include "engine/solver.h"
#include "generator/filled_template.h"
#include "generator/generate_puzzle.h"
#include "generator/proof_pipeline.h"
#include "generator/seeded_generation.h"
#include "generator/template.h"
#include "generator/tests/captured_output.h"
#include "platform/clock.h"
#include "platform/random.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::FileTimePerSecond;
using platform::UnixEpochAsFileTime;

// Replaces the system clock while alive.
class ReplacedClock {
public:
    explicit ReplacedClock(platform::SystemTimeSource source) {
        platform::SetSystemTimeSource(std::move(source));
    }
    ~ReplacedClock() { platform::SetSystemTimeSource({}); }
    ReplacedClock(const ReplacedClock&) = delete;
    ReplacedClock& operator=(const ReplacedClock&) = delete;
};

// A clock that moves on by a fixed number of seconds at every reading.
platform::SystemTimeSource SteppingClock(uint64_t secondsPerReading) {
    return [seconds = uint64_t{1'000'000'000}, secondsPerReading](uint64_t& fileTime) mutable {
        fileTime = UnixEpochAsFileTime + seconds * FileTimePerSecond;
        seconds += secondsPerReading;
        return true;
    };
}

// What is wrong with a solved grid: border, cell values, repeats within a run.
std::vector<std::string> GridFaults(uint32_t rows, uint32_t columns,
                                    const std::vector<int32_t>& grid) {
    std::vector<std::string> faults;
    for (uint32_t i = 0; i < rows * columns; ++i) {
        const int32_t value = grid[i];
        const bool border = i < columns || i % columns == 0;
        if ((border && value != -1) || value < -1 || value == 0 || value > 9) {
            faults.push_back("cell " + std::to_string(i) + " holds " + std::to_string(value));
        }
    }
    for (const uint32_t step : {1u, columns}) {
        for (uint32_t i = 0; i < rows * columns; ++i) {
            if (grid[i] != -1) {
                continue;
            }
            unsigned seen = 0;
            for (uint32_t j = i + step; j < rows * columns && grid[j] != -1; j += step) {
                if (step == 1 && j % columns == 0) {
                    break;
                }
                if (seen & (1u << grid[j])) {
                    faults.push_back("digit repeated after cell " + std::to_string(i));
                }
                seen |= 1u << grid[j];
            }
        }
    }
    return faults;
}

uint32_t SolutionCount(uint32_t rows, uint32_t columns, const std::vector<int32_t>& grid) {
    TBoard board;
    board.BuildFromTemplate(rows, columns, grid.data());
    TBoard unused;
    uint32_t count = 0;
    CountSolutions(board, 0, count, false, unused);
    return count;
}

TEST(BlackTargetFor, ReadsTheTableByCellCountAndLevel) {
    struct TCase {
        uint32_t width;
        uint32_t height;
        uint32_t level;
        uint32_t target;
    };
    const std::vector<TCase> cases{
        {6, 6, 1, 99},     {6, 6, 2, 8},
        {6, 6, 3, 6},      {7, 7, 2, 13},
        {7, 7, 3, 8},      {9, 9, 2, 20},
        {9, 9, 3, 15},     {12, 12, 2, 45},
        {12, 12, 3, 42},   {14, 14, 1, 99},
        {14, 14, 2, 68},   {14, 14, 3, 62},
        {10, 10, 3, 22},   {1, 1, 2, 99},
        {0, 5, 3, 99},     {2, 1, 2, 8},
        {15, 15, 2, 999},  {27, 37, 1, 999},
        {32, 32, 2, 9999}, {6, 6, 0, 9999},
        {6, 6, 4, 9999},   {65536, 65536, 2, 9999},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(BlackTargetFor(c.width, c.height, c.level), c.target)
            << c.width << " x " << c.height << " level " << c.level;
    }
}

TEST(SecondsNow, CountsWholeSecondsSince1970) {
    uint32_t place = 7;
    {
        const ReplacedClock clock([](uint64_t& fileTime) {
            fileTime = UnixEpochAsFileTime + 10 * FileTimePerSecond + 9999999;
            return true;
        });
        EXPECT_EQ(SecondsNow(), 10u);
        EXPECT_EQ(SecondsNow(&place), 10u);
        EXPECT_EQ(place, 10u);
    }
    {
        const ReplacedClock clock([](uint64_t&) { return false; });
        place = 7;
        EXPECT_EQ(SecondsNow(&place), 7u) << "an unreadable clock leaves the place as it was";
        EXPECT_EQ(SecondsNow(), 0u);
    }
    EXPECT_GT(SecondsNow(), 1'700'000'000u);
}

TEST(GeneratePuzzle, RefusesGridsWithoutAPlayableArea) {
    for (const auto& [rows, columns] : {std::pair{1u, 9u}, {9u, 1u}, {0u, 0u}}) {
        std::vector<int32_t> out(81, 42);
        CapturedOutput output;
        EXPECT_FALSE(GeneratePuzzle(rows, columns, 20, 10, out));
        EXPECT_EQ(out, std::vector<int32_t>(81, 42));
        EXPECT_EQ(output.Out() + output.Err(), "");
    }
    EXPECT_EQ(CombinationsBySum[45].size(), 1u) << "the table is built all the same";
}

TEST(GeneratePuzzle, RefusesAnOutputArrayTooSmall) {
    std::vector<int32_t> out(35, 42);
    CapturedOutput output;
    EXPECT_FALSE(GeneratePuzzle(6, 6, 8, 10, out));
    EXPECT_EQ(out, std::vector<int32_t>(35, 42));
}

TEST(GeneratePuzzle, ReportsATemplateThatCannotBeLaidOut) {
    std::vector<int32_t> out(4, 42);
    CapturedOutput output;
    EXPECT_FALSE(GeneratePuzzle(2, 2, 0, 10, out));
    EXPECT_EQ(out, std::vector<int32_t>(4, 42));

    std::string err;
    for (int attempt = 0; attempt < 100; ++attempt) {
        err += "Debug: Found island so returning false\n";
    }
    err += "Error: Template.Generate() failed!\n";
    EXPECT_EQ(output.Err(), err);
}

TEST(GeneratePuzzle, StopsAtTheFirstTestElevenSecondsAfterTheStart) {
    // Seed 3001 on 6 x 6 at level 3 needs many fillings. With a clock one second
    // further at each reading, the tests before fillings 1 to 10 read 1 to 10
    // seconds after the start; the 11th reads 11 and ends the call.
    const ReplacedClock clock(SteppingClock(1));
    std::vector<int32_t> out(36, 42);
    TGenerationStats stats;
    platform::srand(3001);
    CapturedOutput output;
    EXPECT_FALSE(GeneratePuzzle(6, 6, 6, 10, out, &stats));
    EXPECT_EQ(stats.fillingsTried, 10u);
    EXPECT_EQ(out, std::vector<int32_t>(36, 42));
}

TEST(GeneratePuzzle, AStopEndsTheCallBeforeItsNextFilling) {
    // Seed 3001 needs many fillings. The clock stands still and sets the stop
    // at its fourth reading: the start, then the tests before fillings 1 to 3.
    std::atomic<bool> stop = false;
    int readings = 0;
    const ReplacedClock clock([&](uint64_t& fileTime) {
        stop = ++readings == 4;
        fileTime = UnixEpochAsFileTime;
        return true;
    });
    std::vector<int32_t> out(36, 42);
    TGenerationStats stats;
    platform::srand(3001);
    CapturedOutput output;
    EXPECT_FALSE(GeneratePuzzle(6, 6, 6, 1000, out, &stats, &stop));
    EXPECT_EQ(stats.fillingsTried, 2u);
    EXPECT_EQ(out, std::vector<int32_t>(36, 42));
}

TEST(GeneratePuzzle, BudgetZeroRunsUntilAUniqueFilling) {
    const ReplacedClock clock(SteppingClock(1000));
    std::vector<int32_t> out(36, 42);
    TGenerationStats stats;
    platform::srand(3001);
    CapturedOutput output;
    EXPECT_TRUE(GeneratePuzzle(6, 6, 6, 0, out, &stats));
    EXPECT_GT(stats.fillingsTried, 10u);
    EXPECT_EQ(SolutionCount(6, 6, out), 1u);
}

TEST(GeneratePuzzle, OneSeedGivesOnePuzzle) {
    // A clock one second on at every reading gives each call a budget of
    // fillings instead of time, so that the outcome does not depend on speed.
    const ReplacedClock clock(SteppingClock(1));
    for (const uint32_t size : {6u, 9u}) {
        std::vector<int32_t> first(size * size);
        std::vector<int32_t> second(size * size);
        CapturedOutput output;
        uint32_t seed = 2024;
        ASSERT_TRUE(GenerateFromSeed(size, size, BlackTargetFor(size, size, 3), 50, seed, first));
        seed = 2024;
        ASSERT_TRUE(GenerateFromSeed(size, size, BlackTargetFor(size, size, 3), 50, seed, second));
        EXPECT_EQ(first, second);
    }
}

TEST(GeneratePuzzle, SeedOneGivesTheSamePuzzleOnEveryMachine) {
    // The whole chain of draws, pinned: template, shuffles, choices, completions.
    std::vector<int32_t> out(49);
    CapturedOutput output;
    platform::srand(1);
    ASSERT_TRUE(GeneratePuzzle(7, 7, BlackTargetFor(7, 7, 3), 0, out));
    const std::vector<int32_t> expected{
        -1, -1, -1, -1, -1, -1, -1, //
        -1, 9,  7,  -1, -1, 9,  6,  //
        -1, 2,  1,  5,  9,  7,  3,  //
        -1, 1,  3,  2,  6,  -1, -1, //
        -1, -1, -1, 7,  8,  6,  9,  //
        -1, 9,  2,  3,  5,  1,  6,  //
        -1, 4,  1,  -1, -1, 2,  7,  //
    };
    EXPECT_EQ(out, expected);
}

TEST(GeneratePuzzle, ProofsOnWorkersChangeNeitherPuzzleNorDraws) {
    // Seeds whose layouts need hundreds of fillings, so that most proofs run on
    // the workers. The reference proves every filling before making the next.
    for (const uint32_t seed : {3001u, 8u}) {
        std::vector<int32_t> out(36);
        TGenerationStats stats;
        CapturedOutput output;
        platform::srand(seed);
        ASSERT_TRUE(GeneratePuzzle(6, 6, 6, 0, out, &stats));
        const uint32_t stateAfter = platform::RandomState();

        TRandom random(seed);
        TTemplate layout;
        ASSERT_TRUE(layout.Generate(6, 6, 6, random));
        uint32_t tried = 0;
        for (bool unique = false; !unique;) {
            ++tried;
            TFilledTemplate filled(layout);
            double seconds = 0;
            unique = filled.FillDigits(random) && ProveUnique(6, 6, filled.values, seconds);
            if (unique) {
                EXPECT_EQ(out, filled.values) << "seed " << seed;
            }
        }
        EXPECT_GT(tried, 100u) << "seed " << seed << " no longer needs many fillings";
        EXPECT_EQ(stats.fillingsTried, tried) << "seed " << seed;
        EXPECT_EQ(stateAfter, random.State()) << "seed " << seed;
    }
}

TEST(GeneratePuzzle, ABudgetEndingWithProofsPendingWaitsForThem) {
    // A clock one second on at every reading ends a call with a budget of n
    // seconds just after its nth filling, whose proof is then still running on
    // a worker: it is waited for. With one second less that filling is never made.
    const ReplacedClock clock(SteppingClock(1));
    TRandom random(3001);
    TTemplate layout;
    CapturedOutput output;
    ASSERT_TRUE(layout.Generate(6, 6, 6, random));
    uint32_t needed = 0;
    std::vector<int32_t> unique;
    while (unique.empty()) {
        ++needed;
        TFilledTemplate filled(layout);
        double seconds = 0;
        if (filled.FillDigits(random) && ProveUnique(6, 6, filled.values, seconds)) {
            unique = filled.values;
        }
    }
    ASSERT_GT(needed, 100u);

    std::vector<int32_t> out(36, 42);
    platform::srand(3001);
    EXPECT_TRUE(GeneratePuzzle(6, 6, 6, needed, out));
    EXPECT_EQ(out, unique);

    std::fill(out.begin(), out.end(), 42);
    platform::srand(3001);
    EXPECT_FALSE(GeneratePuzzle(6, 6, 6, needed - 1, out));
    EXPECT_EQ(out, std::vector<int32_t>(36, 42));
}

struct TPuzzleCase {
    uint32_t size;
    uint32_t level;
    uint32_t seeds;
};

class AcceptedPuzzles : public testing::TestWithParam<TPuzzleCase> {};

TEST_P(AcceptedPuzzles, HaveExactlyOneSolution) {
    const auto [size, level, seeds] = GetParam();
    // 50 fillings per call, as in OneSeedGivesOnePuzzle.
    const ReplacedClock clock(SteppingClock(1));
    std::vector<int32_t> out(size * size);
    for (uint32_t index = 0; index < seeds; ++index) {
        uint32_t seed = 100 * index + 7;
        TSeededGeneration record;
        {
            CapturedOutput output;
            ASSERT_TRUE(GenerateFromSeed(size, size, BlackTargetFor(size, size, level), 50, seed,
                                         out, &record));
        }
        const std::vector<std::string> faults = GridFaults(size, size, out);
        ASSERT_TRUE(faults.empty()) << "seed " << record.acceptedSeed << ": " << faults.front();
        EXPECT_EQ(SolutionCount(size, size, out), 1u) << "seed " << record.acceptedSeed;
    }
}

std::string PuzzleCaseName(const testing::TestParamInfo<TPuzzleCase>& puzzle) {
    return "size" + std::to_string(puzzle.param.size) + "level" +
           std::to_string(puzzle.param.level);
}

INSTANTIATE_TEST_SUITE_P(SmallGrids, AcceptedPuzzles,
                         testing::ValuesIn(std::vector<TPuzzleCase>{{6, 1, 12},
                                                                    {6, 2, 12},
                                                                    {6, 3, 12},
                                                                    {7, 1, 12},
                                                                    {7, 2, 12},
                                                                    {7, 3, 12},
                                                                    {9, 1, 12},
                                                                    {9, 2, 12}}),
                         PuzzleCaseName);

// A few seconds each without optimisation and sanitizers: labelled slow.
INSTANTIATE_TEST_SUITE_P(
    SlowGrids, AcceptedPuzzles,
    testing::ValuesIn(std::vector<TPuzzleCase>{
        {9, 3, 12}, {12, 1, 4}, {12, 2, 4}, {12, 3, 4}, {14, 1, 4}, {14, 2, 4}, {14, 3, 4}}),
    PuzzleCaseName);

TEST(GenerateFromSeed, SeedsAgainWithTheNextValueAfterAFalseResult) {
    // A clock 100 seconds on at every reading ends every call before its first
    // filling; each call is seeded with the value after the previous one, and
    // seed ends past the last value used.
    const ReplacedClock clock(SteppingClock(100));
    std::vector<int32_t> out(36);
    uint32_t seed = 3001;
    TSeededGeneration record;
    CapturedOutput output;
    EXPECT_FALSE(GenerateFromSeed(6, 6, 6, 1, seed, out, &record, 3));
    EXPECT_EQ(record.calls, 3u);
    EXPECT_EQ(seed, 3004u);
}

} // namespace
