/*
 * Runs the generate command through RunCliWith and checks its puzzles by reading them back,
 * solving them and comparing runs with each other. Generate puts the command name before the
 * options, and Blocks cuts the output at its empty lines into puzzles, solutions or graded
 * puzzles. One seed must give the same bytes on a second run and with several threads, where the
 * diagnostics must match as well. The other tests cover clue sums, graded levels, work limits, a
 * size that runs out of puzzles and refused options.
 */
#include "engine/grid_text.h"
#include "generator/generate_puzzle.h"
#include "tools/tests/cli_run.h"

#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Takes its list by value, so a test can pass the same options again or add to them after a run.
std::vector<std::string> Generate(std::vector<std::string> options) {
    options.insert(options.begin(), "generate");
    return options;
}

// The blocks of a text separated by empty lines.
std::vector<std::string> Blocks(const std::string& text) {
    // Starts with one block, so text without an empty line gives one, and so does empty text. For
    // "a\n\nb\n" the result is "a\n" and "b\n"; the final newline opens no further block.
    std::vector<std::string> blocks(1);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty()) {
            blocks.emplace_back();
        } else {
            // getline drops the newline; putting it back lets a block be compared with printed
            // text byte for byte.
            blocks.back() += line + "\n";
        }
    }
    return blocks;
}

TEST(GenerateCommand, BoardTextReadsBackWithExactlyOneSolution) {
    for (const std::string size : {"6", "7", "9"}) {
        const TCliRun generated =
            RunCliWith(Generate({"--size", size, "--level", "3", "--seed", "11", "--budget", "0",
                                 "--format", "board", "--solution", "--quiet"}));
        ASSERT_EQ(generated.status, 0) << generated.err;
        const std::vector<std::string> blocks = Blocks(generated.out);
        ASSERT_EQ(blocks.size(), 2u) << generated.out;

        // The first block goes to solve as standard input. A count of 1 says the solution is
        // unique, and it must be the one that generate printed as the second block.
        const TCliRun solved = RunCliWith({"solve"}, blocks[0]);
        EXPECT_EQ(solved.status, 0) << "size " << size;
        EXPECT_EQ(solved.out, "count: 1\n" + blocks[1]) << "size " << size;
    }
}

TEST(GenerateCommand, GridTextShowsTheCluesOfTheSolution) {
    const TCliRun run = RunCliWith(Generate(
        {"--size", "7", "--level", "2", "--seed", "3", "--budget", "0", "--solution", "--quiet"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> blocks = Blocks(run.out);
    ASSERT_EQ(blocks.size(), 2u) << run.out;

    TGridText puzzle;
    TGridText solution;
    std::string error;
    std::istringstream puzzleText(blocks[0]);
    std::istringstream solutionText(blocks[1]);
    ASSERT_TRUE(ReadGridText(puzzleText, puzzle, error)) << error;
    ASSERT_TRUE(ReadGridText(solutionText, solution, error)) << error;
    ASSERT_EQ(puzzle.rows, 7u);
    ASSERT_EQ(puzzle.columns, 7u);
    EXPECT_EQ(WriteGridText(puzzle), blocks[0]) << "written as the grid writer aligns it";

    // Cells lie row after row, 7 to a row: row 2, column 3 is cells[17].
    const auto at = [&](uint32_t r, uint32_t k) { return solution.cells[r * 7 + k]; };
    for (uint32_t r = 0; r < 7; ++r) {
        for (uint32_t k = 0; k < 7; ++k) {
            const TGridCell& cell = puzzle.cells[r * 7 + k];
            EXPECT_EQ(cell.black, at(r, k).black);
            if (!cell.black) {
                EXPECT_EQ(cell.digit, 0) << "white cells of the puzzle are empty";
                EXPECT_GE(at(r, k).digit, 1);
                continue;
            }
            // Adds up the white run to the right of a black cell, up to the next black cell or the
            // edge: 1 2 before a black cell makes 3. With no white cell there the sum stays 0,
            // which the clue field must then hold too.
            int32_t across = 0;
            for (uint32_t j = k + 1; j < 7 && !at(r, j).black; ++j) {
                across += at(r, j).digit;
            }
            int32_t down = 0;
            for (uint32_t j = r + 1; j < 7 && !at(j, k).black; ++j) {
                down += at(j, k).digit;
            }
            EXPECT_EQ(cell.acrossSum, across) << r << ", " << k;
            EXPECT_EQ(cell.downSum, down) << r << ", " << k;
            EXPECT_EQ(at(r, k).acrossSum, across) << "the solution keeps the clues";
        }
    }
}

TEST(GenerateCommand, OneSeedGivesTheSamePuzzlesAndCountContinues) {
    const std::vector<std::string> three =
        Generate({"--size", "6", "--level", "1", "--seed", "42", "--count", "3", "--quiet"});
    const TCliRun first = RunCliWith(three);
    const TCliRun second = RunCliWith(three);
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(first.out, second.out);

    const std::vector<std::string> puzzles = Blocks(first.out);
    ASSERT_EQ(puzzles.size(), 3u) << first.out;
    EXPECT_NE(puzzles[0], puzzles[1]);
    EXPECT_NE(puzzles[1], puzzles[2]);
    EXPECT_NE(puzzles[0], puzzles[2]);

    const TCliRun one =
        RunCliWith(Generate({"--size", "6", "--level", "1", "--seed", "42", "--quiet"}));
    EXPECT_EQ(one.out, puzzles[0]) << "a larger count starts with the same puzzles";
}

// The graded level whose band holds a "grade: ..." line.
std::string BandOf(const std::string& gradeLine) {
    // The name starts at index 7, after "grade: ", and ends at the next space. The results are the
    // texts that --level takes, so they compare directly with the level asked for.
    const std::string technique = gradeLine.substr(7, gradeLine.find(' ', 7) - 7);
    if (technique == "search") {
        return "4";
    }
    if (technique == "short-trial") {
        return std::stoi(gradeLine.substr(gradeLine.find('(') + 1)) >= 3 ? "4" : "3";
    }
    // A technique missing from this set and from the tests above falls to level 1.
    const std::set<std::string> medium = {"combination-ruled-out", "run-subset", "region-sum"};
    return medium.contains(technique) ? "2" : "1";
}

TEST(GenerateCommand, GradedLevelsKeepTheirBandsAndNeverRepeatEachOther) {
    std::set<std::string> puzzles;
    for (const std::string level : {"1", "2", "3", "4"}) {
        const TCliRun run =
            RunCliWith(Generate({"--size", "7", "--graded", "--level", level, "--seed", "8",
                                 "--count", "2", "--grade", "--quiet"}));
        ASSERT_EQ(run.status, 0) << run.err;
        for (const std::string& block : Blocks(run.out)) {
            // With --grade a grade line follows each puzzle; its position ends the puzzle text and
            // starts the line that BandOf reads.
            const size_t grade = block.find("grade: ");
            ASSERT_NE(grade, std::string::npos) << block;
            EXPECT_EQ(BandOf(block.substr(grade)), level) << block;
            // insert reports false for a puzzle already in the set, which is kept across the
            // levels, so a repeat within one level or between two of them fails.
            EXPECT_TRUE(puzzles.insert(block.substr(0, grade)).second) << block;
        }
    }
    // Threads change nothing, graded or not.
    const std::vector<std::string> graded = {"--size", "7", "--graded", "--level", "3",
                                             "--seed", "8", "--count",  "3",       "--quiet"};
    std::vector<std::string> threaded = graded;
    threaded.insert(threaded.end(), {"--jobs", "3"});
    EXPECT_EQ(RunCliWith(Generate(threaded)).out, RunCliWith(Generate(graded)).out);
}

TEST(GenerateCommand, DiagnosticsGoToStandardErrorUnlessQuiet) {
    const TCliRun loud = RunCliWith(Generate({"--size", "6", "--seed", "1"}));
    ASSERT_EQ(loud.status, 0);
    // A position of 0 means that the diagnostics begin with the two newlines, not just contain
    // them.
    EXPECT_EQ(loud.err.find("\n\n"), 0u) << "the layout's two empty lines: " << loud.err;
    EXPECT_EQ(Blocks(loud.out).size(), 1u) << loud.out;

    const TCliRun quiet = RunCliWith(Generate({"--size", "6", "--seed", "1", "--quiet"}));
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(quiet.out, loud.out);

    const TCliRun unseeded = RunCliWith(Generate({"--size", "6"}));
    // rfind with start 0 can match only at the beginning, so the line about the seed has to come
    // first.
    EXPECT_EQ(unseeded.err.rfind("tessarine-cli generate: seed ", 0), 0u) << unseeded.err;
}

TEST(GenerateCommand, SeedsThatReachAWorkLimitGiveTheSameBytesOnEveryRun) {
    // 9 x 9 level 3 seed 7 reaches the fillings limit of its layout: its puzzle
    // differs from the one without limits, and is the same on every run and
    // with any number of threads.
    for (const std::string seed : {"7"}) {
        const std::vector<std::string> options{"--size", "9",       "--level", "3",        "--seed",
                                               seed,     "--count", "3",       "--format", "board"};
        const TCliRun first = RunCliWith(Generate(options));
        ASSERT_EQ(first.status, 0) << first.err;
        const TCliRun again = RunCliWith(Generate(options));
        EXPECT_EQ(again.out, first.out) << "seed " << seed;
        std::vector<std::string> threaded = options;
        threaded.insert(threaded.end(), {"--jobs", "8"});
        const TCliRun eight = RunCliWith(Generate(threaded));
        EXPECT_EQ(eight.status, 0);
        EXPECT_EQ(eight.out, first.out) << "seed " << seed;
        EXPECT_EQ(eight.err, first.err) << "seed " << seed;

        std::vector<std::string> unlimited = options;
        unlimited.insert(unlimited.end(), {"--work-limit", "0", "--budget", "0", "--count", "1"});
        const TCliRun unlimitedRun = RunCliWith(Generate(unlimited));
        ASSERT_EQ(unlimitedRun.status, 0);
        // If these were equal, the limit would have had no effect on the first puzzle, and this
        // seed would no longer test what it is here for; a change to the generator can call for
        // another one.
        EXPECT_NE(Blocks(first.out)[0], Blocks(unlimitedRun.out)[0]) << "seed " << seed;
    }
}

TEST(GenerateCommand, HelpStatesTheWorkLimits) {
    const TCliRun help = RunCliWith(Generate({"--help"}));
    // The expected numbers are taken from DefaultWorkLimits for a 9 x 9 grid, so the help has to
    // follow when the defaults change.
    const TWorkLimits limits = DefaultWorkLimits(9, 9);
    EXPECT_NE(help.out.find("after " + std::to_string(limits.proofNodes) + " nodes"),
              std::string::npos)
        << help.out;
    EXPECT_NE(help.out.find("after " + std::to_string(limits.fillings) + " fillings"),
              std::string::npos);
    // A limit of 5 is refused as bad usage, unlike the 0 used above to lift the limits.
    const TCliRun bad = RunCliWith(Generate({"--size", "9", "--work-limit", "5"}));
    EXPECT_EQ(bad.status, 64);
}

TEST(GenerateCommand, SeveralThreadsGiveTheSameBytesAsOne) {
    // Level 3 layouts give up attempts, so the diagnostics are not empty either.
    // Without a budget no call can run out on a busy machine and not on another.
    for (const std::vector<std::string>& options : std::vector<std::vector<std::string>>{
             {"--size", "7", "--level", "3", "--seed", "5", "--count", "8", "--budget", "0"},
             {"--size", "6", "--level", "1", "--seed", "4294967290", "--count", "12", "--budget",
              "0", "--format", "board", "--solution"}}) {
        // The run without --jobs is the reference. The second list starts at seed 4294967290, 5
        // below the largest 32-bit value, and asks for 12 puzzles.
        const TCliRun one = RunCliWith(Generate(options));
        ASSERT_EQ(one.status, 0) << one.err;
        for (const std::string jobs : {"2", "5"}) {
            std::vector<std::string> threaded = options;
            threaded.insert(threaded.end(), {"--jobs", jobs});
            const TCliRun several = RunCliWith(Generate(threaded));
            EXPECT_EQ(several.status, 0);
            EXPECT_EQ(several.out, one.out) << jobs << " threads";
            EXPECT_EQ(several.err, one.err) << jobs << " threads";
        }
    }
}

TEST(GenerateCommand, StopsWhenTheSizeRunsOutAfterPrintingWhatItFound) {
    // Size 3 has 580 puzzles, of which the generator reaches fewer.
    const TCliRun run = RunCliWith(
        Generate({"--size", "3", "--count", "580", "--seed", "1", "--quiet", "--format", "board"}));
    // Status 1 although puzzles were printed: fewer came out than --count asked for.
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> blocks = Blocks(run.out);
    // The exact number depends on what the generator reaches, so just a range is checked; the
    // message below must then name the same number.
    ASSERT_GT(blocks.size(), 300u);
    ASSERT_LT(blocks.size(), 580u);
    // A set keeps one copy of equal blocks, so equal sizes mean that no puzzle was printed twice.
    EXPECT_EQ(std::set<std::string>(blocks.begin(), blocks.end()).size(), blocks.size());
    EXPECT_EQ(run.err, "tessarine-cli generate: no new puzzle of size 3 came from 20000 seeds in "
                       "a row; the size ran out after " +
                           std::to_string(blocks.size()) + " puzzles\n");
}

TEST(GenerateCommand, RefusesBadUsage) {
    // Several values lie right past a limit: seed 4294967296 is 2^32, one more than 32 bits can
    // hold, and count 581 is one more than the 580 puzzles of size 3.
    const std::vector<std::vector<std::string>> cases{
        {},
        {"--level", "2"},
        {"--size"},
        {"--size", "2"},
        {"--size", "17"},
        {"--size", "9x"},
        {"--size", "9", "--level", "0"},
        {"--size", "9", "--level", "4"}, // expert needs --graded
        {"--size", "9", "--graded", "--level", "5"},
        {"--size", "9", "--graded", "--work-limit", "0"},
        {"--size", "9", "--seed", "-1"},
        {"--size", "9", "--seed", "4294967296"},
        {"--size", "9", "--count", "0"},
        {"--size", "9", "--budget", ""},
        {"--size", "9", "--format", "text"},
        {"--size", "9", "--fast"},
        {"--size", "9", "--jobs", "0"},
        {"--size", "9", "--jobs", "257"},
        {"--size", "9", "extra"},
        {"--size", "3", "--count", "581"}, // more than size 3 has
    };
    for (const std::vector<std::string>& options : cases) {
        const TCliRun run = RunCliWith(Generate(options));
        EXPECT_EQ(run.status, 64) << testing::PrintToString(options);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("usage: tessarine-cli generate --size N"), std::string::npos)
            << run.err;
    }
}

} // namespace
