// Time to one accepted puzzle, per grid size and difficulty level, through the
// loop that tessarine-cli generate and the game run: seed, GeneratePuzzle with a
// budget of 10 seconds, seed again after a false result.
//
//   build/bin/generation_bench
//   build/bin/generation_bench --benchmark_filter='/9/'   (one size)

#include "generator/generate_puzzle.h"
#include "generator/seeded_generation.h"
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
    platform::CDiagnosticsRedirect m_redirect{m_sink};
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
    // How much of all the time went into proving, accepted fillings or not.
    state.counters["proving_pct"] = 100 * allProofSeconds / allSeconds;
    state.counters["failed_seeds"] = failures;
}

} // namespace

BENCHMARK(GenerateAcceptedPuzzle)
    ->ArgNames({"size", "level"})
    ->ArgsProduct({{6, 7, 9, 12, 14}, {1, 2, 3}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

BENCHMARK_MAIN();
