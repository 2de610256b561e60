/*
 * Decides whether the level options fit together and turns them into a generation request, by
 * technique or by black cells.
 */
#include "tools/cli/graded_options.h"

#include "generator/graded_levels.h"
#include "tools/cli/puzzle_series.h"

std::string LevelChoiceProblem(bool graded, uint32_t level, bool workLimits) {
    if (!graded && level > 3) {
        return "--level " + std::to_string(level) + " (expert) needs --graded";
    }
    if (graded && !workLimits) {
        return "--graded moves to new layouts by its work limits: it does not go with "
               "--work-limit 0";
    }
    return {};
}

TGenerationRequest LevelRequest(bool graded, uint32_t size, uint32_t level, uint32_t budgetSeconds,
                                bool workLimits) {
    // A number that names no graded level falls through to SeriesRequest. GradedRequest is not
    // given workLimits, since LevelChoiceProblem refuses --graded without them.
    if (const std::optional<TGradedLevel> gradedLevel = GradedLevelFromNumber(level);
        graded && gradedLevel) {
        return GradedRequest(*gradedLevel, size, size, budgetSeconds);
    }
    return SeriesRequest(size, level, budgetSeconds, workLimits);
}
