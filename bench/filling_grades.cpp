// The grade of every unique filling the generator makes of a layout, not only
// of the first: what a graded level can choose from. For one grid size and
// black target, lays out a layout per seed as GeneratePuzzle does, fills it
// again and again, proves each filling and grades the unique ones, printing
// one line per unique filling:
//
//   size target seed filling solved hardest hardest-steps steps proof-us grade-us
//
// filling counts the completed fillings of the layout, from 1; hardest is the
// technique's name, or "search" when the techniques get stuck.
//
//   build/bin/filling_grades SIZE TARGET FIRST-SEED LAST-SEED [FILLINGS]

#include "engine/board.h"
#include "engine/combinations.h"
#include "engine/logical_solver.h"
#include "generator/filled_template.h"
#include "generator/proof_pipeline.h"
#include "generator/template.h"
#include "platform/diagnostics.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: filling_grades SIZE TARGET FIRST-SEED LAST-SEED [FILLINGS]\n";
        return 2;
    }
    const auto number = [&](int index, uint32_t fallback) {
        return argc > index ? static_cast<uint32_t>(std::strtoul(argv[index], nullptr, 10))
                            : fallback;
    };
    const uint32_t size = number(1, 9);
    const uint32_t target = number(2, 99);
    const uint32_t firstSeed = number(3, 1);
    const uint32_t lastSeed = number(4, 1);
    const uint32_t fillings = number(5, 300);
    BuildCombinationTables();
    std::ostringstream sink;
    const platform::DiagnosticsRedirect silenced(sink);

    for (uint32_t seed = firstSeed; seed <= lastSeed && seed >= firstSeed; ++seed) {
        TRandom random(seed);
        TTemplate layout;
        if (!layout.Generate(size, size, target, random)) {
            continue;
        }
        TFilledTemplate filled(layout);
        uint32_t completed = 0;
        for (uint32_t tried = 0; completed < fillings && tried < 50 * fillings; ++tried) {
            if (!filled.FillDigits(random)) {
                continue;
            }
            ++completed;
            double proofSeconds = 0;
            if (!ProveUnique(size, size, filled.values, proofSeconds)) {
                continue;
            }
            TBoard board;
            board.BuildFromTemplate(size, size, filled.values.data());
            const auto gradeStart = std::chrono::steady_clock::now();
            const TGrade grade = GradePuzzle(board);
            const double gradeSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - gradeStart)
                    .count();
            std::cout << size << ' ' << target << ' ' << seed << ' ' << completed << ' '
                      << grade.solved << ' '
                      << (grade.solved ? TechniqueName(grade.hardest) : "search") << ' '
                      << grade.hardestSteps << ' ' << grade.steps << ' '
                      << static_cast<uint64_t>(proofSeconds * 1e6) << ' '
                      << static_cast<uint64_t>(gradeSeconds * 1e6) << '\n';
            sink.str({});
        }
        std::cout.flush();
    }
    return 0;
}
