/*
 * Checks that draws, shuffles and whole puzzles follow from the seed alone, whichever thread makes
 * them. The first tests hold TRandom and its helpers against the platform's sequence and worked
 * values. The later ones take PuzzleOfSeed on the test's own thread as the expected answer and
 * compare it with 7 x 7 puzzles made on other threads.
 */
#include "generator/generate_puzzle.h"
#include "generator/random.h"
#include "generator/seeded_generation.h"
#include "generator/tests/captured_output.h"
#include "platform/random.h"

#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <vector>

namespace {

TEST(TRandom, GivesThePlatformSequenceOfItsSeed) {
    for (const uint32_t seed : {0u, 1u, 12345u, 0xFFFFFFFFu}) {
        TRandom random(seed);
        platform::srand(seed);
        for (int draw = 0; draw < 1000; ++draw) {
            ASSERT_EQ(random.Next(), platform::rand()) << "seed " << seed << ", draw " << draw;
        }
        // A state seeds a sequence that goes on from that point.
        TRandom resumed(random.State());
        EXPECT_EQ(resumed.Next(), random.Next()) << "seed " << seed;
    }
}

TEST(RandomBelow, ScalesASinglePrecisionProduct) {
    // 5603 * 100000 / 32768 is 17098.4; the product rounded to single precision
    // lands above 17099 * 32768, as it did on the handheld.
    TRandom random(1704);
    EXPECT_EQ(RandomBelow(random, 100000), 17099u);

    random = TRandom(1);
    EXPECT_EQ(RandomBelow(random, 0), 0u);
    for (uint32_t n = 1; n <= 40; ++n) {
        for (int draw = 0; draw < 200; ++draw) {
            ASSERT_LT(RandomBelow(random, n), n);
        }
    }
}

TEST(ShuffleAtRandom, ExchangesEachPositionWithADrawModuloItsCount) {
    // Seed 1 draws 41, 18467, 6334, 26500: p = 1, 2 stay, 3 <-> 2, 4 <-> 0.
    TRandom random(1);
    std::vector<uint32_t> elements{0, 1, 2, 3, 4};
    ShuffleAtRandom(random, elements);
    // Position p is exchanged with its draw modulo p + 1: 41 % 2 = 1 and 18467 % 3 = 2 change
    // nothing, 6334 % 4 = 2 and 26500 % 5 = 0 do.
    EXPECT_EQ(elements, (std::vector<uint32_t>{4, 1, 3, 2, 0}));

    TRandom draws(1);
    for (int draw = 0; draw < 4; ++draw) {
        draws.Next();
    }
    EXPECT_EQ(random.State(), draws.State()) << "one draw per position";
}

TGenerationRequest SevenBySevenHard() {
    TGenerationRequest request;
    request.rows = 7;
    request.columns = 7;
    request.blackTarget = BlackTargetFor(7, 7, 3);
    request.budgetSeconds = 0;
    return request;
}

// The seed's puzzle, made on this thread from its own sequence.
std::vector<int32_t> PuzzleOfSeed(uint32_t seed) {
    std::vector<int32_t> out(49);
    TRandom random(seed);
    EXPECT_EQ(GeneratePuzzle(SevenBySevenHard(), random, out), TGenerationResult::Generated);
    return out;
}

TEST(GeneratePuzzle, ASeedGivesItsPuzzleOnAnotherThread) {
    CapturedOutput quiet;
    const std::vector<int32_t> expected = PuzzleOfSeed(2024);
    // A thread that missed the seeding and started from seed 1 would go unnoticed if both seeds
    // gave the same puzzle.
    ASSERT_NE(expected, PuzzleOfSeed(1)) << "the seed must be told apart from the first state";

    // Seeded here, drawn from there: the process's sequence and a TRandom alike.
    platform::srand(2024);
    TRandom random(2024);
    std::vector<int32_t> fromPlatform(49);
    std::vector<int32_t> fromRandom(49);
    std::thread other([&] {
        std::ostringstream sink;
        // Declared after its sink, so the redirect ends before the stream it writes to is
        // destroyed.
        const platform::DiagnosticsRedirect quietHere(sink);
        GeneratePuzzle(SevenBySevenHard(), fromPlatform);
        GeneratePuzzle(SevenBySevenHard(), random, fromRandom);
    });
    // The results are read only after the join, so the vectors shared by reference need no lock.
    other.join();
    EXPECT_EQ(fromPlatform, expected);
    EXPECT_EQ(fromRandom, expected);
}

TEST(GenerateFromSeed, CallsOnSeveralThreadsAtOnceEachFollowTheirSeed) {
    CapturedOutput quiet;
    const std::vector<uint32_t> seeds{11, 12, 13, 14};
    std::vector<std::vector<int32_t>> alone;
    for (const uint32_t seed : seeds) {
        alone.push_back(PuzzleOfSeed(seed));
    }
    std::vector<std::vector<int32_t>> together(seeds.size(), std::vector<int32_t>(49));
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seeds.size(); ++i) {
        // The index is captured by value because the loop changes it while threads run. The result
        // vectors all exist before the first thread starts, and each thread writes only its own.
        threads.emplace_back([&, i] {
            std::ostringstream sink;
            const platform::DiagnosticsRedirect quietHere(sink);
            uint32_t seed = seeds[i];
            GenerateFromSeed(SevenBySevenHard(), seed, together[i], nullptr, 1);
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(together, alone);
}

} // namespace
