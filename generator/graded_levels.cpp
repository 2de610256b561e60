#include "generator/graded_levels.h"

#include <algorithm>
#include <array>

namespace {

// How a graded level lays out and fills on grids up to a number of cells:
// which of the black-cell levels 1 to 3 its layouts aim at, and how many
// fillings it tries on one layout before it moves on to a new one. Set from
// the grades of every unique filling over many seeds (docs/difficulty.md):
// layouts with few black cells have few unique fillings, but more of them
// need a harder step; a layout whose fillings keep failing is left early.
// 9 x 9 Hard lays out as level 1 does: since Hard passes over the fillings
// that need no search node ungraded, the many unique fillings of those
// layouts cost little, and a Hard puzzle took about two thirds of the
// processor time it took on level 2's layouts (seeds 1 to 150 and 150 above
// 10^9).
struct TGradedWay {
    uint32_t layoutLevel;
    uint32_t fillings;
};
struct TGradedRow {
    uint32_t cellLimit;
    std::array<TGradedWay, GradedLevelCount> byLevel; // Easy, Medium, Hard, Expert
};
constexpr std::array<TGradedRow, 6> GradedRows{{
    {36, {{{1, 50}, {3, 50}, {3, 50}, {3, 300}}}},
    {64, {{{1, 50}, {3, 50}, {3, 50}, {3, 50}}}},
    {81, {{{1, 25}, {1, 25}, {1, 100}, {3, 50}}}},
    {144, {{{1, 50}, {1, 50}, {1, 50}, {3, 50}}}},
    {196, {{{1, 50}, {2, 150}, {2, 100}, {2, 100}}}},
    {UINT32_MAX, {{{1, 50}, {2, 150}, {2, 100}, {2, 100}}}},
}};

// Layouts one graded call may lay out before it gives up; its caller then
// goes on with the next seed.
constexpr uint32_t GradedLayouts = 16;

// Work units per cell a Hard grading may take. The Hard gradings accepted
// took at most 7.2 per cell at 9 x 9 and 5.1 at 14 x 14; the gradings that go
// on longer are mostly those of Expert fillings, which a third of a Hard
// call's grading time went to.
constexpr uint64_t HardGradeWorkPerCell = 8;

const TGradedWay& WayOf(TGradedLevel level, uint32_t rows, uint32_t columns) {
    const uint64_t cells = static_cast<uint64_t>(rows) * columns;
    const auto row = std::find_if(GradedRows.begin(), GradedRows.end(),
                                  [cells](const TGradedRow& r) { return r.cellLimit >= cells; });
    return row->byLevel[static_cast<size_t>(level)];
}

} // namespace

TGradedLevel GradedLevelOf(const TGrade& grade) {
    if (!grade.solved) {
        return TGradedLevel::Expert;
    }
    if (grade.hardest == TTechnique::ShortTrial) {
        return grade.hardestSteps >= ExpertTrials ? TGradedLevel::Expert : TGradedLevel::Hard;
    }
    return grade.hardest >= TTechnique::CombinationRuledOut ? TGradedLevel::Medium
                                                            : TGradedLevel::Easy;
}

TGrade GradeForLevel(TGradedLevel level, const TBoard& board, const TSearchLimit& limit) {
    // The loop of GradePuzzle, which ends once the band is plain.
    const auto beyondBand = [level](const TGrade& grade) {
        switch (level) {
        case TGradedLevel::Easy:
            return grade.hardest > TTechnique::OnlyPlace;
        case TGradedLevel::Medium:
            return grade.hardest == TTechnique::ShortTrial;
        case TGradedLevel::Hard:
        case TGradedLevel::Expert:
            break;
        }
        // Hard ends here, and Expert begins.
        return grade.hardest == TTechnique::ShortTrial && grade.hardestSteps >= ExpertTrials;
    };
    TLogicalSolver solver(board);
    solver.SetLimit(limit);
    TGrade grade;
    while (const auto step = solver.NextStep()) {
        solver.Apply(*step);
        ++grade.steps;
        if (step->technique > grade.hardest || grade.hardestSteps == 0) {
            grade.hardest = step->technique;
            grade.hardestSteps = 0;
        }
        if (step->technique == grade.hardest) {
            ++grade.hardestSteps;
        }
        if (beyondBand(grade)) {
            grade.solved = true;
            return grade;
        }
    }
    grade.stopped = solver.Stopped();
    grade.solved = !grade.stopped && solver.IsSolved();
    return grade;
}

uint32_t GradedLevelNumber(TGradedLevel level) {
    return static_cast<uint32_t>(level) + 1;
}

std::optional<TGradedLevel> GradedLevelFromNumber(uint32_t number) {
    if (number < 1 || number > GradedLevelCount) {
        return std::nullopt;
    }
    return static_cast<TGradedLevel>(number - 1);
}

std::string_view GradedLevelName(TGradedLevel level) {
    constexpr std::array<std::string_view, GradedLevelCount> Names{"easy", "medium", "hard",
                                                                   "expert"};
    return Names[static_cast<size_t>(level)];
}

uint32_t GradedBlackTarget(TGradedLevel level, uint32_t rows, uint32_t columns) {
    return BlackTargetFor(columns, rows, WayOf(level, rows, columns).layoutLevel);
}

TWorkLimits GradedWorkLimits(TGradedLevel level, uint32_t rows, uint32_t columns) {
    TWorkLimits limits = DefaultWorkLimits(rows, columns);
    limits.fillings = WayOf(level, rows, columns).fillings;
    limits.layouts = GradedLayouts;
    if (level == TGradedLevel::Hard) {
        limits.gradeWork = HardGradeWorkPerCell * rows * columns;
    }
    return limits;
}

TGenerationRequest GradedRequest(TGradedLevel level, uint32_t rows, uint32_t columns,
                                 uint32_t budgetSeconds) {
    TGenerationRequest request;
    request.rows = rows;
    request.columns = columns;
    request.blackTarget = GradedBlackTarget(level, rows, columns);
    request.budgetSeconds = budgetSeconds;
    request.work = GradedWorkLimits(level, rows, columns);
    request.acceptGrade = [level](const TGrade& grade) { return GradedLevelOf(grade) == level; };
    request.grade = [level](const TBoard& board, const TSearchLimit& limit) {
        return GradeForLevel(level, board, limit);
    };
    request.needsTrial = level == TGradedLevel::Hard || level == TGradedLevel::Expert;
    return request;
}
