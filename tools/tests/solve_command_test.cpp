/*
 * Runs solve, and check and grade where time limits are concerned, with given arguments and
 * standard input, and compares the exit status and both output streams. The status of solve
 * carries its answer: 0 for one solution, 1 for none, 2 for several, 3 for input it cannot use, 6
 * when time runs out and 64 for bad usage. Many checks are tables of cases run by one loop, so a
 * new case is usually one more row.
 */
#include "tools/tests/cli_run.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(SolveCommand, CountsAndPrintsTheFirstSolution) {
    struct TCase {
        const char* name;
        const char* board;
        int status;
        const char* out;
    };
    // A board gives its rows and columns, then the black cells, numbered row by row from 0, then
    // one line per clue: cell, sum and length down, sum and length across. In the first case the 3
    // below cell 1 is 1 + 2 and the 4 right of cell 3 is 1 + 3. In the third, 17 in two cells
    // needs 8 and 9, but the column through the first of them sums to 3, so nothing fits. With two
    // solutions, 1 2 over 2 1 comes before 2 1 over 1 2.
    const TCase cases[] = {
        {"one solution", "3 3\n0 1 2 3 6 \n1 3 2 0 0\n2 7 2 0 0\n3 0 0 4 2\n6 0 0 6 2\n", 0,
         "count: 1\n# # #\n# 1 3\n# 2 4\n"},
        {"two solutions, the smallest kept",
         "3 3\n0 1 2 3 6 \n1 3 2 0 0\n2 3 2 0 0\n3 0 0 3 2\n6 0 0 3 2\n", 2,
         "count: 2\n# # #\n# 1 2\n# 2 1\n"},
        {"no solution", "3 3\n0 1 2 3 6 \n1 3 2 0 0\n2 7 2 0 0\n3 0 0 17 2\n6 0 0 6 2\n", 1,
         "count: 0\n"},
        {"2 rows of 3, CRLF and empty lines at the end",
         "2 3\r\n0 1 2 3 \r\n1 1 1 0 0\r\n2 2 1 0 0\r\n3 0 0 3 2\r\n\r\n\n", 0,
         "count: 1\n# # #\n# 1 2\n"},
        {"no white cells, unfillable line missing: uncovered", "2 2\n", 3, ""},
    };
    for (const TCase& c : cases) {
        const TCliRun run = RunCliWith({"solve"}, c.board);
        EXPECT_EQ(run.status, c.status) << c.name;
        EXPECT_EQ(run.out, c.out) << c.name;
    }
}

TEST(SolveCommand, SolvesAPublishedPuzzleFromAFile) {
    const TCliRun run = RunCliWith({"solve", DataPath("wikipedia.board")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "count: 1\n" + ReadFile(DataPath("wikipedia.solution")));
    EXPECT_EQ(run.err, "");
}

TEST(SolveCommand, StatsGoToStandardError) {
    const TCliRun plain = RunCliWith({"solve", DataPath("wikipedia.board")});
    // The option must work both before and after the file name.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"solve", "--stats", DataPath("wikipedia.board")},
                                               {"solve", DataPath("wikipedia.board"), "--stats"}}) {
        const TCliRun run = RunCliWith(arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, plain.out);
        // Nodes and time differ from run to run, so only their form is checked. FullMatch also
        // fails on anything printed before or after this one line.
        EXPECT_TRUE(testing::internal::RE::FullMatch(
            run.err, testing::internal::RE("stats: [0-9]+ nodes, [0-9]+\\.[0-9][0-9][0-9] ms\n")))
            << run.err;
    }
}

TEST(SolveCommand, UnreadableTextGivesTheReadersMessage) {
    struct TCase {
        std::vector<std::string> arguments;
        std::string input;
        std::string err;
    };
    // Messages about the text stand alone, while failures to get at the text begin with the
    // program and command. /dev/zero would never end if it were read, so it is refused by its
    // kind. The long input is 15 bytes of board and 1048576 newlines, just past the limit. In the
    // last case the escape byte and the byte that is not UTF-8 must come out as \x1B and \xFF, so
    // that a file name cannot send control codes to the terminal.
    const TCase cases[] = {
        {{"solve"}, "3\n0 1 2 3 6 \n", "invalid dimensions line\n"},
        {{"solve", "-"}, "", "invalid dimensions line\n"},
        {{"solve"}, "2 2\n", "uncovered cell 0\n"},
        {{"solve"}, "3 3\n0 1 2 3 6 \n1 3 2 0\n", "invalid input format for constraint index 1\n"},
        {{"solve"}, "3 3\n0 1 2 3 6 9\n", "unfillable cell index out of range 9\n"},
        {{"solve", DataPath("no-such.board")},
         "",
         "tessarine-cli solve: cannot read " TESSARINE_TEST_DATA "/no-such.board\n"},
        {{"solve", TESSARINE_TEST_DATA},
         "",
         "tessarine-cli solve: cannot read " TESSARINE_TEST_DATA ": not a regular file\n"},
        {{"solve", "/dev/zero"},
         "",
         "tessarine-cli solve: cannot read /dev/zero: not a regular file\n"},
        {{"solve", "-"},
         "3 3\n0 1 2 3 6 \n" + std::string(1024 * 1024, '\n'),
         "tessarine-cli solve: cannot read standard input: longer than 1048576 bytes\n"},
        {{"solve", "bad\x1B[2J\xFF.board"},
         "",
         "tessarine-cli solve: cannot read bad\\x1B[2J\\xFF.board\n"},
    };
    for (const TCase& c : cases) {
        const TCliRun run = RunCliWith(c.arguments, c.input);
        EXPECT_EQ(run.status, 3) << c.err;
        EXPECT_EQ(run.out, "") << c.err;
        EXPECT_EQ(run.err, c.err) << c.err;
    }
}

TEST(Cli, BadUsageAndHelp) {
    // No command, an unknown command, one file too many and an unknown option.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {}, {"unknown"}, {"solve", "a.board", "b.board"}, {"solve", "--fast"}}) {
        const TCliRun run = RunCliWith(arguments);
        EXPECT_EQ(run.status, 64) << testing::PrintToString(arguments);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err, "");
    }

    const TCliRun help = RunCliWith({"--help"});
    EXPECT_EQ(help.status, 0);
    // The expected texts come from the command table itself, so a command added there is covered
    // here without a change.
    for (const TCliCommand* command : CliCommands()) {
        EXPECT_NE(help.out.find(command->usage), std::string::npos) << command->name;
        EXPECT_NE(help.out.find(command->details), std::string::npos) << command->name;
    }

    const TCliRun solveHelp = RunCliWith({"solve", "--help"});
    EXPECT_EQ(solveHelp.status, 0);
    // Searching backwards from position 0 can match only at the very start, so the usage line has
    // to open the help.
    EXPECT_EQ(solveHelp.out.rfind(
                  "usage: tessarine-cli solve [--stats] [--format text|json] [--input-format F] "
                  "[--timeout SECONDS] [FILE]\n",
                  0),
              0u);
    EXPECT_NE(solveHelp.out.find("Exit status:"), std::string::npos);
}

} // namespace

namespace {

// several12: a layout of side 12 filled at random, with the clues of its
// filling: several solutions, and seconds of search for the smallest. The
// grader takes a tenth of a second over nikoli-k9.
TEST(TimeoutOption, EndsSolveCheckAndGradeWithTheirStatus) {
    struct TCase {
        std::vector<std::string> arguments;
        std::string err;
    };
    const std::string board = DataPath("adversarial/several12.board");
    const std::string grid = DataPath("adversarial/several12.grid");
    // The option is tried before and after the file. check and grade name the file in their
    // message, solve does not.
    const TCase cases[] = {
        {{"solve", "--timeout", "0.1", board},
         "tessarine-cli solve: no answer within 0.1 seconds\n"},
        {{"check", grid, "--timeout", "0.1"},
         "tessarine-cli check: " + grid + ": no answer within 0.1 seconds\n"},
        // Grading is quick on every puzzle with one solution; proving that a
        // random filling of 31 x 31 cells has several takes seconds.
        {{"grade", "--timeout", "0.1", DataPath("adversarial/random31.board")},
         "tessarine-cli grade: " + DataPath("adversarial/random31.board") +
             ": no answer within 0.1 seconds\n"},
    };
    for (const TCase& c : cases) {
        const TCliRun run = RunCliWith(c.arguments);
        EXPECT_EQ(run.status, 6) << c.arguments[0];
        // A run that is cut short must not print a partial answer.
        EXPECT_EQ(run.out, "") << c.arguments[0];
        EXPECT_EQ(run.err, c.err) << c.arguments[0];
    }

    // Time enough: the answer as without the option.
    const TCliRun plain = RunCliWith({"solve", DataPath("wikipedia.board")});
    const TCliRun timed = RunCliWith({"solve", "--timeout", "60", DataPath("wikipedia.board")});
    EXPECT_EQ(timed.status, plain.status);
    EXPECT_EQ(timed.out, plain.out);
}

TEST(TimeoutOption, RefusesWhatIsNotAPositiveNumberOfSeconds) {
    for (const char* command : {"solve", "check", "grade"}) {
        // Zero in two spellings, a sign, a digit missing on either side of the point, a unit, no
        // text, an exponent and a number that is too large. The board is readable, so the 64 comes
        // from the option alone.
        for (const char* seconds : {"0", "0.0", "-1", "1.", ".5", "5s", "", "1e3", "2000000"}) {
            const TCliRun run =
                RunCliWith({command, "--timeout", seconds, DataPath("wikipedia.board")});
            EXPECT_EQ(run.status, 64) << command << " " << seconds;
        }
        // Here the option stands last, with no value after it.
        const TCliRun missing = RunCliWith({command, DataPath("wikipedia.board"), "--timeout"});
        EXPECT_EQ(missing.status, 64) << command;
    }
}

} // namespace
