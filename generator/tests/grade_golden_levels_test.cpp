// Grading for a level, cut short where the band is plain, stays what it was on
// the boards of the golden grades (engine/tests/grade_golden.h).
#include "engine/combinations.h"
#include "engine/tests/grade_golden.h"
#include "generator/graded_levels.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(GradeGoldenLevels, EveryBoardGetsTheSameGradeForEachLevel) {
    BuildCombinationTables();
    const std::vector<TGoldenCase> cases =
        ReadGoldenFile(std::string(TESSARINE_TEST_DATA) + "/grades.golden");
    ASSERT_GT(cases.size(), 100u) << "testdata/grades.golden cannot be read";
    for (const TGoldenCase& c : cases) {
        if (c.marksSeed != 0) {
            continue;
        }
        SCOPED_TRACE(c.name);
        TBoard board;
        std::vector<int32_t> solution;
        ASSERT_TRUE(GoldenBoard(c.source, TESSARINE_TEST_DATA, board, solution));
        for (size_t level = 0; level < GoldenLevelCount; ++level) {
            EXPECT_EQ(GoldenGradeText(GradeForLevel(static_cast<TGradedLevel>(level), board)),
                      GoldenGradeText(c.levels[level]))
                << GradedLevelName(static_cast<TGradedLevel>(level));
        }
    }
}

} // namespace
