// The solution count as the generator and the hand-entry check run it, on the
// published puzzles (one solution each) and on the boards built to defeat a
// search in index order (none): the propagating search in the timing loop, the
// plain search in index order timed beside it on the same board, and their ratio.
//
//   build/bin/engine_bench
//   TESSARINE_BENCH_PLAIN_LIMIT=0 build/bin/engine_bench   (the plain search everywhere)
//
// The plain search takes minutes or longer on some boards; by default it runs only
// where it ends within seconds, and the others show plain_ms and ratio as 0.
#include "engine/board_text.h"
#include "engine/combinations.h"
#include "engine/solver.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool ReadPuzzle(const std::string& name, TBoard& board) {
    std::ifstream in(std::string(TESSARINE_PUZZLE_DATA) + "/" + name + ".board", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return in && ParseBoardText(SplitBoardText(text.str()), board);
}

// Whether the plain search runs on a board where it takes this many seconds or
// more by itself; 0 runs it everywhere.
bool RunsPlain(int plainSeconds) {
    const char* limit = std::getenv("TESSARINE_BENCH_PLAIN_LIMIT");
    const int seconds = limit != nullptr ? std::atoi(limit) : 10;
    return seconds == 0 || plainSeconds < seconds;
}

// plainSeconds: about how long the plain search takes on the board by itself.
void CompareSearches(benchmark::State& state, const char* name, uint32_t expectedCount,
                     int plainSeconds) {
    BuildCombinationTables();
    TBoard board;
    if (!ReadPuzzle(name, board)) {
        state.SkipWithError("the puzzle cannot be read");
        return;
    }
    TBoard solution;
    uint32_t count = 0;
    TSearchStats stats;
    const auto fastStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        count = 0;
        stats = {};
        CountSolutions(board, 0, count, true, solution, &stats);
        benchmark::DoNotOptimize(count);
    }
    const std::chrono::duration<double> fastTook = std::chrono::steady_clock::now() - fastStart;
    if (count != expectedCount) {
        state.SkipWithError("the propagating search gives another count");
        return;
    }
    const double fastSecondsEach = fastTook.count() / static_cast<double>(state.iterations());
    state.counters["nodes"] = static_cast<double>(stats.nodes);

    if (!RunsPlain(plainSeconds)) {
        state.counters["plain_ms"] = 0;
        state.counters["ratio"] = 0;
        return;
    }
    // The plain search is timed over enough repetitions to last a tenth of a second.
    TBoard plainSolution;
    uint32_t plainCount = 0;
    uint64_t repetitions = 0;
    const auto start = std::chrono::steady_clock::now();
    std::chrono::duration<double> plainTook{};
    do {
        plainCount = 0;
        CountSolutionsInIndexOrder(board, 0, plainCount, true, plainSolution);
        ++repetitions;
        plainTook = std::chrono::steady_clock::now() - start;
    } while (plainTook.count() < 0.1);
    if (plainCount != count || plainSolution.cells != solution.cells) {
        state.SkipWithError("the two searches disagree");
        return;
    }
    const double plainSecondsEach = plainTook.count() / static_cast<double>(repetitions);
    state.counters["plain_ms"] = 1000 * plainSecondsEach;
    state.counters["ratio"] = plainSecondsEach / fastSecondsEach;
}

} // namespace

// Each board with its expected count and about the seconds the plain search takes.
BENCHMARK_CAPTURE(CompareSearches, wikipedia, "wikipedia", 1, 0);
BENCHMARK_CAPTURE(CompareSearches, nikoli_k0, "nikoli-k0", 1, 0);
BENCHMARK_CAPTURE(CompareSearches, nikoli_k1, "nikoli-k1", 1, 0);
BENCHMARK_CAPTURE(CompareSearches, nikoli_k2, "nikoli-k2", 1, 0);
BENCHMARK_CAPTURE(CompareSearches, nikoli_k3, "nikoli-k3", 1, 0);
BENCHMARK_CAPTURE(CompareSearches, nikoli_k4, "nikoli-k4", 1, 0);
BENCHMARK_CAPTURE(CompareSearches, nikoli_k5, "nikoli-k5", 1, 0);
BENCHMARK_CAPTURE(CompareSearches, nikoli_k6, "nikoli-k6", 1, 0);
BENCHMARK_CAPTURE(CompareSearches, nikoli_k7, "nikoli-k7", 1, 1);
BENCHMARK_CAPTURE(CompareSearches, nikoli_k8, "nikoli-k8", 1, 1);
BENCHMARK_CAPTURE(CompareSearches, nikoli_k9, "nikoli-k9", 1, 600);
BENCHMARK_CAPTURE(CompareSearches, row4, "adversarial/row4", 0, 0);
BENCHMARK_CAPTURE(CompareSearches, row6, "adversarial/row6", 0, 0);
BENCHMARK_CAPTURE(CompareSearches, row8, "adversarial/row8", 0, 3);
BENCHMARK_CAPTURE(CompareSearches, row10, "adversarial/row10", 0, 600);
BENCHMARK_CAPTURE(CompareSearches, blocks14, "adversarial/blocks14", 0, 600);
