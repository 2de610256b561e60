#include "generator/graded_levels.h"

#include <array>

namespace {

// How a graded level lays out and fills on grids up to a number of cells:
// which of the black-cell levels 1 to 3 its layouts aim at, how many fillings
// it tries on one layout before it moves on to a new one, and how many digits
// it may repair in a filling with a second solution (each repair proved
// again) before it fills anew. Set from the grades of every unique filling
// over many seeds (docs/difficulty.md): layouts with few black cells have few
// unique fillings, but more of them need a harder step; a layout whose
// fillings keep failing is left early. 9 x 9 Hard lays out as level 1 does:
// since Hard passes over the fillings that need no search node ungraded, the
// many unique fillings of those layouts cost little. A repaired filling
// mostly needs the search to prove it, so repairs pay where a trial is
// wanted: Hard from 9 x 9 on, Expert from 14 x 14 on, where unique fillings
// are rarest (at 9 x 9 Expert they cost more than they gave).
struct TGradedWay {
    uint32_t layoutLevel;
    uint32_t fillings;
    uint32_t repairs;
};
struct TGradedRow {
    uint32_t cellLimit;
    std::array<TGradedWay, GradedLevelCount> byLevel; // Easy, Medium, Hard, Expert
};
constexpr std::array<TGradedRow, 6> GradedRows{{
    {36, {{{1, 50, 0}, {3, 50, 0}, {3, 50, 0}, {3, 300, 0}}}},
    {64, {{{1, 50, 0}, {3, 50, 0}, {3, 50, 0}, {3, 50, 0}}}},
    {81, {{{1, 25, 0}, {1, 25, 0}, {1, 100, 3}, {3, 50, 0}}}},
    {144, {{{1, 50, 0}, {1, 50, 0}, {1, 50, 3}, {3, 50, 0}}}},
    {196, {{{1, 50, 0}, {2, 150, 0}, {2, 100, 3}, {2, 100, 3}}}},
    {UINT32_MAX, {{{1, 50, 0}, {2, 150, 0}, {2, 100, 3}, {2, 100, 3}}}},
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
    // The last row takes every grid.
    size_t row = 0;
    while (row + 1 < GradedRows.size() && GradedRows[row].cellLimit < cells) {
        ++row;
    }
    return GradedRows[row].byLevel[static_cast<size_t>(level)];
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
    limits.repairs = WayOf(level, rows, columns).repairs;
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
    request.settledOnly = level == TGradedLevel::Easy;
    return request;
}
