// The uniqueness check as the generator and the hand-entry check run it: a full
// CountSolutions of a published puzzle with one solution.
#include "engine/board_text.h"
#include "engine/combinations.h"
#include "engine/solver.h"

#include <benchmark/benchmark.h>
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

void CountSolutionsOf(benchmark::State& state, const char* name) {
    BuildCombinationTables();
    TBoard board;
    if (!ReadPuzzle(name, board)) {
        state.SkipWithError("the puzzle cannot be read");
        return;
    }
    TBoard solution;
    uint32_t count = 0;
    for (auto _ : state) {
        count = 0;
        CountSolutions(board, 0, count, true, solution);
        benchmark::DoNotOptimize(count);
    }
    if (count != 1) {
        state.SkipWithError("the puzzle does not have exactly one solution");
    }
}

BENCHMARK_CAPTURE(CountSolutionsOf, wikipedia, "wikipedia")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CountSolutionsOf, nikoli_k0, "nikoli-k0")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CountSolutionsOf, nikoli_k3, "nikoli-k3")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CountSolutionsOf, nikoli_k5, "nikoli-k5")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CountSolutionsOf, nikoli_k6, "nikoli-k6")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CountSolutionsOf, nikoli_k7, "nikoli-k7")->Unit(benchmark::kMillisecond);

} // namespace
