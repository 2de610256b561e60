// Time to one accepted puzzle, per grid size and difficulty level, through the
// loop that tessarine-cli generate and the game run: seed, GeneratePuzzle with a
// budget of 10 seconds, seed again after a false result. Long calls prove on
// worker threads, as they do in the game. Then the proofs of the
// fillings that the generator tries, with the propagating search and with the
// plain search in index order, side by side.
//
//   build/bin/generation_bench
//   build/bin/generation_bench --benchmark_filter='/9/'   (one size)
//   build/bin/generation_bench --benchmark_filter='Proof'  (the proofs only)

#include "engine/board.h"
#include "engine/combinations.h"
#include "engine/solver.h"
#include "generator/filled_template.h"
#include "generator/generate_puzzle.h"
#include "generator/seeded_generation.h"
#include "generator/template.h"
#include "platform/diagnostics.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <sstream>
#include <vector>

namespace {

constexpr uint32_t BudgetSeconds = 10;
constexpr uint32_t SeedCount = 20;
// A seed whose loop has not produced a puzzle after this many calls is counted
// as a failure, so that the table ends in bounded time.
constexpr uint32_t MaxCallsPerSeed = 12;

uint32_t SeedAt(uint32_t index) {
    return 1000 * index + 1;
}

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    // Nearest rank: the smallest value with at least this fraction at or below it.
    const auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    return values[std::max<size_t>(rank, 1) - 1];
}

// The generator's template dumps and diagnostics are not part of the measurement.
class CSilencedOutput {
public:
    CSilencedOutput() = default;
    CSilencedOutput(const CSilencedOutput&) = delete;
    CSilencedOutput& operator=(const CSilencedOutput&) = delete;

    void Clear() { m_sink.str({}); }

private:
    std::ostringstream m_sink;
    platform::DiagnosticsRedirect m_redirect{m_sink};
};

void GenerateAcceptedPuzzle(benchmark::State& state) {
    const auto size = static_cast<uint32_t>(state.range(0));
    const auto level = static_cast<uint32_t>(state.range(1));
    const uint32_t target = BlackTargetFor(size, size, level);
    std::vector<int32_t> out(static_cast<size_t>(size) * size);

    std::vector<double> seconds;
    std::vector<double> proofSeconds;
    double calls = 0;
    double fillings = 0;
    double allSeconds = 0;
    double allProofSeconds = 0;
    uint32_t failures = 0;
    for (auto _ : state) {
        CSilencedOutput silenced;
        for (uint32_t index = 0; index < SeedCount; ++index) {
            uint32_t seed = SeedAt(index);
            TSeededGeneration record;
            const auto start = std::chrono::steady_clock::now();
            const bool accepted = GenerateFromSeed(size, size, target, BudgetSeconds, seed, out,
                                                   &record, MaxCallsPerSeed);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            silenced.Clear();
            allSeconds += took.count();
            allProofSeconds += record.proofSeconds;
            calls += record.calls;
            fillings += record.fillingsTried;
            if (!accepted) {
                ++failures;
                continue;
            }
            seconds.push_back(took.count());
            proofSeconds.push_back(record.lastProofSeconds);
        }
    }
    const double accepted = static_cast<double>(seconds.size());
    if (seconds.empty()) {
        state.SkipWithError("no seed produced a puzzle");
        return;
    }
    state.counters["median_ms"] = 1000 * Percentile(seconds, 0.5);
    state.counters["p90_ms"] = 1000 * Percentile(seconds, 0.9);
    state.counters["max_ms"] = 1000 * Percentile(seconds, 1.0);
    state.counters["calls"] = calls / accepted;
    state.counters["fillings"] = fillings / accepted;
    state.counters["proof_median_us"] = 1e6 * Percentile(proofSeconds, 0.5);
    state.counters["proof_max_us"] = 1e6 * Percentile(proofSeconds, 1.0);
    // The proofs' processor time, accepted fillings or not, against the wall
    // time; above 100 where workers prove while the filling goes on.
    state.counters["proving_pct"] = 100 * allProofSeconds / allSeconds;
    state.counters["failed_seeds"] = failures;
}

// The fillings one seed's first call proves, up to the first unique one or a cap
// that keeps the plain search's share of the run in bounds.
constexpr uint32_t FillingsPerSeed = 20;

std::vector<std::vector<int32_t>> FillingsOfSeeds(uint32_t size, uint32_t level) {
    BuildCombinationTables(); // the filling walks the combination lists
    std::vector<std::vector<int32_t>> fillings;
    const uint32_t target = BlackTargetFor(size, size, level);
    for (uint32_t index = 0; index < SeedCount; ++index) {
        TRandom random(SeedAt(index));
        TTemplate layout;
        if (!layout.Generate(size, size, target, random)) {
            continue;
        }
        for (uint32_t tried = 0; tried < FillingsPerSeed; ++tried) {
            TFilledTemplate filled(layout);
            if (!filled.FillDigits(random)) {
                continue;
            }
            fillings.push_back(filled.values);
            TBoard board;
            board.BuildFromTemplate(size, size, filled.values.data());
            FillObviousTest(board);
            TBoard unused;
            uint32_t count = 0;
            CountSolutions(board, 0, count, false, unused);
            if (count == 1) {
                break;
            }
        }
    }
    return fillings;
}

// The proof as the generator runs it, over every filling; the seconds it took.
double ProveAll(uint32_t size, const std::vector<std::vector<int32_t>>& fillings,
                decltype(&CountSolutions) search, uint32_t& unique) {
    unique = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const std::vector<int32_t>& values : fillings) {
        TBoard board;
        board.BuildFromTemplate(size, size, values.data());
        FillObviousTest(board);
        TBoard unused;
        uint32_t count = 0;
        search(board, 0, count, false, unused, nullptr, {});
        unique += count == 1 ? 1 : 0;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

void ProofSearches(benchmark::State& state) {
    const auto size = static_cast<uint32_t>(state.range(0));
    const auto level = static_cast<uint32_t>(state.range(1));
    std::vector<std::vector<int32_t>> fillings;
    {
        CSilencedOutput silenced;
        fillings = FillingsOfSeeds(size, level);
    }
    double fastSeconds = 0;
    double plainSeconds = 0;
    uint32_t fastUnique = 0;
    uint32_t plainUnique = 0;
    for (auto _ : state) {
        CSilencedOutput silenced;
        fastSeconds = ProveAll(size, fillings, &CountSolutions, fastUnique);
        plainSeconds = ProveAll(size, fillings, &CountSolutionsInIndexOrder, plainUnique);
    }
    if (fastUnique != plainUnique) {
        state.SkipWithError("the two searches disagree");
        return;
    }
    const double proofs = static_cast<double>(std::max<size_t>(fillings.size(), 1));
    state.counters["proofs"] = static_cast<double>(fillings.size());
    state.counters["unique"] = fastUnique;
    state.counters["fast_us"] = 1e6 * fastSeconds / proofs;
    state.counters["plain_us"] = 1e6 * plainSeconds / proofs;
    state.counters["ratio"] = fastSeconds > 0 ? plainSeconds / fastSeconds : 0;
}

} // namespace

BENCHMARK(ProofSearches)
    ->ArgNames({"size", "level"})
    ->ArgsProduct({{6, 7, 9, 12, 14}, {1, 2, 3}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// The CPU column counts every thread of the process: the proof workers too.
BENCHMARK(GenerateAcceptedPuzzle)
    ->ArgNames({"size", "level"})
    ->ArgsProduct({{6, 7, 9, 12, 14}, {1, 2, 3}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

BENCHMARK_MAIN();
