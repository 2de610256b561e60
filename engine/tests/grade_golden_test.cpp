// The grades, steps and hints of the logical solver stay what they were on a
// fixed set of boards (engine/tests/grade_golden.h).
#include "engine/combinations.h"
#include "engine/logical_solver.h"
#include "engine/tests/grade_golden.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class GradeGolden : public ::testing::Test {
protected:
    void SetUp() override {
        BuildCombinationTables();
        cases = ReadGoldenFile(std::string(TESSARINE_TEST_DATA) + "/grades.golden");
        ASSERT_GT(cases.size(), 100u) << "testdata/grades.golden cannot be read";
    }

    std::vector<TGoldenCase> cases;
};

// Every step, in order and with every field, and the candidates a hint shows.
TEST_F(GradeGolden, EveryBoardTakesTheSameSteps) {
    for (const TGoldenCase& c : cases) {
        SCOPED_TRACE(c.name + (c.marksSeed != 0 ? " with marks" : ""));
        TBoard board;
        std::vector<int32_t> solution;
        ASSERT_TRUE(GoldenBoard(c.source, TESSARINE_TEST_DATA, board, solution));
        TLogicalSolver solver(board);
        if (c.marksSeed != 0) {
            RestrictToMarks(solver, solution, c.marksSeed);
        }
        const TGoldenRun run = RunGoldenSteps(solver);
        EXPECT_EQ(GoldenGradeText(run.grade), GoldenGradeText(c.grade));
        EXPECT_EQ(run.techniques, c.techniques);
        EXPECT_EQ(run.hash, c.hash);
    }
}

// GradePuzzle gives the grade of those steps, and under a node limit stops
// after the same steps.
TEST_F(GradeGolden, GradePuzzleGivesTheSameGradeWithAndWithoutALimit) {
    for (const TGoldenCase& c : cases) {
        if (c.marksSeed != 0) {
            continue;
        }
        SCOPED_TRACE(c.name);
        TBoard board;
        std::vector<int32_t> solution;
        ASSERT_TRUE(GoldenBoard(c.source, TESSARINE_TEST_DATA, board, solution));
        EXPECT_EQ(GoldenGradeText(GradePuzzle(board)), GoldenGradeText(c.grade));
        for (size_t k = 0; k < GoldenNodeLimits.size(); ++k) {
            EXPECT_EQ(GoldenGradeText(GradePuzzle(board, {nullptr, GoldenNodeLimits[k]})),
                      GoldenGradeText(c.limited[k]))
                << "node limit " << GoldenNodeLimits[k];
        }
    }
}

} // namespace
