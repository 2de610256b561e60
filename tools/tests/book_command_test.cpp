/*
 * Gives the book command puzzles and command lines it must turn down, and checks the exit status,
 * the messages and that no PDF appears. Refused puzzles end with status 3, a check that runs out
 * of time with 6 and a wrong command line with 64. The refused puzzles and the timed run share one
 * output path, so a book written by one of them fails the check that follows the timed run.
 */
#include "tools/tests/cli_run.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

// What a book of chosen puzzles refuses; it is read and checked before
// anything is drawn, with or without Qt.

namespace {

class BookCommandTest : public CliFolderTest {};

TEST_F(BookCommandTest, ABookOfChosenPuzzlesRefusesEveryOneItCannotPrint) {
    std::ofstream(Path("unknown.txt")) << "x 3\\\n4\\ ?\n";
    std::string wide;
    // 51 cells a row, one more than the 50 a book board may have; two rows are enough, since one
    // side over the limit refuses it.
    for (int i = 0; i < 51; ++i) {
        wide += "x ";
    }
    std::ofstream(Path("wide.txt")) << wide << '\n' << wide << '\n';
    const std::string several = DataPath("adversarial/several12.grid");
    const std::string none = DataPath("adversarial/row4.board");
    const std::string good = DataPath("wikipedia.grid");

    struct TCase {
        std::vector<std::string> files;
        // Holds the lines about the files alone; the loop adds the closing line that each of these
        // runs ends with.
        std::string err;
        int status;
    };
    const TCase cases[] = {
        {{several}, "tessarine-cli book: " + several + ": the puzzle has several solutions\n", 3},
        {{none}, "tessarine-cli book: " + none + ": the puzzle has no solution\n", 3},
        {{Path("missing.grid")},
         "tessarine-cli book: cannot read " + Path("missing.grid") + "\n",
         3},
        {{Path("unknown.txt")},
         "tessarine-cli book: " + Path("unknown.txt") + ": line 2: unknown cell \"?\"\n",
         3},
        {{Path("wide.txt")},
         "tessarine-cli book: " + Path("wide.txt") +
             ": a book holds boards of at most 50 x 50 cells; this one has 2 rows and 51 "
             "columns\n",
         3},
        {{"https://puzz.link/p?kakuro/8/8/zzk"},
         "tessarine-cli book: https://puzz.link/p?kakuro/8/8/zzk: the body ends after 33 of 64 "
         "cells\n",
         3},
        // Each refused file has its line, in the order given.
        {{good, none, good, several},
         "tessarine-cli book: " + none + ": the puzzle has no solution\n" +
             "tessarine-cli book: " + several + ": the puzzle has several solutions\n",
         3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.files.front());
        std::vector<std::string> arguments = {"book"};
        arguments.insert(arguments.end(), c.files.begin(), c.files.end());
        arguments.insert(arguments.end(), {"-o", Path("book.pdf")});
        const TCliRun run = RunCliWith(arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err + "tessarine-cli book: no book was written\n");
        EXPECT_EQ(run.out, "");
    }
    // The check of random31 counts its solutions for seconds.
    const std::string slow = DataPath("adversarial/random31.board");
    // The count outlasts 0.01 seconds, so the run ends with 6, the value of ExitTimedOut, and the
    // message names the limit.
    const TCliRun late = RunCliWith({"book", "--timeout", "0.01", slow, "-o", Path("book.pdf")});
    EXPECT_EQ(late.status, 6);
    EXPECT_EQ(late.err, "tessarine-cli book: " + slow + ": no answer within 0.01 seconds\n" +
                            "tessarine-cli book: no book was written\n");
    EXPECT_FALSE(std::filesystem::exists(Path("book.pdf")));

    // Wrong as command lines, whatever the files hold: a missing -o, --size or --classic beside a
    // named puzzle, "-" given twice and a book name ending in .txt are among them.
    const std::vector<std::vector<std::string>> usages = {
        {"book", good},
        {"book", good, "--size", "6", "-o", Path("book.pdf")},
        {"book", good, "--classic", "-o", Path("book.pdf")},
        {"book", "-", "-", "-o", Path("book.pdf")},
        {"book", "--size", "6", "--input-format", "grid", "-o", Path("book.pdf")},
        {"book", good, "--input-format", "rows", "-o", Path("book.pdf")},
        {"book", good, "-o", Path("book.txt")},
    };
    for (const std::vector<std::string>& arguments : usages) {
        const TCliRun run = RunCliWith(arguments);
        EXPECT_EQ(run.status, 64) << run.err;
        EXPECT_NE(run.err.find("usage: tessarine-cli book"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(Path("book.pdf")));
}

} // namespace
