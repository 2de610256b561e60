/*
 * Runs check, show, new and grade in process and compares their exit status, output and messages.
 * Files written by one command are read by the next, so check and new are tested together with
 * show and grade. The statuses are 0 for success, 1 for no solution, 2 for several solutions, 3
 * for input that cannot be used, 4 for a failed save and ExitBadUsage for a wrong command line.
 * Other tests feed in control characters, special files and overlong text, which must be refused
 * with printable messages.
 */
#include "tools/tests/cli_run.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

class GameCommandsTest : public CliFolderTest {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

// Machine output carries no window words: the exit status says that a puzzle passed.
const char* const NotSolvable = ": the puzzle has no solution\n";

TEST_F(GameCommandsTest, CheckPassesAPublishedPuzzleAndShowReadsItBack) {
    const std::string saved = (folder / "wikipedia.kpz").string();
    const TCliRun check = RunCliWith({"check", DataPath("wikipedia.grid"), "-o", saved});
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(check.out, ReadFile(DataPath("wikipedia.solution")));
    EXPECT_EQ(check.err, "");

    const TCliRun show = RunCliWith({"show", saved, "--solution"});
    EXPECT_EQ(show.status, 0) << show.err;
    // With --solution show prints the puzzle, an empty line and the solution; without the option,
    // as below, the puzzle stands alone.
    EXPECT_EQ(show.out, ReadFile(DataPath("wikipedia.grid")) + "\n" +
                            ReadFile(DataPath("wikipedia.solution")));
    EXPECT_EQ(RunCliWith({"show", saved}).out, ReadFile(DataPath("wikipedia.grid")));
}

TEST_F(GameCommandsTest, CheckSaysWhenAPuzzleHasSeveralSolutionsAndExits2) {
    const std::string saved = (folder / "two.kpz").string();
    // The four white cells have the sum 3 in both rows and both columns, so 1 2 over 2 1 and 2 1
    // over 1 2 both fit.
    const TCliRun run =
        RunCliWith({"check", Write("two.grid", "# 3\\ 3\\\n\\3 . .\n\\3 . .\n"), "-o", saved});
    EXPECT_EQ(run.status, 2) << run.err;
    // One solution is printed, then cells that differ. Rows and columns count from 0 with the
    // clues included, so row 1 column 1 is the upper left white cell, 1 in one solution and 2 in
    // the other.
    EXPECT_EQ(run.out, "# # #\n# 1 2\n# 2 1\n"
                       "differing cells: row 1 column 1, row 1 column 2\n");
    EXPECT_EQ(run.err, "tessarine-cli check: " + (folder / "two.grid").string() +
                           ": the puzzle has more than one solution\n");
    // Status 2 does not stop the save: the puzzle is written although it has two solutions.
    EXPECT_TRUE(std::filesystem::exists(saved));
}

TEST_F(GameCommandsTest, CheckRefusesWhatTheGameCannotPlay) {
    struct TCase {
        const char* name;
        std::string grid;
        int status;
        std::string err;
    };
    // Two rows of 51 black cells: the row count is allowed and the column count is one above the
    // limit of 50.
    const std::string side51 = [] {
        std::string text;
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 51; ++column) {
                text += column ? " #" : "#";
            }
            text += '\n';
        }
        return text;
    }();
    // In the unsolvable grid the same four white cells would have to add up to 3 + 5 = 8 by
    // columns and 3 + 4 = 7 by rows. It is well formed, so it gets status 1, while the other two
    // get 3.
    const TCase cases[] = {
        {"unsolvable", "#  3\\ 5\\\n\\3 . .\n\\4 . .\n", 1, NotSolvable},
        {"too large", side51, 3, "2 to 50 cells a side; this one has 2 rows and 51 columns"},
        {"not a grid", "# ? .\n", 3, "line 1: unknown cell"},
    };
    for (const TCase& c : cases) {
        const TCliRun run = RunCliWith({"check", Write(std::string(c.name) + ".grid", c.grid)});
        EXPECT_EQ(run.status, c.status) << c.name;
        // Only a part of the message is looked for, since the cases leave out the command and file
        // names before it.
        EXPECT_NE(run.err.find(c.err), std::string::npos) << c.name << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.name;
    }
}

TEST_F(GameCommandsTest, ShowRefusesFilesTheGameRefusesNamingTheFileAndWhy) {
    const std::string bad = Write("bad.kpz", "not a puzzle");
    const TCliRun invalid = RunCliWith({"show", bad});
    EXPECT_EQ(invalid.status, 3);
    EXPECT_EQ(invalid.err, "tessarine-cli show: " + bad + " is not a valid puzzle file\n");
    const std::string none = (folder / "none.kpz").string();
    const TCliRun missing = RunCliWith({"show", none});
    EXPECT_EQ(missing.status, 3);
    EXPECT_EQ(missing.err, "tessarine-cli show: cannot open " + none + ": does not exist\n");
}

TEST_F(GameCommandsTest, NoCommandPrintsAControlCharacterItWasGiven) {
    const std::string grid = Write("control.grid", "# \x1B]0;pwned\x07 .\n");
    const std::string kpz = Write("control\x1B[2J.kpz", "wksf\x1B[2J");
    // The control bytes arrive as a command name, file content, a file name or an option. The
    // literal with \x9B is split because a hex escape takes in each hex digit after it, so the 2
    // of "2J" would join it.
    const std::vector<std::vector<std::string>> runs = {
        {"\x1B]0;pwned\x07"},
        {"grade", grid},
        {"grade", (folder / "none\x1B[2J").string()},
        {"show", kpz},
        {"export", kpz, "-o", (folder / "out.pdf").string()},
        {"check", grid},
        {"solve", "--\x9B"
                  "2J"},
        {"new", "--size", "6", "--seed", "1", "-o", (folder / "none/\x1B[2J.kpz").string()},
    };
    for (const std::vector<std::string>& arguments : runs) {
        const TCliRun run = RunCliWith(arguments);
        const std::string printed = run.out + run.err;
        // A failure with some text is required first; with empty output the loop over the bytes
        // would pass without checking anything.
        EXPECT_NE(run.status, 0) << arguments[0];
        EXPECT_FALSE(printed.empty()) << arguments[0];
        for (const char c : printed) {
            // As unsigned char the byte 0x9B compares as 155 and fails the upper bound, also where
            // char is signed. An escape spelled out as the four characters \x1B passes.
            const auto byte = static_cast<unsigned char>(c);
            EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte < 0x7F))
                << arguments[0] << ": " << printed;
        }
    }
    EXPECT_NE(RunCliWith(runs[0]).err.find("unknown command \"\\x1B]0;pwned\\x07\""),
              std::string::npos);
}

TEST_F(GameCommandsTest, SpecialFilesAndOverlongTextAreRefusedAtOnce) {
    // A FIFO without a writer would make an ordinary open wait for ever.
    const std::string fifo = (folder / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // /dev/zero is the opposite case: it opens at once, but reading it never comes to an end.
    for (const std::string& special : {fifo, std::string("/dev/zero")}) {
        const TCliRun check = RunCliWith({"check", special});
        EXPECT_EQ(check.status, 3);
        EXPECT_EQ(check.err,
                  "tessarine-cli check: cannot read " + special + ": not a regular file\n");
        const TCliRun show = RunCliWith({"show", special});
        EXPECT_EQ(show.status, 3);
        EXPECT_EQ(show.err,
                  "tessarine-cli show: cannot open " + special + ": not a regular file\n");
    }
    // A valid puzzle followed by 1048576 spaces exceeds the limit by the length of the puzzle, so
    // the size and not the content is the reason for the refusal.
    const TCliRun huge =
        RunCliWith({"check", Write("huge.grid", ReadFile(DataPath("wikipedia.grid")) +
                                                    std::string(1024 * 1024, ' '))});
    EXPECT_EQ(huge.status, 3);
    EXPECT_NE(huge.err.find(": longer than 1048576 bytes\n"), std::string::npos) << huge.err;
    // What the file holds is shown escaped.
    const TCliRun control = RunCliWith({"check", Write("control.grid", "# \x1B[2J\x07 .\n")});
    EXPECT_EQ(control.status, 3);
    EXPECT_NE(control.err.find("line 1: unknown cell \"\\x1B[2J\\x07\""), std::string::npos)
        << control.err;
}

TEST_F(GameCommandsTest, NewSavesTheGeneratedPuzzleAndPrintsItAlone) {
    const std::string saved = (folder / "new.kpz").string();
    const TCliRun made =
        RunCliWith({"new", "--size", "7", "--difficulty", "medium", "--seed", "11", "-o", saved});
    EXPECT_EQ(made.status, 0) << made.err;
    const TCliRun shown = RunCliWith({"show", saved});
    EXPECT_EQ(shown.out, made.out);
    // Seven rows of seven cells, the first row all black.
    std::istringstream rows(made.out);
    std::string row;
    int count = 0;
    while (std::getline(rows, row)) {
        std::istringstream cells(row);
        std::string cell;
        int cellCount = 0;
        // Splitting at white space makes the count independent of how the columns are padded.
        while (cells >> cell) {
            ++cellCount;
            if (count == 0) {
                EXPECT_NE(cell, ".");
            }
        }
        EXPECT_EQ(cellCount, 7) << row;
        ++count;
    }
    EXPECT_EQ(count, 7);

    // The folder "missing" is not created, so the save fails: status 4, and the puzzle that could
    // not be saved is not printed either.
    const TCliRun unsaved =
        RunCliWith({"new", "--size", "6", "-o", (folder / "missing" / "new.kpz").string()});
    EXPECT_EQ(unsaved.status, 4);
    EXPECT_NE(unsaved.err.find("tessarine-cli new: cannot write " +
                               (folder / "missing" / "new.kpz").string() + "\n"),
              std::string::npos)
        << unsaved.err;
    EXPECT_NE(unsaved.err.find("cannot save " + (folder / "missing" / "new.kpz").string() +
                               ": No such file or directory\n"),
              std::string::npos)
        << unsaved.err;
    EXPECT_EQ(unsaved.out, "");
}

// The band of the "grade: ..." line of tessarine-cli grade, as the levels by
// technique draw them.
std::string BandOfGradeLine(const std::string& line) {
    // "grade: " has 7 characters, so the name runs from index 7 to the next space: "grade:
    // run-subset ..." gives "run-subset".
    const std::string technique = line.substr(7, line.find(' ', 7) - 7);
    if (technique == "search") {
        return "expert";
    }
    if (technique == "short-trial") {
        // stoi reads from behind the bracket and stops at the first character that is no digit, so
        // "(2" followed by other text gives 2 and hard, while 3 gives expert.
        const int trials = std::stoi(line.substr(line.find('(') + 1));
        return trials >= 3 ? "expert" : "hard";
    }
    // Techniques not named in this function count as easy, so a new harder one has to be added
    // here.
    return technique == "combination-ruled-out" || technique == "run-subset" ||
                   technique == "region-sum"
               ? "medium"
               : "easy";
}

TEST_F(GameCommandsTest, NewGradedMakesAPuzzleOfTheLevelsBand) {
    std::vector<std::string> puzzles;
    for (const std::string level : {"easy", "medium", "hard", "expert"}) {
        const std::string saved = (folder / (level + ".kpz")).string();
        const TCliRun made = RunCliWith(
            {"new", "--size", "7", "--graded", "--difficulty", level, "--seed", "5", "-o", saved});
        ASSERT_EQ(made.status, 0) << made.err;
        const TCliRun grade = RunCliWith({"grade", saved});
        EXPECT_EQ(BandOfGradeLine(grade.out), level) << grade.out;
        // One seed serves the four levels, and no two of them may give the same puzzle.
        EXPECT_EQ(std::count(puzzles.begin(), puzzles.end(), made.out), 0) << level;
        puzzles.push_back(made.out);
    }
    // Without --graded the levels by black cells stay as they were.
    const std::string classic = (folder / "classic.kpz").string();
    // Leaving out --difficulty must equal easy. Both runs save to the same path; just their
    // printed puzzles are compared.
    EXPECT_EQ(
        RunCliWith({"new", "--size", "7", "--seed", "5", "-o", classic}).out,
        RunCliWith({"new", "--size", "7", "--difficulty", "easy", "--seed", "5", "-o", classic})
            .out);
}

TEST_F(GameCommandsTest, NewSaysWhichValueIsWrong) {
    const std::string saved = (folder / "a.kpz").string();
    struct TCase {
        std::vector<std::string> arguments;
        std::string reason;
    };
    const TCase cases[] = {
        {{"new", "--size", "4", "-o", saved}, "invalid value \"4\" for --size"},
        {{"new", "--size", "15", "-o", saved}, "invalid value \"15\" for --size"},
        {{"new", "--size", "6", "--level", "5", "-o", saved}, "invalid value \"5\" for --level"},
        {{"new", "--size", "6", "--difficulty", "extreme", "-o", saved},
         "invalid value \"extreme\" for --difficulty"},
        {{"new", "--size", "6", "--seed", "-1", "-o", saved}, "invalid value \"-1\" for --seed"},
        {{"new", "--size", "6", "--seed", "\x1B[2J", "-o", saved},
         "invalid value \"\\x1B[2J\" for --seed"},
        {{"new", "--size", "6", "--difficulty", "expert", "-o", saved},
         "--difficulty expert needs --graded"},
        {{"new", "--size", "6", "--level", "4", "-o", saved}, "--level 4 needs --graded"},
        {{"new", "--size", "6", "--fast", "1", "-o", saved}, "unknown option --fast"},
        {{"new", "--size", "6", "-o"}, "-o needs a value"},
        {{"new", "-o", saved}, "--size is required"},
        {{"new", "--size", "6"}, "-o is required"},
    };
    for (const TCase& c : cases) {
        const TCliRun run = RunCliWith(c.arguments);
        EXPECT_EQ(run.status, ExitBadUsage) << c.reason;
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "tessarine-cli new: " + c.reason);
    }
    // The cases that name a file share this path, so one check shows that none of them saved a
    // puzzle.
    EXPECT_FALSE(std::filesystem::exists(saved));
}

TEST_F(GameCommandsTest, BadUsageIsRefused) {
    // Too few or too many names, -o without a value and an unknown option. The names need no files
    // behind them, since the command line is refused first.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"check"},
                                               {"check", "a", "b"},
                                               {"check", "a", "-o"},
                                               {"show"},
                                               {"show", "a", "--what"},
                                               {"show", "a", "b"}}) {
        EXPECT_EQ(RunCliWith(arguments).status, ExitBadUsage) << arguments.size();
    }
}

} // namespace
