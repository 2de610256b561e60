#pragma once

#include "engine/logical_solver.h"
#include "generator/generate_puzzle.h"

#include <cstdint>
#include <optional>
#include <string_view>

// Levels chosen by the techniques a puzzle needs, beside the levels that set
// only the number of black cells. Each level takes a puzzle only when its grade
// falls in the level's band:
//   Easy    solved by the techniques up to only-place: no trial, no search
//   Medium  needs combination-ruled-out, run-subset or region-sum (a step Easy
//           never takes), and no trial and no search
//   Hard    needs short trials, fewer than ExpertTrials of them, and no search
//   Expert  needs ExpertTrials short trials or more, or a search beyond them
// The bands do not overlap, so two levels never give the same puzzle.
enum class TGradedLevel : uint8_t { Easy, Medium, Hard, Expert };
inline constexpr uint32_t GradedLevelCount = 4;

// The short trials from which a puzzle solved by the techniques is Expert.
inline constexpr uint32_t ExpertTrials = 3;

// The level whose band holds the grade; every grade falls in exactly one.
TGradedLevel GradedLevelOf(const TGrade& grade);

// The level's number as the command line counts it, 1 (Easy) to 4 (Expert),
// and back; nothing for any other number.
uint32_t GradedLevelNumber(TGradedLevel level);
std::optional<TGradedLevel> GradedLevelFromNumber(uint32_t number);

// "easy", "medium", "hard" or "expert".
std::string_view GradedLevelName(TGradedLevel level);

// The black cells the level's layouts aim at on a grid of that size.
uint32_t GradedBlackTarget(TGradedLevel level, uint32_t rows, uint32_t columns);

// What a graded generation of the level may spend: its own layouts, fillings
// per layout and repairs per filling, which are part of what a seed means.
TWorkLimits GradedWorkLimits(TGradedLevel level, uint32_t rows, uint32_t columns);

// GradePuzzle for a level's acceptance, cut short once the steps settle the
// answer: at the first step harder than Easy (or Medium) allows, and at the
// third short trial, where Expert begins. It falls in the level's band exactly
// when GradePuzzle's grade does; a grade cut short says nothing of the steps
// after it, every other one is GradePuzzle's. The limit ends it as it ends
// GradePuzzle (grade.stopped).
TGrade GradeForLevel(TGradedLevel level, const TBoard& board, const TSearchLimit& limit = {});

// A request for one puzzle of the level: its black target, work limits, an
// acceptance that takes only grades of the level's band, and GradeForLevel as
// its grading. The caller seeds the random sequence, as for every request.
TGenerationRequest GradedRequest(TGradedLevel level, uint32_t rows, uint32_t columns,
                                 uint32_t budgetSeconds = 10);
