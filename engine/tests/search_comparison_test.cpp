// The propagating search against the plain search in index order: the same count
// and the same kept solution, and the board left as it was, on boards of every
// kind.
#include "engine/combinations.h"
#include "engine/solver.h"
#include "engine/tests/support/board_families.h"
#include "engine/tests/test_boards.h"

#include <array>
#include <bit>
#include <cctype>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string ReadDataFile(const std::string& name) {
    std::ifstream in(std::string(TESSARINE_TEST_DATA) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every cell's value and its runs' placed digits.
std::vector<int32_t> Snapshot(const TBoard& board) {
    std::vector<int32_t> state = board.cells;
    for (uint32_t cell = 0; cell < board.cellCount; ++cell) {
        for (const TRun* run : {board.DownRun(cell), board.AcrossRun(cell)}) {
            state.push_back(run != nullptr ? run->placed.Bits() : -1);
        }
    }
    return state;
}

struct TOutcome {
    uint32_t count = 0;
    std::vector<int32_t> kept; // empty when nothing was kept
};

TOutcome Run(decltype(&CountSolutions) search, TBoard& board, uint32_t start, uint32_t startCount) {
    const std::vector<int32_t> before = Snapshot(board);
    TBoard solution;
    TOutcome outcome{startCount, {}};
    search(board, start, outcome.count, true, solution, nullptr, {});
    outcome.kept = solution.cells;
    EXPECT_EQ(Snapshot(board), before) << "the board is left as it was";

    uint32_t countOnly = startCount;
    TBoard untouched;
    search(board, start, countOnly, false, untouched, nullptr, {});
    EXPECT_EQ(countOnly, outcome.count);
    EXPECT_EQ(untouched.cellCount, 0u);
    return outcome;
}

// Both searches on one board; returns the count.
uint32_t ExpectSameAnswers(TBoard& board, const std::string& what, uint32_t start = 0,
                           uint32_t startCount = 0) {
    const TOutcome plain = Run(&CountSolutionsInIndexOrder, board, start, startCount);
    const TOutcome fast = Run(&CountSolutions, board, start, startCount);
    EXPECT_EQ(fast.count, plain.count) << what;
    EXPECT_EQ(fast.kept, plain.kept) << what;
    return plain.count;
}

std::vector<uint32_t> WhiteCells(const TBoard& board) {
    std::vector<uint32_t> white;
    for (uint32_t cell = 0; cell < board.cellCount; ++cell) {
        if (board.cells[cell] >= 0) {
            white.push_back(cell);
        }
    }
    return white;
}

// Places, in some white cells, either the filling's own digit or any candidate.
void PlaceSome(std::mt19937& random, TBoard& board, const std::vector<int32_t>& filling,
               bool ownDigits) {
    for (const uint32_t cell : WhiteCells(board)) {
        if (random() % 4 != 0) {
            continue;
        }
        if (ownDigits) {
            board.PlaceDigit(cell, static_cast<unsigned>(filling[cell]));
        } else {
            const uint16_t candidates = board.CellCandidates(cell).Bits();
            if (candidates != 0) {
                board.PlaceDigit(cell, static_cast<unsigned>(std::countr_zero(candidates)));
            }
        }
    }
}

class SearchComparison : public ::testing::Test {
protected:
    void SetUp() override { BuildCombinationTables(); }
};

TEST_F(SearchComparison, RandomBoardsWithNoneOneOrSeveralSolutions) {
    std::mt19937 random(20261218);
    std::array<uint32_t, 3> counts{};
    for (int round = 0; round < 3000; ++round) {
        // Small enough for the plain search, which takes far longer without a
        // solution on larger boards.
        const uint32_t rows = 3 + random() % 4;
        const uint32_t columns = 3 + random() % 5;
        const double blackChance = 0.1 + 0.05 * (random() % 5);
        const std::vector<int32_t> filling =
            RandomFilling(random, rows, columns, blackChance, 2 + random() % 3);
        TBoard board;
        board.BuildFromTemplate(rows, columns, filling.data());
        const std::string what = "round " + std::to_string(round);
        ++counts[ExpectSameAnswers(board, what)];

        // A clue off by one or two leaves no solution or other ones.
        const std::vector<uint32_t> white = WhiteCells(board);
        if (!white.empty()) {
            TRun* const run = random() % 2 == 0 ? board.DownRun(white[random() % white.size()])
                                                : board.AcrossRun(white[random() % white.size()]);
            const uint32_t sum = run->sum;
            run->sum = sum + 1 + random() % 2;
            ++counts[ExpectSameAnswers(board, what + ", a clue changed")];
            run->sum = sum;
        }

        switch (round % 4) {
        case 0:
            PlaceSome(random, board, filling, true);
            ExpectSameAnswers(board, what + ", its own digits placed");
            break;
        case 1:
            PlaceSome(random, board, filling, false);
            ExpectSameAnswers(board, what + ", candidates placed");
            break;
        case 2:
            ExpectSameAnswers(board, what + ", from a later cell",
                              static_cast<uint32_t>(random() % board.cellCount));
            break;
        default:
            ExpectSameAnswers(board, what + ", one solution counted before", 0, 1);
            break;
        }
    }
    // The rounds really met every answer.
    for (const uint32_t seen : counts) {
        EXPECT_GT(seen, 100u);
    }
}

// Fillings large enough that the walk to the smallest completion meets
// questions answered "no" only after long searches, which the bands of rows
// and columns cut short: the plain search, where it ends, keeps the same one.
TEST_F(SearchComparison, LargerFillingsKeepTheSmallestCompletion) {
    std::mt19937 random(20261220);
    int compared = 0;
    for (int round = 0; round < 300; ++round) {
        const uint32_t side = 7 + random() % 5;
        const std::vector<int32_t> filling =
            RandomFilling(random, side, side, 0.15 + 0.05 * (random() % 3), 9);
        TBoard board;
        board.BuildFromTemplate(side, side, filling.data());
        if (round % 3 == 0) {
            PlaceSome(random, board, filling, true);
        }
        TBoard plainSolution;
        uint32_t plainCount = 0;
        if (!CountSolutionsInIndexOrder(board, 0, plainCount, true, plainSolution, nullptr,
                                        {nullptr, 200'000})) {
            continue;
        }
        TBoard solution;
        uint32_t count = 0;
        ASSERT_TRUE(CountSolutions(board, 0, count, true, solution));
        EXPECT_EQ(count, plainCount) << "round " << round;
        EXPECT_EQ(solution.cells, plainSolution.cells) << "round " << round;
        compared += plainCount > 1 ? 1 : 0;
    }
    EXPECT_GT(compared, 150);
}

// Boards whose smallest completion took millions of nodes, the walk's last
// question on each refuted only by a long search.
TEST_F(SearchComparison, StalledWalksEndWithinAFewThousandNodes) {
    for (const auto& [side, seed] : {std::pair{14u, 0u}, {12u, 7u}, {16u, 19u}}) {
        const std::vector<int32_t> filling = FamilyFilling(side, seed);
        TBoard board;
        board.BuildFromTemplate(side, side, filling.data());
        TBoard solution;
        uint32_t count = 0;
        TSearchStats stats;
        EXPECT_TRUE(CountSolutions(board, 0, count, true, solution, &stats, {nullptr, 50'000}))
            << side << "/" << seed << ": " << stats.nodes << " nodes";
        EXPECT_EQ(count, 2u);
    }
}

// Each thread keeps the search's storage from call to call: threads counting at
// once, over boards of mixed sizes in different orders, get the answers and the
// node counts of one thread alone.
TEST_F(SearchComparison, ThreadsSearchingAtOnceGetTheAnswersOfOne) {
    struct TAnswer {
        uint32_t count = 0;
        std::vector<int32_t> kept;
        uint64_t nodes = 0;
        bool operator==(const TAnswer&) const = default;
    };
    const auto answer = [](TBoard& board) {
        TAnswer result;
        TBoard solution;
        TSearchStats stats;
        CountSolutions(board, 0, result.count, true, solution, &stats);
        result.kept = solution.cells;
        result.nodes = stats.nodes;
        return result;
    };

    std::mt19937 random(20261219);
    std::vector<std::array<uint32_t, 2>> sizes;
    std::vector<std::vector<int32_t>> fillings;
    std::vector<TAnswer> expected;
    for (int round = 0; round < 200; ++round) {
        const auto rows = static_cast<uint32_t>(4 + random() % 7);
        const auto columns = static_cast<uint32_t>(4 + random() % 7);
        const std::array<uint32_t, 2> size{rows, columns};
        fillings.push_back(RandomFilling(random, size[0], size[1], 0.2, 2 + random() % 5));
        sizes.push_back(size);
        TBoard board;
        board.BuildFromTemplate(size[0], size[1], fillings.back().data());
        expected.push_back(answer(board));
    }

    constexpr size_t ThreadCount = 4;
    // Prime to the board count, so that each thread meets every board.
    constexpr std::array<size_t, ThreadCount> Strides{1, 3, 7, 9};
    std::array<std::vector<TAnswer>, ThreadCount> found;
    std::vector<std::thread> threads;
    for (size_t t = 0; t < ThreadCount; ++t) {
        threads.emplace_back([&, t] {
            found[t].resize(fillings.size());
            for (size_t step = 0; step < fillings.size(); ++step) {
                const size_t index = (step * Strides[t] + 37 * t) % fillings.size();
                TBoard board;
                board.BuildFromTemplate(sizes[index][0], sizes[index][1], fillings[index].data());
                found[t][index] = answer(board);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (size_t t = 0; t < ThreadCount; ++t) {
        for (size_t index = 0; index < fillings.size(); ++index) {
            EXPECT_TRUE(found[t][index] == expected[index])
                << "thread " << t << ", board " << index;
        }
    }
}

class DataBoard : public SearchComparison, public ::testing::WithParamInterface<const char*> {};

// Boards the plain search answers in milliseconds, as they stand and partly
// placed.
TEST_P(DataBoard, SameAnswersAsThePlainSearch) {
    TBoard board = ParsedBoard(ReadDataFile(std::string(GetParam()) + ".board"));
    ExpectSameAnswers(board, GetParam());

    // The published solution's digits, for the puzzles that have one.
    std::vector<int32_t> solved;
    if (!std::string(GetParam()).starts_with("adversarial")) {
        std::istringstream tokens(ReadDataFile(std::string(GetParam()) + ".solution"));
        for (std::string token; tokens >> token;) {
            solved.push_back(token == "#" ? CellUnfillable : std::stoi(token));
        }
    }
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        TBoard placed = ParsedBoard(ReadDataFile(std::string(GetParam()) + ".board"));
        const bool ownDigits = !solved.empty() && round % 2 == 0;
        PlaceSome(random, placed, solved, ownDigits);
        ExpectSameAnswers(placed, std::string(GetParam()) +
                                      (ownDigits ? " with solution digits" : " with candidates"));
    }
}

std::string BoardTestName(const ::testing::TestParamInfo<const char*>& testCase) {
    std::string name = testCase.param;
    std::erase_if(name, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; });
    return name;
}

INSTANTIATE_TEST_SUITE_P(Boards, DataBoard,
                         ::testing::Values("wikipedia", "nikoli-k0", "nikoli-k1", "nikoli-k2",
                                           "nikoli-k3", "nikoli-k4", "nikoli-k5", "nikoli-k6",
                                           "adversarial/row4", "adversarial/row6"),
                         BoardTestName);

// Seconds for the plain search: labelled slow.
INSTANTIATE_TEST_SUITE_P(SlowPuzzles, DataBoard, ::testing::Values("nikoli-k7", "adversarial/row8"),
                         BoardTestName);

// Boards that take the plain search from seconds to far longer: the published
// solution, or no solution for the boards built to defeat a search in index order.
TEST_F(SearchComparison, HardBoardsGetTheirKnownAnswers) {
    for (const char* name : {"nikoli-k7", "nikoli-k8", "nikoli-k9", "adversarial/row8",
                             "adversarial/row10", "adversarial/blocks14"}) {
        TBoard board = ParsedBoard(ReadDataFile(std::string(name) + ".board"));
        const std::vector<int32_t> before = Snapshot(board);
        TBoard solution;
        uint32_t count = 0;
        TSearchStats stats;
        CountSolutions(board, 0, count, true, solution, &stats);
        EXPECT_EQ(Snapshot(board), before) << name;
        // Revised exactly at the root, every run of the puzzle that took 104
        // branches leaves each cell only the digits it can hold.
        if (std::string(name) == "nikoli-k9") {
            EXPECT_EQ(stats.nodes, 0u);
        }
        if (std::string(name).starts_with("adversarial")) {
            EXPECT_EQ(count, 0u) << name;
            EXPECT_EQ(solution.cellCount, 0u) << name;
        } else {
            EXPECT_EQ(count, 1u) << name;
            EXPECT_EQ(CellRows(solution), ReadDataFile(std::string(name) + ".solution")) << name;
        }
    }
}

} // namespace
