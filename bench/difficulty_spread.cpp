// The spread of the logical grade over generated puzzles: for each size and
// level, how many of the puzzles of seeds 1 to 50 need each technique as their
// hardest, and how many of a seed's three levels give the very same puzzle.
// Prints the table of docs/difficulty.md.
//
//   build/bin/difficulty_spread [SEEDS]

#include "engine/board.h"
#include "engine/combinations.h"
#include "engine/logical_solver.h"
#include "generator/generate_puzzle.h"
#include "generator/seeded_generation.h"
#include "platform/diagnostics.h"

#include <array>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <vector>

namespace {

constexpr uint32_t BudgetSeconds = 10;
constexpr uint32_t MaxCallsPerSeed = 12;

struct TSpread {
    std::array<uint32_t, TechniqueCount + 1> hardest{}; // the last: not solved by the techniques
    uint64_t steps = 0;
    uint64_t hardestSteps = 0;
    uint32_t puzzles = 0;
};

} // namespace

int main(int argc, char** argv) {
    const uint32_t seedCount = argc > 1 ? static_cast<uint32_t>(std::atoi(argv[1])) : 50;
    BuildCombinationTables();
    // The generator's template dumps are not part of the table.
    std::ostringstream sink;
    const platform::DiagnosticsRedirect silenced(sink);

    std::ostringstream table;
    table << "| size | level |";
    for (int technique = 0; technique < TechniqueCount; ++technique) {
        table << ' ' << TechniqueName(static_cast<TTechnique>(technique)) << " |";
    }
    table << " search | mean steps | mean hardest steps | same as level 1 |\n|---|---|";
    for (int column = 0; column < TechniqueCount + 4; ++column) {
        table << "---|";
    }
    table << '\n';
    for (const uint32_t size : {6u, 7u, 9u, 12u, 14u}) {
        std::vector<std::vector<int32_t>> levelOne(seedCount);
        for (uint32_t level = 1; level <= 3; ++level) {
            TSpread spread;
            uint32_t sameAsLevelOne = 0;
            for (uint32_t index = 0; index < seedCount; ++index) {
                uint32_t seed = index + 1;
                std::vector<int32_t> grid(static_cast<size_t>(size) * size);
                if (!GenerateFromSeed(size, size, BlackTargetFor(size, size, level), BudgetSeconds,
                                      seed, grid, nullptr, MaxCallsPerSeed)) {
                    continue;
                }
                if (level == 1) {
                    levelOne[index] = grid;
                } else if (levelOne[index] == grid) {
                    ++sameAsLevelOne;
                }
                TBoard board;
                board.BuildFromTemplate(size, size, grid.data());
                const TGrade grade = GradePuzzle(board);
                ++spread.puzzles;
                ++spread
                      .hardest[grade.solved ? static_cast<size_t>(grade.hardest) : TechniqueCount];
                spread.steps += grade.steps;
                spread.hardestSteps += grade.hardestSteps;
                sink.str({});
            }
            table << "| " << size << " | " << level << " |";
            for (const uint32_t count : spread.hardest) {
                table << ' ' << count << " |";
            }
            const double puzzles = spread.puzzles ? spread.puzzles : 1;
            table << ' ' << static_cast<double>(spread.steps) / puzzles << " | "
                  << static_cast<double>(spread.hardestSteps) / puzzles << " | "
                  << (level == 1 ? std::string("–") : std::to_string(sameAsLevelOne)) << " |\n";
        }
    }
    std::cout << table.str();
    return 0;
}
