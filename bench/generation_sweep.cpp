// The time to one accepted puzzle over wide ranges of seeds, per grid size and
// level, through the loop that tessarine-cli generate runs (GenerateFromSeed
// with the documented work limits and the 10-second budget), in this process.
// Each row takes the seeds 1 to N and N seeds drawn above 10^9 (a fixed
// sequence, the same on every run); it prints the percentiles, the slowest
// seeds by name, and how many seeds' puzzles a work limit changed.
//
//   build/bin/generation_sweep [--seeds N] [--sizes 6,9] [--levels 1,3] [--no-limits]
//                              [--fillings F] [--nodes N] [--layouts L] [--budget S] [--raw]
//                              [--limited FILE] [--cpu] [--digest FILE]
//
// --cpu times each seed by the processor time of the whole process (workers
// included) rather than the wall clock: steadier on a shared machine, and
// run pinned to one processor (taskset -c N, so that no proof workers start)
// what one processor alone would take.
// --no-limits drops the work limits (the unlimited puzzles, for comparison);
// --raw prints one line per seed: size level seed ms calls work_limited
// fillings most_proof_nodes accepted_proof_nodes result. --fillings, --nodes
// and --layouts replace one of the work limits. --limited appends to FILE, per
// row, the seeds whose first call reached a work limit. --digest appends to
// FILE one line per seed: size level seed accepted_seed fillings result and a
// hash of the puzzle's grid, so that two builds' puzzles can be compared.

#include "generator/generate_puzzle.h"
#include "generator/seeded_generation.h"
#include "platform/diagnostics.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<uint32_t> NumberList(const std::string& text) {
    std::vector<uint32_t> numbers;
    std::istringstream in(text);
    for (std::string item; std::getline(in, item, ',');) {
        numbers.push_back(static_cast<uint32_t>(std::stoul(item)));
    }
    return numbers;
}

std::vector<uint32_t> SweepSeeds(uint32_t count) {
    std::vector<uint32_t> seeds;
    for (uint32_t seed = 1; seed <= count; ++seed) {
        seeds.push_back(seed);
    }
    std::mt19937 draw(20261219);
    std::uniform_int_distribution<uint32_t> above(1'000'000'001u, 4'294'967'295u);
    for (uint32_t k = 0; k < count; ++k) {
        seeds.push_back(above(draw));
    }
    return seeds;
}

// Milliseconds of processor time the process has used.
double ProcessMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct TSeedTime {
    double ms = 0;
    uint32_t seed = 0;
};

double Percentile(std::vector<TSeedTime> times, double fraction) {
    std::sort(times.begin(), times.end(),
              [](const TSeedTime& a, const TSeedTime& b) { return a.ms < b.ms; });
    const auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(times.size())));
    return times[std::max<size_t>(rank, 1) - 1].ms;
}

const char* ResultName(TGenerationResult result) {
    switch (result) {
    case TGenerationResult::Generated:
        return "generated";
    case TGenerationResult::WorkLimitReached:
        return "work-limit";
    case TGenerationResult::OutOfTime:
        return "out-of-time";
    case TGenerationResult::Stopped:
        return "stopped";
    case TGenerationResult::Refused:
        return "refused";
    }
    return "?";
}

} // namespace

int main(int argc, char** argv) {
    uint32_t seedCount = 1000;
    std::vector<uint32_t> sizes{6, 7, 9, 12, 14};
    std::vector<uint32_t> levels{1, 2, 3};
    bool limits = true;
    bool raw = false;
    bool cpu = false;
    std::string limitedFile;
    std::string digestFile;
    uint32_t budget = 10;
    std::vector<std::pair<std::string, uint64_t>> overrides;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const std::string value = i + 1 < argc ? argv[i + 1] : "";
        if (option == "--seeds") {
            seedCount = static_cast<uint32_t>(std::stoul(value));
            ++i;
        } else if (option == "--sizes") {
            sizes = NumberList(value);
            ++i;
        } else if (option == "--levels") {
            levels = NumberList(value);
            ++i;
        } else if (option == "--budget") {
            budget = static_cast<uint32_t>(std::stoul(value));
            ++i;
        } else if (option == "--fillings" || option == "--nodes" || option == "--layouts") {
            overrides.push_back({option, std::stoull(value)});
            ++i;
        } else if (option == "--no-limits") {
            limits = false;
        } else if (option == "--limited") {
            limitedFile = value;
            ++i;
        } else if (option == "--digest") {
            digestFile = value;
            ++i;
        } else if (option == "--raw") {
            raw = true;
        } else if (option == "--cpu") {
            cpu = true;
        } else {
            std::cerr << "unknown option " << option << '\n';
            return 64;
        }
    }
    const std::vector<uint32_t> seeds = SweepSeeds(seedCount);
    std::ostringstream sink;
    const platform::DiagnosticsRedirect silenced(sink);

    std::cout << "| Size | Level | Seeds | Median | 90th pct | Slowest | Slowest seeds | Calls / "
                 "puzzle | Work-limited seeds | Failed |\n"
                 "|---:|---:|---:|---:|---:|---:|---|---:|---|---:|\n";
    for (const uint32_t size : sizes) {
        for (const uint32_t level : levels) {
            TGenerationRequest request;
            request.rows = size;
            request.columns = size;
            request.blackTarget = BlackTargetFor(size, size, level);
            request.budgetSeconds = budget;
            if (limits) {
                request.work = DefaultWorkLimits(size, size);
            }
            for (const auto& [name, number] : overrides) {
                if (name == "--fillings") {
                    request.work.fillings = static_cast<uint32_t>(number);
                } else if (name == "--layouts") {
                    request.work.layouts = static_cast<uint32_t>(number);
                } else {
                    request.work.proofNodes = number;
                }
            }
            std::vector<int32_t> out(static_cast<size_t>(size) * size);
            std::vector<TSeedTime> times;
            std::vector<uint32_t> limited;
            uint32_t failed = 0;
            uint64_t calls = 0;
            std::ofstream digest;
            if (!digestFile.empty()) {
                digest.open(digestFile, std::ios::app);
            }
            for (const uint32_t first : seeds) {
                uint32_t seed = first;
                TSeededGeneration record;
                const auto start = std::chrono::steady_clock::now();
                const double cpuStart = ProcessMilliseconds();
                const TGenerationResult result =
                    GenerateFromSeed(request, seed, out, &record, 1000);
                const double ms = cpu ? ProcessMilliseconds() - cpuStart
                                      : std::chrono::duration<double, std::milli>(
                                            std::chrono::steady_clock::now() - start)
                                            .count();
                sink.str({});
                times.push_back({ms, first});
                calls += record.calls;
                failed += result == TGenerationResult::Generated ? 0 : 1;
                if (record.workLimited > 0) {
                    limited.push_back(first);
                }
                if (digest.is_open()) {
                    uint64_t hash = 14695981039346656037ull; // FNV-1a over the grid
                    for (const int32_t value : out) {
                        hash = (hash ^ static_cast<uint32_t>(value)) * 1099511628211ull;
                    }
                    digest << size << ' ' << level << ' ' << first << ' ' << record.acceptedSeed
                           << ' ' << record.fillingsTried << ' ' << ResultName(result) << ' '
                           << std::hex << hash << std::dec << '\n';
                }
                if (raw) {
                    std::cerr << size << ' ' << level << ' ' << first << ' ' << ms << ' '
                              << record.calls << ' ' << record.workLimited << ' '
                              << record.accepted.fillingsTried << ' '
                              << record.accepted.mostProofNodes << ' '
                              << record.accepted.acceptedProofNodes << ' ' << ResultName(result)
                              << '\n';
                }
            }
            std::vector<TSeedTime> slowest = times;
            std::sort(slowest.begin(), slowest.end(),
                      [](const TSeedTime& a, const TSeedTime& b) { return a.ms > b.ms; });
            std::ostringstream named;
            for (size_t k = 0; k < std::min<size_t>(3, slowest.size()); ++k) {
                named << (k > 0 ? ", " : "") << slowest[k].seed << " (" << std::fixed
                      << std::setprecision(0) << slowest[k].ms << " ms)";
            }
            if (!limitedFile.empty()) {
                std::ofstream list(limitedFile, std::ios::app);
                list << size << 'x' << size << " level " << level << ':';
                for (const uint32_t seed : limited) {
                    list << ' ' << seed;
                }
                list << '\n';
            }
            std::cout << "| " << size << " | " << level << " | " << times.size() << " | "
                      << std::fixed << std::setprecision(2) << Percentile(times, 0.5) << " ms | "
                      << Percentile(times, 0.9) << " ms | " << Percentile(times, 1.0) << " ms | "
                      << named.str() << " | "
                      << static_cast<double>(calls) / static_cast<double>(times.size()) << " | "
                      << limited.size() << " | " << failed << " |" << std::endl;
        }
    }
    return 0;
}
