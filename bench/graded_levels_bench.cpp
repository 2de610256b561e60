// The levels by technique over many seeds: for each size and graded level, the
// time from a seed to its puzzle (GenerateFromSeed with the level's request,
// the next seeds included when a call reaches its work limits), in process,
// and whether every puzzle keeps its level's promise and differs from the
// other levels' puzzle of the seed. Prints the tables of docs/difficulty.md.
//
//   build/bin/graded_levels_bench [SEEDS [SIZE...]]
//
// Each row takes the seeds 1 to SEEDS and as many seeds drawn above 10^9
// (the same ones on every run). GRADED_LEVELS=34 in the environment runs only
// those levels (here Hard and Expert), to spread a long run over processes.
// GRADED_CPU=1 times each seed by the processor time of the whole process
// (workers included) rather than the wall clock; pinned to one processor
// (taskset -c N, so that no proof workers start) that is what one processor
// alone would take. GRADED_PART=i/n takes only every n-th seed of each row,
// from the i-th (0 to n - 1) on, to spread one row over n processes, and
// GRADED_TIMES=FILE appends "size level seed seconds kept puzzle" for every
// seed to FILE (kept: 1 when the puzzle is in the level's band; puzzle: a
// hash of its grid), from which the rows of the parts are put together.

#include "engine/board.h"
#include "engine/combinations.h"
#include "engine/logical_solver.h"
#include "generator/graded_levels.h"
#include "generator/seeded_generation.h"
#include "platform/diagnostics.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string_view>
#include <vector>

namespace {

double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct TCall {
    double seconds = 0;
    uint32_t seed = 0;
};

// The work units (TWorkLimits::gradeWork) the level's grading of the board
// takes: the least limit that does not stop it.
uint64_t GradingWork(TGradedLevel level, const TBoard& board) {
    uint64_t low = 0;         // stops
    uint64_t high = 1u << 26; // does not
    while (high - low > 1) {
        const uint64_t middle = low + (high - low) / 2;
        (GradeForLevel(level, board, {nullptr, middle}).stopped ? low : high) = middle;
    }
    return high;
}

std::string Milliseconds(double seconds) {
    std::ostringstream text;
    text.precision(seconds < 0.01 ? 2 : 3);
    text << seconds * 1000 << " ms";
    return text.str();
}

} // namespace

int main(int argc, char** argv) {
    const uint32_t seedCount = argc > 1 ? static_cast<uint32_t>(std::atoi(argv[1])) : 1000;
    std::vector<uint32_t> sizes;
    for (int k = 2; k < argc; ++k) {
        sizes.push_back(static_cast<uint32_t>(std::atoi(argv[k])));
    }
    if (sizes.empty()) {
        sizes = {6, 7, 9, 12, 14};
    }
    // GRADED_WORK=1: also the most grading work of an accepted puzzle (slow).
    const bool measureWork = std::getenv("GRADED_WORK") != nullptr;
    const bool cpu = std::getenv("GRADED_CPU") != nullptr;
    BuildCombinationTables();
    std::ostringstream sink;
    const platform::DiagnosticsRedirect silenced(sink);

    std::vector<uint32_t> seeds;
    for (uint32_t seed = 1; seed <= seedCount; ++seed) {
        seeds.push_back(seed);
    }
    std::mt19937 draw(20261219);
    std::uniform_int_distribution<uint32_t> above(1'000'000'001u, UINT32_MAX);
    for (uint32_t k = 0; k < seedCount; ++k) {
        seeds.push_back(above(draw));
    }
    if (const char* part = std::getenv("GRADED_PART")) {
        const uint32_t index = static_cast<uint32_t>(std::atoi(part));
        const char* slash = std::strchr(part, '/');
        const uint32_t parts = slash != nullptr ? static_cast<uint32_t>(std::atoi(slash + 1)) : 1;
        std::vector<uint32_t> taken;
        for (size_t k = index; parts != 0 && k < seeds.size(); k += parts) {
            taken.push_back(seeds[k]);
        }
        seeds = std::move(taken);
    }
    std::ofstream times;
    if (const char* file = std::getenv("GRADED_TIMES")) {
        times.open(file, std::ios::app);
    }

    std::cout << "| size | level | seeds | p50 | p90 | max | slowest seed | seeds per puzzle | "
                 "outside the band | same as another level | most grading work (seed) | "
                 "gradings at the limit, accepted calls | row's time |\n"
                 "|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const uint32_t size : sizes) {
        std::map<uint32_t, std::array<std::vector<int32_t>, GradedLevelCount>> made;
        std::array<std::vector<TCall>, GradedLevelCount> calls;
        std::array<uint64_t, GradedLevelCount> seedsUsed{};
        std::array<uint32_t, GradedLevelCount> outside{};
        std::array<uint64_t, GradedLevelCount> mostWork{};
        std::array<uint32_t, GradedLevelCount> mostWorkSeed{};
        std::array<uint64_t, GradedLevelCount> gradesAbandoned{};
        const char* chosen = std::getenv("GRADED_LEVELS");
        for (uint32_t number = 1; number <= GradedLevelCount; ++number) {
            if (chosen != nullptr &&
                std::string_view(chosen).find(char('0' + number)) == std::string_view::npos) {
                continue;
            }
            const TGradedLevel level = *GradedLevelFromNumber(number);
            const TGenerationRequest request = GradedRequest(level, size, size, 0);
            for (const uint32_t first : seeds) {
                std::vector<int32_t> grid(static_cast<size_t>(size) * size);
                uint32_t seed = first;
                const auto start = std::chrono::steady_clock::now();
                const double cpuStart = ProcessSeconds();
                TSeededGeneration record;
                const TGenerationResult result = GenerateFromSeed(request, seed, grid, &record);
                const double seconds =
                    cpu ? ProcessSeconds() - cpuStart
                        : std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                              .count();
                sink.str({});
                calls[number - 1].push_back({seconds, first});
                seedsUsed[number - 1] += seed - first;
                gradesAbandoned[number - 1] += record.accepted.gradesAbandoned;
                const auto note = [&](bool kept) {
                    if (times.is_open()) {
                        uint64_t hash = 1469598103934665603u;
                        for (const int32_t value : grid) {
                            hash = (hash ^ static_cast<uint32_t>(value)) * 1099511628211u;
                        }
                        times << size << ' ' << number << ' ' << first << ' ' << seconds << ' '
                              << kept << ' ' << hash << std::endl;
                    }
                };
                if (result != TGenerationResult::Generated) {
                    ++outside[number - 1];
                    note(false);
                    continue;
                }
                TBoard board;
                board.BuildFromTemplate(size, size, grid.data());
                const bool kept = GradedLevelOf(GradePuzzle(board)) == level;
                outside[number - 1] += kept ? 0 : 1;
                note(kept);
                if (const uint64_t work = measureWork ? GradingWork(level, board) : 0;
                    work > mostWork[number - 1]) {
                    mostWork[number - 1] = work;
                    mostWorkSeed[number - 1] = first;
                }
                made[first][number - 1] = std::move(grid);
            }
        }
        for (uint32_t level = 0; level < GradedLevelCount; ++level) {
            uint32_t same = 0;
            for (const auto& [seed, grids] : made) {
                for (uint32_t other = 0; other < GradedLevelCount; ++other) {
                    if (other != level && !grids[level].empty() && grids[level] == grids[other]) {
                        ++same;
                        break;
                    }
                }
            }
            std::vector<TCall>& row = calls[level];
            if (row.empty()) {
                continue;
            }
            std::sort(row.begin(), row.end(),
                      [](const TCall& a, const TCall& b) { return a.seconds < b.seconds; });
            double total = 0;
            for (const TCall& call : row) {
                total += call.seconds;
            }
            const auto at = [&row](double share) {
                return row[std::min(row.size() - 1, static_cast<size_t>(share * row.size()))];
            };
            std::cout << "| " << size << " | " << GradedLevelName(*GradedLevelFromNumber(level + 1))
                      << " | " << row.size() << " | " << Milliseconds(at(0.5).seconds) << " | "
                      << Milliseconds(at(0.9).seconds) << " | " << Milliseconds(row.back().seconds)
                      << " | " << row.back().seed << " | "
                      << static_cast<double>(seedsUsed[level]) / static_cast<double>(row.size())
                      << " | " << outside[level] << " | " << same << " | " << mostWork[level]
                      << " (" << mostWorkSeed[level] << ") | " << gradesAbandoned[level] << " | "
                      << Milliseconds(total) << " |" << std::endl;
        }
    }
    return 0;
}
