#pragma once

// The golden grades: what the logical solver made of a fixed set of boards,
// kept in testdata/grades.golden so that any change to the solver that alters a
// grade, a step or a hint shows. bench/grading_bench --write-golden writes the
// file; the tests of the engine and of the graded levels read it.
//
// One case per line, fields separated by single spaces:
//
//   NAME SOURCE MARKS GRADE LIMITED LEVELS TECHNIQUES HASH
//
// SOURCE is "file:PATH" (a board text under testdata/) or "ROWS,COLUMNS,CELLS"
// with one character per cell, row by row: '#' for black, '1' to '9' for the
// digit of a white cell in a solution. MARKS is "-" or the seed of pencil marks
// laid over the board's empty cells (RestrictToMarks) before solving. GRADE is
// the grade of the solver's steps (SOLVED,HARDEST,HARDEST-STEPS,STEPS,STOPPED),
// LIMITED the grades of GradePuzzle under GoldenNodeLimits and LEVELS those of
// GradeForLevel from Easy to Expert, each list joined by '/', or "-" where the
// case has marks. TECHNIQUES holds one digit per step, its technique; HASH
// digests every field of every step and the candidates a hint shows.

#include "engine/board.h"
#include "engine/board_text.h"
#include "engine/logical_solver.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

inline constexpr std::array<uint64_t, 3> GoldenNodeLimits{100, 1000, 10000};
inline constexpr size_t GoldenLevelCount = 4;

struct TGoldenCase {
    std::string name;
    std::string source;
    uint32_t marksSeed = 0; // 0: no marks
    TGrade grade;
    std::array<TGrade, GoldenNodeLimits.size()> limited{};
    std::array<TGrade, GoldenLevelCount> levels{};
    std::string techniques;
    uint64_t hash = 0;
};

inline std::string GoldenGradeText(const TGrade& grade) {
    return std::to_string(grade.solved ? 1 : 0) + "," +
           std::to_string(static_cast<int>(grade.hardest)) + "," +
           std::to_string(grade.hardestSteps) + "," + std::to_string(grade.steps) + "," +
           std::to_string(grade.stopped ? 1 : 0);
}

inline std::optional<TGrade> ParseGoldenGrade(const std::string& text) {
    unsigned solved = 0, hardest = 0, hardestSteps = 0, steps = 0, stopped = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%u,%u,%u,%u,%u%c", &solved, &hardest, &hardestSteps, &steps,
                    &stopped, &tail) != 5 ||
        hardest >= TechniqueCount) {
        return std::nullopt;
    }
    TGrade grade;
    grade.solved = solved != 0;
    grade.hardest = static_cast<TTechnique>(hardest);
    grade.hardestSteps = hardestSteps;
    grade.steps = steps;
    grade.stopped = stopped != 0;
    return grade;
}

// The clue board of a source, and the solution when the source holds one.
inline bool GoldenBoard(const std::string& source, const std::string& dataFolder, TBoard& board,
                        std::vector<int32_t>& solution) {
    solution.clear();
    if (source.rfind("file:", 0) == 0) {
        std::ifstream in(dataFolder + "/" + source.substr(5), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return in && ParseBoardText(SplitBoardText(text.str()), board);
    }
    unsigned rows = 0, columns = 0;
    int cellsAt = 0;
    if (std::sscanf(source.c_str(), "%u,%u,%n", &rows, &columns, &cellsAt) != 2 || rows == 0 ||
        columns == 0 || source.size() != static_cast<size_t>(cellsAt) + rows * columns) {
        return false;
    }
    for (const char cell : source.substr(static_cast<size_t>(cellsAt))) {
        if (cell != '#' && (cell < '1' || cell > '9')) {
            return false;
        }
        solution.push_back(cell == '#' ? CellUnfillable : cell - '0');
    }
    board.BuildFromTemplate(rows, columns, solution.data());
    return true;
}

inline std::string GoldenSource(uint32_t rows, uint32_t columns,
                                const std::vector<int32_t>& solution) {
    std::string source = std::to_string(rows) + "," + std::to_string(columns) + ",";
    for (const int32_t value : solution) {
        source += value > 0 ? static_cast<char>('0' + value) : '#';
    }
    return source;
}

// Pencil marks as a player might leave them: about a third of the empty cells
// keep their solution digit and a random choice of the others.
inline void RestrictToMarks(TLogicalSolver& solver, const std::vector<int32_t>& solution,
                            uint32_t seed) {
    std::mt19937 random(seed);
    for (uint32_t cell = 0; cell < solution.size(); ++cell) {
        if (solver.Value(cell) != CellEmpty || solution[cell] <= 0 || random() % 3 != 0) {
            continue;
        }
        const auto marks = static_cast<uint16_t>((random() & 0x3FEu) | (1u << solution[cell]));
        solver.RestrictCandidates(cell, TDigitSet(marks));
    }
}

struct TGoldenRun {
    TGrade grade;
    std::string techniques;
    uint64_t hash = 0;
};

// Takes the solver's steps to the end as GradePuzzle does, digesting each step
// and the candidates of the cells it takes digits from, as a hint shows them.
inline TGoldenRun RunGoldenSteps(TLogicalSolver& solver) {
    TGoldenRun run;
    uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](uint64_t value) {
        for (int byte = 0; byte < 4; ++byte) {
            hash = (hash ^ ((value >> (8 * byte)) & 0xFFu)) * 1099511628211ull;
        }
    };
    while (const auto step = solver.NextStep()) {
        mix(static_cast<uint64_t>(step->technique));
        mix(step->clues.size());
        for (const uint32_t clue : step->clues) {
            mix(clue);
        }
        mix(step->regionClueCount);
        mix(step->cells.size());
        for (const uint32_t cell : step->cells) {
            mix(cell);
        }
        mix(step->digits.Bits());
        mix(step->placedCell);
        mix(step->placedDigit);
        mix(step->removals.size());
        for (const TRemoval& removal : step->removals) {
            mix(removal.cell);
            mix(removal.digits.Bits());
            mix(solver.Available(removal.cell).Bits());
        }
        mix(step->trialSteps);
        solver.Apply(*step);
        run.techniques += static_cast<char>('0' + static_cast<int>(step->technique));
        TGrade& grade = run.grade;
        ++grade.steps;
        if (step->technique > grade.hardest || grade.hardestSteps == 0) {
            grade.hardest = step->technique;
            grade.hardestSteps = 0;
        }
        if (step->technique == grade.hardest) {
            ++grade.hardestSteps;
        }
    }
    run.grade.stopped = solver.Stopped();
    run.grade.solved = !run.grade.stopped && solver.IsSolved();
    run.hash = hash;
    return run;
}

template <size_t N>
std::string GoldenGradeList(const std::array<TGrade, N>& grades) {
    std::string text;
    for (const TGrade& grade : grades) {
        text += (text.empty() ? "" : "/") + GoldenGradeText(grade);
    }
    return text;
}

template <size_t N>
bool ParseGoldenGradeList(const std::string& text, std::array<TGrade, N>& grades) {
    std::istringstream in(text);
    std::string item;
    size_t count = 0;
    while (std::getline(in, item, '/')) {
        const auto grade = ParseGoldenGrade(item);
        if (!grade || count == N) {
            return false;
        }
        grades[count++] = *grade;
    }
    return count == N;
}

inline std::string GoldenLine(const TGoldenCase& c) {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(c.hash));
    const bool marks = c.marksSeed != 0;
    return c.name + " " + c.source + " " + (marks ? std::to_string(c.marksSeed) : "-") + " " +
           GoldenGradeText(c.grade) + " " + (marks ? "-" : GoldenGradeList(c.limited)) + " " +
           (marks ? "-" : GoldenGradeList(c.levels)) + " " +
           (c.techniques.empty() ? "-" : c.techniques) + " " + hash;
}

inline std::optional<TGoldenCase> ParseGoldenLine(const std::string& line) {
    std::istringstream in(line);
    std::string marks, grade, limited, levels, techniques, hash, extra;
    TGoldenCase c;
    if (!(in >> c.name >> c.source >> marks >> grade >> limited >> levels >> techniques >> hash) ||
        (in >> extra)) {
        return std::nullopt;
    }
    c.marksSeed = marks == "-" ? 0 : static_cast<uint32_t>(std::stoul(marks));
    const auto parsed = ParseGoldenGrade(grade);
    if (!parsed) {
        return std::nullopt;
    }
    c.grade = *parsed;
    if (c.marksSeed == 0 &&
        (!ParseGoldenGradeList(limited, c.limited) || !ParseGoldenGradeList(levels, c.levels))) {
        return std::nullopt;
    }
    c.techniques = techniques == "-" ? "" : techniques;
    c.hash = std::stoull(hash, nullptr, 16);
    return c;
}

// Every case of a golden file; lines starting with '#' are comments. A line
// that cannot be read ends the list with nothing.
inline std::vector<TGoldenCase> ReadGoldenFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<TGoldenCase> cases;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        auto c = ParseGoldenLine(line);
        if (!c) {
            return {};
        }
        cases.push_back(std::move(*c));
    }
    return cases;
}
