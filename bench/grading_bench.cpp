// The time to grade a puzzle (GradePuzzle, in process) beside the time the
// search takes to solve it as solve asks (the smallest solution), on the
// puzzles of the test data, on generated puzzles of several sizes and levels,
// on random fillings (many solutions; the techniques get stuck on them, the
// grader's slowest kind) and on the boards of a folder, for example those that
// search_families --write writes. One line per family with p50, p90 and the
// slowest board by name, then the boards that miss the grader's goals: more
// than 20 ms where the search takes under 1 ms, or more than ten times the
// search's time where it takes longer. A grade is cut off after --cap seconds.
// Where a grade takes longer than 20 ms it is graded once more and stopped
// after 5 ms, and the time from the stop to the return is reported.
//
//   build/bin/grading_bench [--seeds N] [--boards FOLDER] [--cap SECONDS] [--list]
//                           [--only TEXT] [--compare FILE]
//   build/bin/grading_bench --write-golden FILE [--more]
//
// --only keeps the boards whose name holds TEXT (one board under a profiler).
// --compare writes, instead of timing, what the grader makes of the same
// boards: the golden line of each (every step and the hint's candidates), once
// more with pencil marks where it has a solution, and its grades under a
// ladder of node limits, including the work limits the graded generator sets,
// so that two builds of the solver can be compared on the slow boards too.
//
// --write-golden writes the golden grades (engine/tests/grade_golden.h) of a
// fixed set of boards instead: the test data, generated puzzles and random
// fillings, some with pencil marks. With --more it writes those of 670 other
// boards, each also with pencil marks, to compare two builds of the solver.

#include "engine/board.h"
#include "engine/board_text.h"
#include "engine/combinations.h"
#include "engine/logical_solver.h"
#include "engine/solver.h"
#include "engine/tests/grade_golden.h"
#include "generator/graded_levels.h"
#include "generator/seeded_generation.h"
#include "platform/diagnostics.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct TCase {
    std::string family;
    std::string name;
    std::string source; // as the golden file holds it
    std::vector<int32_t> solution;
    TBoard board;
};

double Milliseconds(Clock::duration took) {
    return std::chrono::duration<double, std::milli>(took).count();
}

// The board texts of a folder and its subfolders, in order of their paths.
std::vector<TCase> FolderBoards(const std::string& family, const std::string& folder) {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".board") {
            paths.push_back(entry.path());
        }
    }
    std::sort(paths.begin(), paths.end());
    std::vector<TCase> cases;
    for (const auto& path : paths) {
        TCase c;
        c.family = family;
        const std::string relative = std::filesystem::relative(path, folder).generic_string();
        c.name = relative.substr(0, relative.size() - 6);
        c.source = "file:" + relative;
        std::vector<int32_t> unused;
        if (GoldenBoard(c.source, folder, c.board, unused)) {
            cases.push_back(std::move(c));
        } else {
            std::fprintf(stderr, "cannot read %s\n", path.string().c_str());
        }
    }
    return cases;
}

// --only: the text a board's name must hold, checked before a board is made.
std::string OnlyNames;

bool Wanted(const std::string& name) {
    return name.find(OnlyNames) != std::string::npos;
}

TCase SolutionCase(std::string family, std::string name, uint32_t rows, uint32_t columns,
                   std::vector<int32_t> solution) {
    TCase c;
    c.family = std::move(family);
    c.name = std::move(name);
    c.source = GoldenSource(rows, columns, solution);
    c.board.BuildFromTemplate(rows, columns, solution.data());
    c.solution = std::move(solution);
    return c;
}

// The seeds' puzzles of a size and black-cell level, as generate makes them
// without a time budget.
void AddGenerated(std::vector<TCase>& cases, uint32_t rows, uint32_t columns, uint32_t level,
                  uint32_t seeds, uint32_t firstSeed = 1) {
    const std::string size = std::to_string(rows) + "x" + std::to_string(columns);
    for (uint32_t first = firstSeed; first < firstSeed + seeds; ++first) {
        uint32_t seed = first;
        const std::string name =
            "gen-" + size + "-L" + std::to_string(level) + "/seed" + std::to_string(first);
        std::vector<int32_t> grid(static_cast<size_t>(rows) * columns);
        if (Wanted(name) && GenerateFromSeed(rows, columns, BlackTargetFor(columns, rows, level), 0,
                                             seed, grid, nullptr, 12)) {
            cases.push_back(SolutionCase("generated " + size + " L" + std::to_string(level), name,
                                         rows, columns, std::move(grid)));
        }
    }
}

void AddGraded(std::vector<TCase>& cases, uint32_t side, TGradedLevel level, uint32_t seeds) {
    const std::string size = std::to_string(side) + "x" + std::to_string(side);
    const std::string levelName(GradedLevelName(level));
    for (uint32_t first = 1; first <= seeds; ++first) {
        uint32_t seed = first;
        const std::string name =
            "graded-" + size + "-" + levelName + "/seed" + std::to_string(first);
        std::vector<int32_t> grid(static_cast<size_t>(side) * side);
        if (Wanted(name) && GenerateFromSeed(GradedRequest(level, side, side, 0), seed, grid,
                                             nullptr, 50) == TGenerationResult::Generated) {
            cases.push_back(SolutionCase("graded " + size + " " + levelName, name, side, side,
                                         std::move(grid)));
        }
    }
}

// A random layout filled at random: the first row and column black, every
// other cell black with the given chance or where a run would pass nine
// cells; each white cell takes a random digit that neither of its runs holds
// yet, or turns black when none is left. Such a filling has many solutions as
// a rule, and the techniques get stuck on it: the grader's slowest kind.
std::vector<int32_t> RandomFilling(uint32_t seed, uint32_t rows, uint32_t columns,
                                   uint32_t blackPercent) {
    std::mt19937 random(seed);
    std::vector<int32_t> values(static_cast<size_t>(rows) * columns, CellUnfillable);
    for (uint32_t r = 1; r < rows; ++r) {
        for (uint32_t c = 1; c < columns; ++c) {
            if (random() % 100 < blackPercent) {
                continue;
            }
            uint32_t used = 0;
            uint32_t left = 0;
            for (uint32_t k = c; values[r * columns + k - 1] > 0; --k, ++left) {
                used |= 1u << values[r * columns + k - 1];
            }
            uint32_t up = 0;
            for (uint32_t k = r; values[(k - 1) * columns + c] > 0; --k, ++up) {
                used |= 1u << values[(k - 1) * columns + c];
            }
            const auto free = static_cast<uint32_t>(9 - std::popcount(used));
            if (left >= 9 || up >= 9 || free == 0) {
                continue;
            }
            uint32_t pick = random() % free;
            for (int32_t digit = 1; digit <= 9; ++digit) {
                if ((used & (1u << digit)) == 0 && pick-- == 0) {
                    values[r * columns + c] = digit;
                    break;
                }
            }
        }
    }
    return values;
}

void AddRandom(std::vector<TCase>& cases, uint32_t rows, uint32_t columns, uint32_t seeds,
               uint32_t firstSeed = 1) {
    const std::string size = std::to_string(rows) + "x" + std::to_string(columns);
    for (uint32_t seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        const uint32_t black = 15 + 5 * (seed % 4);
        if (!Wanted("random-" + size + "/seed" + std::to_string(seed))) {
            continue;
        }
        cases.push_back(SolutionCase(
            "random " + size, "random-" + size + "/seed" + std::to_string(seed), rows, columns,
            RandomFilling(seed * 7717 + rows * 131 + columns, rows, columns, black)));
    }
}

// The boards of the golden file; with more, other boards of the same kinds
// instead, for comparing two builds of the solver beyond the file.
std::vector<TCase> GoldenCases(bool more) {
    if (more) {
        std::vector<TCase> cases;
        for (const uint32_t side : {6u, 7u, 9u, 12u}) {
            for (uint32_t level = 1; level <= 3; ++level) {
                AddGenerated(cases, side, side, level, 40, 17);
            }
        }
        for (const uint32_t side : {6u, 7u, 8u, 9u, 10u}) {
            AddRandom(cases, side, side, 30, 100);
        }
        AddRandom(cases, 7, 11, 20, 100);
        AddRandom(cases, 11, 7, 20, 100);
        return cases;
    }
    std::vector<TCase> cases = FolderBoards("testdata", TESSARINE_PUZZLE_DATA);
    for (const uint32_t side : {6u, 7u, 9u, 12u, 14u}) {
        for (uint32_t level = 1; level <= 3; ++level) {
            AddGenerated(cases, side, side, level, 16);
        }
    }
    AddGenerated(cases, 8, 12, 3, 4);
    AddGenerated(cases, 12, 8, 3, 4);
    for (const uint32_t side : {6u, 9u}) {
        for (const TGradedLevel level :
             {TGradedLevel::Easy, TGradedLevel::Medium, TGradedLevel::Hard, TGradedLevel::Expert}) {
            AddGraded(cases, side, level, 6);
        }
    }
    AddRandom(cases, 8, 8, 6);
    AddRandom(cases, 10, 10, 6);
    AddRandom(cases, 9, 13, 4);
    AddRandom(cases, 13, 9, 4);
    return cases;
}

// The golden lines of the cases; every fourth case with a solution once more
// with pencil marks (every case with one when allMarks). With ladder, each
// case also gets a line of its grades under more node limits.
int WriteGolden(const std::string& path, const std::vector<TCase>& cases, bool allMarks,
                bool ladder) {
    std::ofstream out(path, std::ios::binary);
    out << "# The golden grades of engine/tests/grade_golden.h, written by\n"
           "# bench/grading_bench --write-golden: the test data, generated puzzles and\n"
           "# random fillings, some with pencil marks.\n";
    uint32_t index = 0;
    for (const TCase& c : cases) {
        ++index;
        const auto start = Clock::now();
        // Every fourth case with a solution once more with pencil marks.
        for (const bool marks : {false, true}) {
            if (marks && (c.solution.empty() || (index % 4 != 0 && !allMarks))) {
                continue;
            }
            TGoldenCase golden;
            golden.name = c.name;
            golden.source = c.source;
            TLogicalSolver solver(c.board);
            if (marks) {
                golden.marksSeed = index;
                RestrictToMarks(solver, c.solution, golden.marksSeed);
            } else {
                for (size_t k = 0; k < GoldenNodeLimits.size(); ++k) {
                    golden.limited[k] = GradePuzzle(c.board, {nullptr, GoldenNodeLimits[k]});
                }
                for (size_t level = 0; level < GoldenLevelCount; ++level) {
                    golden.levels[level] = GradeForLevel(static_cast<TGradedLevel>(level), c.board);
                }
            }
            const TGoldenRun run = RunGoldenSteps(solver);
            golden.grade = run.grade;
            golden.techniques = run.techniques;
            golden.hash = run.hash;
            out << GoldenLine(golden) << '\n';
        }
        if (ladder) {
            const uint64_t cells = uint64_t{c.board.rows} * c.board.columns;
            out << c.name << " limits";
            for (const uint64_t limit :
                 {uint64_t{30}, uint64_t{300}, uint64_t{3000}, uint64_t{30000}, uint64_t{100000},
                  8 * cells, 40 * cells}) {
                out << ' ' << limit << ':'
                    << GoldenGradeText(GradePuzzle(c.board, {nullptr, limit}));
                for (size_t level = 0; level < GoldenLevelCount; ++level) {
                    out << '/'
                        << GoldenGradeText(GradeForLevel(static_cast<TGradedLevel>(level), c.board,
                                                         {nullptr, limit}));
                }
            }
            out << '\n';
        }
        std::fprintf(stderr, "%-36s %9.1f ms\n", c.name.c_str(),
                     Milliseconds(Clock::now() - start));
    }
    return out ? 0 : 1;
}

// Sets the stop flag once a deadline has passed; one thread for every grade.
class TWatchdog {
public:
    TWatchdog() : m_thread([this] { Watch(); }) {}
    ~TWatchdog() {
        {
            std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_changed.notify_one();
        m_thread.join();
    }
    void Arm(Clock::time_point deadline) {
        stop = false;
        {
            std::lock_guard lock(m_mutex);
            m_deadline = deadline;
            m_armed = true;
        }
        m_changed.notify_one();
    }
    void Disarm() {
        std::lock_guard lock(m_mutex);
        m_armed = false;
    }
    std::atomic<bool> stop{false};
    Clock::time_point stoppedAt;

private:
    void Watch() {
        std::unique_lock lock(m_mutex);
        while (!m_quit) {
            if (!m_armed) {
                m_changed.wait(lock);
            } else if (m_changed.wait_until(lock, m_deadline) == std::cv_status::timeout &&
                       m_armed && Clock::now() >= m_deadline) {
                stoppedAt = Clock::now();
                stop = true;
                m_armed = false;
            }
        }
    }
    std::mutex m_mutex;
    std::condition_variable m_changed;
    Clock::time_point m_deadline;
    bool m_armed = false;
    bool m_quit = false;
    std::thread m_thread;
};

struct TMeasure {
    double gradeMs = 0;
    bool gradeCut = false;
    double searchMs = 0;
    bool searchCut = false;
    double stopLatencyMs = -1; // -1: not measured
    TGrade grade;
};

// The best of several runs, as many as fit in a few milliseconds.
template <typename Run>
double BestOf(Run run) {
    double best = 1e30;
    double total = 0;
    for (int runs = 0; runs < 20; ++runs) {
        const auto start = Clock::now();
        if (!run()) {
            return Milliseconds(Clock::now() - start);
        }
        const double took = Milliseconds(Clock::now() - start);
        best = std::min(best, took);
        total += took;
        if (took > 50 || total > 5) {
            break;
        }
    }
    return best;
}

TMeasure Measure(TCase& c, TWatchdog& watchdog, double capSeconds) {
    TMeasure m;
    m.gradeMs = BestOf([&] {
        watchdog.Arm(Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(capSeconds)));
        m.grade = GradePuzzle(c.board, {&watchdog.stop, 0});
        watchdog.Disarm();
        m.gradeCut = m.grade.stopped;
        return !m.gradeCut;
    });
    m.searchMs = BestOf([&] {
        TBoard solution;
        uint32_t count = 0;
        m.searchCut =
            !CountSolutions(c.board, 0, count, true, solution, nullptr, {nullptr, 2'000'000});
        return !m.searchCut;
    });
    if (m.gradeMs > 20) {
        watchdog.Arm(Clock::now() + std::chrono::milliseconds(5));
        GradePuzzle(c.board, {&watchdog.stop, 0});
        const auto returned = Clock::now();
        watchdog.Disarm();
        if (watchdog.stop) {
            m.stopLatencyMs = Milliseconds(returned - watchdog.stoppedAt);
        }
    }
    return m;
}

std::string Time(double ms, bool cut) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%.3f", cut ? ">" : "", ms);
    return text;
}

bool MissesGoal(const TMeasure& m) {
    return m.searchMs < 1 ? m.gradeMs > 20 : m.gradeMs > 10 * m.searchMs;
}

std::vector<TCase> BenchCases(uint32_t seeds, const std::string& folder) {
    std::vector<TCase> cases = FolderBoards("testdata", TESSARINE_PUZZLE_DATA);
    for (const uint32_t side : {6u, 9u, 12u, 14u}) {
        for (uint32_t level = 1; level <= 3; ++level) {
            AddGenerated(cases, side, side, level, seeds);
        }
    }
    for (const TGradedLevel level :
         {TGradedLevel::Easy, TGradedLevel::Medium, TGradedLevel::Hard, TGradedLevel::Expert}) {
        AddGraded(cases, 9, level, std::max<uint32_t>(seeds / 2, 1));
    }
    for (const uint32_t side : {9u, 12u, 16u, 20u}) {
        AddRandom(cases, side, side, std::max<uint32_t>(seeds / 2, 1));
    }
    if (!folder.empty()) {
        for (TCase& c : FolderBoards("folder", folder)) {
            cases.push_back(std::move(c));
        }
    }
    std::erase_if(cases, [](const TCase& c) { return !Wanted(c.name); });
    return cases;
}

int Bench(std::vector<TCase> cases, double capSeconds, bool list) {
    TWatchdog watchdog;
    std::vector<std::pair<const TCase*, TMeasure>> results;
    for (TCase& c : cases) {
        results.emplace_back(&c, Measure(c, watchdog, capSeconds));
        const TMeasure& m = results.back().second;
        if (list) {
            std::printf("  %-36s grade %10s ms  search %10s ms  ratio %8.2f  %s\n", c.name.c_str(),
                        Time(m.gradeMs, m.gradeCut).c_str(), Time(m.searchMs, m.searchCut).c_str(),
                        m.gradeMs / m.searchMs, DescribeGrade(m.grade).c_str());
            std::fflush(stdout);
        }
    }

    std::printf("%-24s %6s %9s %9s %9s %9s %9s  %s\n", "family", "boards", "p50_ms", "p90_ms",
                "max_ms", "search_ms", "ratio", "slowest");
    size_t begin = 0;
    double worstLatency = -1;
    std::string worstLatencyName;
    while (begin < results.size()) {
        size_t end = begin;
        std::vector<double> times;
        const std::pair<const TCase*, TMeasure>* slowest = nullptr;
        while (end < results.size() && results[end].first->family == results[begin].first->family) {
            const auto& r = results[end];
            times.push_back(r.second.gradeMs);
            if (!slowest || r.second.gradeMs > slowest->second.gradeMs) {
                slowest = &r;
            }
            if (r.second.stopLatencyMs > worstLatency) {
                worstLatency = r.second.stopLatencyMs;
                worstLatencyName = r.first->name;
            }
            ++end;
        }
        std::sort(times.begin(), times.end());
        const TMeasure& s = slowest->second;
        std::printf("%-24s %6zu %9.3f %9.3f %9s %9s %9.2f  %s\n",
                    results[begin].first->family.c_str(), times.size(), times[times.size() / 2],
                    times[std::min(times.size() - 1, times.size() * 9 / 10)],
                    Time(s.gradeMs, s.gradeCut).c_str(), Time(s.searchMs, s.searchCut).c_str(),
                    s.gradeMs / s.searchMs, slowest->first->name.c_str());
        begin = end;
    }
    uint32_t misses = 0;
    for (const auto& [c, m] : results) {
        if (MissesGoal(m)) {
            if (misses++ == 0) {
                std::printf("\nmissing the goal (grade > 20 ms with search < 1 ms, or > 10x the "
                            "search):\n");
            }
            std::printf("  %-36s grade %10s ms  search %10s ms  ratio %8.2f\n", c->name.c_str(),
                        Time(m.gradeMs, m.gradeCut).c_str(), Time(m.searchMs, m.searchCut).c_str(),
                        m.gradeMs / m.searchMs);
        }
    }
    std::printf("\n%u of %zu boards miss the goal\n", misses, results.size());
    if (worstLatency >= 0) {
        std::printf("slowest stop: %.3f ms from the stop to the return (%s)\n", worstLatency,
                    worstLatencyName.c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    uint32_t seeds = 20;
    std::string folder;
    std::string golden;
    double capSeconds = 30;
    bool list = false;
    bool more = false;
    std::string compare;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seeds") == 0 && i + 1 < argc) {
            seeds = static_cast<uint32_t>(std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--boards") == 0 && i + 1 < argc) {
            folder = argv[++i];
        } else if (std::strcmp(argv[i], "--cap") == 0 && i + 1 < argc) {
            capSeconds = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--write-golden") == 0 && i + 1 < argc) {
            golden = argv[++i];
        } else if (std::strcmp(argv[i], "--list") == 0) {
            list = true;
        } else if (std::strcmp(argv[i], "--more") == 0) {
            more = true;
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            OnlyNames = argv[++i];
        } else if (std::strcmp(argv[i], "--compare") == 0 && i + 1 < argc) {
            compare = argv[++i];
        } else {
            std::fprintf(stderr, "usage: grading_bench [--seeds N] [--boards FOLDER] [--cap "
                                 "SECONDS] [--list] [--only TEXT] [--compare FILE] | "
                                 "--write-golden FILE [--more]\n");
            return 2;
        }
    }
    BuildCombinationTables();
    // The generator's template dumps are not part of the figures.
    std::ostringstream sink;
    const platform::DiagnosticsRedirect silenced(sink);
    if (!golden.empty()) {
        return WriteGolden(golden, GoldenCases(more), more, false);
    }
    std::vector<TCase> cases = BenchCases(seeds, folder);
    return compare.empty() ? Bench(std::move(cases), capSeconds, list)
                           : WriteGolden(compare, cases, true, true);
}
