// The solution count on boards built to be hard, family by family: random
// fillings of a layout with the clues taken from the filling, region-total
// mismatches, open boards, and the published puzzles. For each board the
// propagating search with the smallest solution asked for (as solve and Check &
// Play ask), the same count alone, and the plain search in index order under a
// node limit; one line per family with the slowest board named, then the
// boards one by one with --boards.
//
//   build/bin/search_families [--boards] [--seeds N] [--plain-nodes N] [--only TEXT]
//                             [--write FOLDER [--no-measure]]
//
// --only keeps the boards whose name holds TEXT. --write also writes each
// board's text to FOLDER/NAME.board ("/" in a name becomes "-"), for
// bench/constraint_solver.py; with --no-measure it only writes them.
#include "engine/board_text.h"
#include "engine/combinations.h"
#include "engine/solver.h"
#include "engine/tests/support/board_families.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One board under the name that --only searches, the output prints and --write turns into a file
// name.
struct TCase {
    std::string name;
    TBoard board;
};

// Reads the file in binary, so its line ends reach SplitBoardText as they are stored. A file that
// did not open gives false before any parsing. After a failed parse the board may be half built,
// and the caller drops it.
bool ReadPuzzle(const std::string& name, TBoard& board) {
    std::ifstream in(std::string(TESSARINE_PUZZLE_DATA) + "/" + name + ".board", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return in && ParseBoardText(SplitBoardText(text.str()), board);
}

// Our search gives up past this many nodes on one board, so that the run ends.
constexpr uint64_t SearchNodeLimit = 2'000'000;

// What Measure found on one board. Where a finished flag is false, the time beside it tells only
// how long that search ran before it stopped. agree turns false only after a real comparison, so a
// board that could not be compared does not count as a disagreement.
struct TResult {
    bool smallestFinished = true;
    bool countFinished = true;
    double smallestMs = 0;
    uint64_t smallestNodes = 0;
    double countMs = 0;
    double plainMs = 0;
    bool plainFinished = false;
    uint32_t count = 0;
    bool agree = true;
};

double Milliseconds(Clock::duration took) {
    return std::chrono::duration<double, std::milli>(took).count();
}

// Times the count with the smallest solution, then the count alone, and last the plain search,
// whose answer checks the first. The first two are repeated for their best time; the plain one
// runs once.
TResult Measure(TBoard& board, uint64_t plainNodes) {
    TResult result;
    // Repeated until 2 ms have passed, to take the best of several runs.
    TBoard solution;
    double best = 1e30;
    for (int runs = 0; runs < 50; ++runs) {
        TSearchStats stats;
        uint32_t count = 0;
        const auto start = Clock::now();
        result.smallestFinished =
            CountSolutions(board, 0, count, true, solution, &stats, {nullptr, SearchNodeLimit});
        const double took = Milliseconds(Clock::now() - start);
        best = std::min(best, took);
        // Count and nodes are those of the last run, while the time kept is the best of all runs.
        result.count = count;
        result.smallestNodes = stats.nodes;
        // One run over 50 ms is enough. Otherwise at least three are made, until the best time
        // multiplied by the runs so far passes 2 ms: with a best of 0.3 ms that is the seventh
        // run, as 0.3 * 7 = 2.1. A best of 0.01 ms never gets there, and the loop ends after 50
        // runs.
        if (took > 50 || (runs >= 2 && best * (runs + 1) > 2)) {
            break;
        }
    }
    result.smallestMs = best;
    // Starts afresh, or a faster time from the first loop would be reported for the count alone.
    best = 1e30;
    TBoard unused;
    for (int runs = 0; runs < 50; ++runs) {
        uint32_t count = 0;
        const auto start = Clock::now();
        result.countFinished =
            CountSolutions(board, 0, count, false, unused, nullptr, {nullptr, SearchNodeLimit});
        const double took = Milliseconds(Clock::now() - start);
        best = std::min(best, took);
        if (took > 50 || (runs >= 2 && best * (runs + 1) > 2)) {
            break;
        }
    }
    result.countMs = best;
    // A limit of 0 skips the plain search; plainFinished then stays false and agree stays true.
    if (plainNodes > 0) {
        TBoard plainSolution;
        uint32_t count = 0;
        const auto start = Clock::now();
        result.plainFinished = CountSolutionsInIndexOrder(board, 0, count, true, plainSolution,
                                                          nullptr, {nullptr, plainNodes});
        result.plainMs = Milliseconds(Clock::now() - start);
        // A search that was stopped may have an incomplete count, so only two finished ones are
        // compared. Cells are compared only when a solution exists. Both searches were asked for
        // the smallest one, so the grids must match digit for digit.
        if (result.plainFinished && result.smallestFinished) {
            result.agree =
                count == result.count && (count == 0 || plainSolution.cells == solution.cells);
        }
    }
    return result;
}

} // namespace

int main(int argc, char** argv) {
    bool listBoards = false;
    uint32_t seeds = 100;
    uint64_t plainNodes = 2'000'000;
    std::string writeFolder;
    std::string only;
    bool measure = true;
    // An option with a value takes the next argument by moving i on. If that argument is missing,
    // the option matches no branch and is ignored, like an unknown one.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--boards") == 0) {
            listBoards = true;
        } else if (std::strcmp(argv[i], "--seeds") == 0 && i + 1 < argc) {
            seeds = static_cast<uint32_t>(std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--write") == 0 && i + 1 < argc) {
            writeFolder = argv[++i];
        } else if (std::strcmp(argv[i], "--no-measure") == 0) {
            measure = false;
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            only = argv[++i];
        } else if (std::strcmp(argv[i], "--plain-nodes") == 0 && i + 1 < argc) {
            plainNodes = static_cast<uint64_t>(std::atoll(argv[++i]));
        }
    }
    // CellCandidates needs these tables, so they are built before any board is made or searched.
    BuildCombinationTables();

    // make is a function, so a family's boards are built only when its turn comes in the loop
    // below and are freed before the next family's.
    struct TFamily {
        std::string name;
        std::function<std::vector<TCase>()> make;
    };
    std::vector<TFamily> families;
    families.push_back({"published", [] {
                            std::vector<TCase> cases;
                            for (const char* name :
                                 {"wikipedia", "nikoli-k0", "nikoli-k1", "nikoli-k2", "nikoli-k3",
                                  "nikoli-k4", "nikoli-k5", "nikoli-k6", "nikoli-k7", "nikoli-k8",
                                  "nikoli-k9"}) {
                                TCase c{name, {}};
                                // A puzzle that cannot be read is left out, and the family's board
                                // count is smaller by one.
                                if (ReadPuzzle(name, c.board)) {
                                    cases.push_back(std::move(c));
                                }
                            }
                            return cases;
                        }});
    families.push_back(
        {"mismatch K=4..9", [] {
             std::vector<TCase> cases;
             for (uint32_t k = 4; k <= 9; ++k) {
                 cases.push_back({"mismatch-" + std::to_string(k), MismatchBoard(k)});
             }
             return cases;
         }});
    families.push_back({"mismatch in 30x30", [seeds] {
                            std::vector<TCase> cases;
                            // A tenth of the seeds, but at least six, so that each k from 4 to 9
                            // comes up: the default of 100 gives ten boards.
                            for (uint32_t seed = 0; seed < std::max<uint32_t>(seeds / 10, 6);
                                 ++seed) {
                                // The sizes repeat every six seeds: seed 7 gives k = 4 + 1 = 5,
                                // and 29 - k is then 24.
                                const uint32_t k = 4 + seed % 6;
                                cases.push_back({"mismatch-" + std::to_string(k) + "-in-30/seed" +
                                                     std::to_string(seed),
                                                 MismatchBoard(k, 29 - k, seed)});
                            }
                            return cases;
                        }});
    families.push_back(
        {"open 19..46", [] {
             std::vector<TCase> cases;
             for (const uint32_t side : {19u, 21u, 31u, 41u, 46u}) {
                 cases.push_back({"open-" + std::to_string(side), OpenBoard(side, side)});
             }
             return cases;
         }});
    // Random fillings at the sizes of the largest published puzzles, with as
    // many black cells as those have.
    families.push_back(
        {"largest sizes", [seeds] {
             std::vector<TCase> cases;
             for (const auto& [rows, columns] : {std::pair{17u, 27u}, {32u, 47u}}) {
                 // Half of the seeds for each of the two sizes, but at least five: the default of
                 // 100 gives 50 boards a size.
                 for (uint32_t seed = 0; seed < std::max<uint32_t>(seeds / 2, 5); ++seed) {
                     // The generator depends only on the seed and the rows, so a board is the same
                     // in every run and more seeds add boards without changing the earlier ones.
                     // Seed 2 with 17 rows starts it at 2 * 7919 + 17 = 15855.
                     std::mt19937 random(seed * 7919 + rows);
                     const std::vector<int32_t> values =
                         RandomFilling(random, rows, columns, 0.35, 9);
                     // The name gives one row and one column fewer than the board has: 17 by 27
                     // cells become "largest-16x26".
                     TCase c{"largest-" + std::to_string(rows - 1) + "x" +
                                 std::to_string(columns - 1) + "/seed" + std::to_string(seed),
                             {}};
                     // Only the black cells and the clues are taken over from the filling; its
                     // digits are not placed in the board.
                     c.board.BuildFromTemplate(rows, columns, values.data());
                     cases.push_back(std::move(c));
                 }
             }
             return cases;
         }});
    for (const uint32_t side : {10u, 12u, 14u, 16u, 18u, 20u, 26u, 31u}) {
        // side and seeds are captured by value, because make is called after this loop has ended.
        families.push_back(
            {"random " + std::to_string(side) + "x" + std::to_string(side), [side, seeds] {
                 std::vector<TCase> cases;
                 for (uint32_t seed = 0; seed < seeds; ++seed) {
                     const std::vector<int32_t> values = FamilyFilling(side, seed);
                     TCase c{"random-" + std::to_string(side) + "/seed" + std::to_string(seed), {}};
                     c.board.BuildFromTemplate(side, side, values.data());
                     cases.push_back(std::move(c));
                 }
                 return cases;
             }});
    }

    // median_ms and worst_ms are about the search for the smallest solution. count_ms and plain_ms
    // belong to the board named as slowest and are not the worst of their own kind.
    std::printf("%-20s %6s %10s %10s %8s %10s  %s\n", "family", "boards", "median_ms", "worst_ms",
                "count_ms", "plain_ms", "slowest");
    for (const TFamily& entry : families) {
        const std::string& family = entry.name;
        std::vector<TCase> cases = entry.make();
        std::vector<double> times;
        // Below any real time, so the first board measured always becomes the slowest so far.
        double worst = -1;
        double worstCount = 0;
        double worstPlain = 0;
        std::string slowest;
        int disagreements = 0;
        int plainUnfinished = 0;
        int searchUnfinished = 0;
        // Names are known only once the boards are made, so the whole family is built before
        // boards are dropped.
        std::erase_if(cases,
                      [&only](const TCase& c) { return c.name.find(only) == std::string::npos; });
        if (cases.empty()) {
            continue;
        }
        for (TCase& c : cases) {
            if (!writeFolder.empty()) {
                // With its "/" kept, a name would point into a subfolder: "random-10/seed3" is
                // written as random-10-seed3.board. The folder itself must exist, since ofstream
                // creates none.
                std::string file = c.name;
                std::replace(file.begin(), file.end(), '/', '-');
                std::ofstream(writeFolder + "/" + file + ".board", std::ios::binary)
                    << JoinBoardText(WriteBoardText(c.board));
            }
            if (!measure) {
                continue;
            }
            const TResult r = Measure(c.board, plainNodes);
            times.push_back(r.smallestMs);
            disagreements += r.agree ? 0 : 1;
            searchUnfinished += r.smallestFinished ? 0 : 1;
            plainUnfinished += r.plainFinished ? 0 : 1;
            if (r.smallestMs > worst) {
                worst = r.smallestMs;
                worstCount = r.countMs;
                // The minus sign marks a plain search that did not finish: -1500 is printed below
                // as ">1500.0".
                worstPlain = r.plainFinished ? r.plainMs : -r.plainMs;
                slowest = c.name;
            }
            if (listBoards) {
                std::printf("  %-32s count %u  smallest %s%.3f ms (%llu nodes)  count-only %s%.3f "
                            "ms  plain %s%.3f ms\n",
                            c.name.c_str(), r.count, r.smallestFinished ? "" : ">", r.smallestMs,
                            static_cast<unsigned long long>(r.smallestNodes),
                            r.countFinished ? "" : ">", r.countMs, r.plainFinished ? "" : ">",
                            r.plainMs);
            }
        }
        if (!measure) {
            continue;
        }
        std::sort(times.begin(), times.end());
        // The median is the element at half the size, the upper of the two middle ones for an even
        // number: of ten times, the sixth smallest. Every board left in the family was measured,
        // so times is not empty here.
        std::printf("%-20s %6zu %10.3f %10.3f %8.3f %9s%.1f  %s", family.c_str(), cases.size(),
                    times[times.size() / 2], worst, worstCount, worstPlain < 0 ? ">" : "",
                    std::abs(worstPlain), slowest.c_str());
        // The notes from here on continue the family's line, which is why the newline comes after
        // them.
        if (searchUnfinished > 0) {
            std::printf("  (smallest not found within %llu nodes on %d)",
                        static_cast<unsigned long long>(SearchNodeLimit), searchUnfinished);
        }
        if (plainUnfinished > 0) {
            std::printf("  (plain search stopped at its node limit on %d)", plainUnfinished);
        }
        if (disagreements > 0) {
            std::printf("  DISAGREES WITH THE PLAIN SEARCH ON %d", disagreements);
        }
        std::printf("\n");
        // Shows each family as soon as it is done, even when the output goes to a pipe or a file.
        std::fflush(stdout);
    }
    return 0;
}
