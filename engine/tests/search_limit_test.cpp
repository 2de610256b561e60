// The searches stop when their limit says so and leave the board as it was;
// within the limit they answer as before.
#include "engine/combinations.h"
#include "engine/second_solution.h"
#include "engine/solver.h"
#include "engine/tests/support/board_families.h"
#include "engine/tests/test_boards.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

bool AllRunsEmpty(const TBoard& board) {
    for (uint32_t cell = 0; cell < board.cellCount; ++cell) {
        for (const TRun* run : {board.DownRun(cell), board.AcrossRun(cell)}) {
            if (run != nullptr && run->placed.Bits() != 0) {
                return false;
            }
        }
    }
    return true;
}

class SearchLimit : public ::testing::Test {
protected:
    void SetUp() override { BuildCombinationTables(); }
};

TEST_F(SearchLimit, NodeLimitStopsTheSearchAndLeavesTheBoard) {
    // The plain search on a board it would take minutes over; the propagating
    // search on a random filling with several solutions, with half the nodes
    // it needs for the smallest.
    TBoard mismatch = MismatchBoard(6);
    TBoard published = ParsedBoard(ReadDataFile("adversarial/several12.board"));
    TSearchStats needed;
    uint32_t count = 0;
    TBoard solution;
    ASSERT_TRUE(CountSolutions(published, 0, count, true, solution, &needed));
    ASSERT_GT(needed.nodes, 10u);

    using TSearch = decltype(&CountSolutions);
    const struct {
        TSearch search;
        TBoard& board;
        uint64_t nodeLimit;
    } cases[] = {{&CountSolutionsInIndexOrder, mismatch, 20000},
                 {&CountSolutions, published, needed.nodes / 2}};
    for (const auto& [search, board, nodeLimit] : cases) {
        const std::string before = CellRows(board);
        TSearchStats stats;
        count = 0;
        EXPECT_FALSE(search(board, 0, count, true, solution, &stats, {nullptr, nodeLimit}));
        EXPECT_EQ(stats.nodes, nodeLimit);
        EXPECT_EQ(CellRows(board), before);
        EXPECT_TRUE(AllRunsEmpty(board));
    }
}

TEST_F(SearchLimit, StopFromAnotherThreadEndsTheSearch) {
    TBoard board = MismatchBoard(7);
    std::atomic<bool> stop = false;
    std::thread stopper([&] { stop = true; });
    uint32_t count = 0;
    TBoard solution;
    const bool finished =
        CountSolutionsInIndexOrder(board, 0, count, true, solution, nullptr, {&stop, 0});
    stopper.join();
    EXPECT_FALSE(finished);
    EXPECT_TRUE(AllRunsEmpty(board));

    // A stop already given stops the other searches before they begin.
    TBoard published = ParsedBoard(ReadDataFile("nikoli-k9.board"));
    EXPECT_FALSE(CountSolutions(published, 0, count, true, solution, nullptr, {&stop, 0}));
    TBoard twoWays = ParsedBoard("3 3\n0 1 2 3 6 \n1 3 2 0 0\n2 3 2 0 0\n3 0 0 3 2\n6 0 0 3 2\n");
    TBoard first;
    TBoard other;
    count = 0;
    ASSERT_TRUE(CountSolutions(twoWays, 0, count, true, first));
    EXPECT_EQ(FindSecondSolution(twoWays, first, other, {&stop, 0}), TSecondSolution::Stopped);
    EXPECT_EQ(CellRows(twoWays), "# # #\n# 0 0\n# 0 0\n");
}

// Totals of a closed region that cannot agree: no solution, without a node.
TEST_F(SearchLimit, RegionTotalsThatCannotAgreeNeedNoSearch) {
    for (const uint32_t side : {4u, 6u, 9u}) {
        TBoard board = MismatchBoard(side);
        TSearchStats stats;
        uint32_t count = 0;
        TBoard solution;
        EXPECT_TRUE(CountSolutions(board, 0, count, true, solution, &stats, {nullptr, 1}));
        EXPECT_EQ(count, 0u) << side;
        EXPECT_EQ(stats.nodes, 0u) << side;
    }
}

TEST_F(SearchLimit, WithinTheLimitTheAnswerIsUnchanged) {
    for (const char* name : {"wikipedia", "nikoli-k5", "nikoli-k9"}) {
        TBoard board = ParsedBoard(ReadDataFile(std::string(name) + ".board"));
        TSearchStats stats;
        uint32_t count = 0;
        TBoard solution;
        ASSERT_TRUE(CountSolutions(board, 0, count, true, solution, &stats));
        const std::atomic<bool> noStop = false;
        uint32_t limitedCount = 0;
        TBoard limitedSolution;
        EXPECT_TRUE(CountSolutions(board, 0, limitedCount, true, limitedSolution, nullptr,
                                   {&noStop, stats.nodes + 1}))
            << name;
        EXPECT_EQ(limitedCount, count) << name;
        EXPECT_EQ(limitedSolution.cells, solution.cells) << name;
    }
}

} // namespace
