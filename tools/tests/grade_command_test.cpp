/*
 * Runs the grade command through RunCliWith and checks its exit status, output and messages. Small
 * boards are written into the test's folder, and published puzzles come from the data folder. The
 * output of one run often serves as the expected text of another, which holds grid text, board
 * text, puzzle files, show and generate to the same grade line. Refusals have their own statuses:
 * 1 without a solution, 2 with several, 3 for input that cannot be read.
 */
#include "tools/tests/cli_run.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

class GradeCommandTest : public CliFolderTest {};

TEST_F(GradeCommandTest, GradesBoardTextAndRefusesWhatHasNoSingleSolution) {
    struct TCase {
        const char* name;
        const char* board;
        int status;
        const char* out;
    };
    // In the first board the down 3 and the across 4 share only the digit 1 where they cross,
    // which forces the other three cells. With four sums of 3 the digits 1 and 2 can swap places.
    // An across 17 needs 8 and 9 where the down 3 allows at most 2.
    const TCase cases[] = {
        {"one solution", "3 3\n0 1 2 3 6 \n1 3 2 0 0\n2 7 2 0 0\n3 0 0 4 2\n6 0 0 6 2\n", 0,
         "grade: single-candidate (4 of 4 steps)\n"},
        {"two solutions", "3 3\n0 1 2 3 6 \n1 3 2 0 0\n2 3 2 0 0\n3 0 0 3 2\n6 0 0 3 2\n", 2, ""},
        {"no solution", "3 3\n0 1 2 3 6 \n1 3 2 0 0\n2 7 2 0 0\n3 0 0 17 2\n6 0 0 6 2\n", 1, ""},
        {"unreadable", "3\n", 3, ""},
    };
    for (const TCase& c : cases) {
        const TCliRun run = RunCliWith({"grade", Write("puzzle.board", c.board)});
        EXPECT_EQ(run.status, c.status) << c.name;
        EXPECT_EQ(run.out, c.out) << c.name;
    }
}

// The published puzzle reads the same as grid text, as board text and as the
// puzzle file Check & Play saves of it.
TEST_F(GradeCommandTest, GradesGridTextBoardTextAndPuzzleFilesAlike) {
    const TCliRun board = RunCliWith({"grade", DataPath("wikipedia.board")});
    EXPECT_EQ(board.status, 0) << board.err;
    EXPECT_EQ(board.out, "grade: only-place (5 of 56 steps)\n");
    EXPECT_EQ(RunCliWith({"grade", DataPath("wikipedia.grid")}).out, board.out);

    const std::string saved = (folder / "wikipedia.kpz").string();
    ASSERT_EQ(RunCliWith({"check", DataPath("wikipedia.grid"), "-o", saved}).status, 0);
    EXPECT_EQ(RunCliWith({"grade", saved}).out, board.out);
    EXPECT_EQ(RunCliWith({"show", saved, "--grade"}).out,
              ReadFile(DataPath("wikipedia.grid")) + board.out);
}

TEST_F(GradeCommandTest, GenerateGradesEachPuzzleAsGradeDoes) {
    const TCliRun generated =
        RunCliWith({"generate", "--size", "7", "--seed", "3", "--format", "board", "--quiet"});
    const TCliRun graded = RunCliWith(
        {"generate", "--size", "7", "--seed", "3", "--format", "board", "--grade", "--quiet"});
    // The same seed must give the same puzzle with and without --grade; the grade line only
    // follows it.
    EXPECT_EQ(graded.out,
              generated.out + RunCliWith({"grade", Write("7.board", generated.out)}).out);
}

TEST_F(GradeCommandTest, RefusesBadUsageAndUnreadableFiles) {
    EXPECT_EQ(RunCliWith({"grade"}).status, ExitBadUsage);
    EXPECT_EQ(RunCliWith({"grade", "a", "b"}).status, ExitBadUsage);
    const TCliRun folderRun = RunCliWith({"grade", folder.string()});
    EXPECT_EQ(folderRun.status, 3);
    EXPECT_NE(folderRun.err.find("cannot read"), std::string::npos);
    // The across run holds 1 twice, so the file is refused on reading, with 3 and not the 1 of a
    // puzzle without a solution.
    const TCliRun twice = RunCliWith({"grade", Write("twice.grid", "# 3\\ #\n\\3 1 1\n")});
    EXPECT_EQ(twice.status, 3);
}

TEST_F(GradeCommandTest, APuzzleFileWithoutASolutionIsNotGraded) {
    // Saved while it was written in by hand: two clues, no solution yet.
    std::string line = "wksf 1 2 2 0 111 111 111 0 111 111 111 0 ";
    for (int mark = 0; mark < 40; ++mark) {
        line += "0 ";
    }
    line += "0 0 0 0 0 5 0 0 0 0 5 0 \n";
    std::string bytes;
    for (const char c : line) {
        // The braces append both bytes, the zero included, which makes this plain text UTF-16
        // little endian.
        bytes += {c, '\0'};
    }
    const std::string path = Write("written-in.kpz", bytes);
    // show must read the file first, so that the status 1 below cannot come from a malformed file.
    ASSERT_EQ(RunCliWith({"show", path}).status, 0);
    const TCliRun graded = RunCliWith({"grade", path});
    EXPECT_EQ(graded.status, 1);
    EXPECT_EQ(graded.out, "");
    EXPECT_EQ(graded.err, "tessarine-cli grade: " + path + " holds no solution\n");
}

} // namespace
