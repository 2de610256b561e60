#include "tools/tests/cli_run.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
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

const char* const Solvable = "The puzzle was solvable. You can now play it as a normal puzzle.\n";
const char* const NotSolvable =
    "This puzzle is not solvable. Please check the puzzle to see if it is correct.\n";

TEST_F(GameCommandsTest, CheckPassesAPublishedPuzzleAndShowReadsItBack) {
    const std::string saved = (folder / "wikipedia.kpz").string();
    const TCliRun check = RunCliWith({"check", DataPath("wikipedia.grid"), "-o", saved});
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(check.out, Solvable + ReadFile(DataPath("wikipedia.solution")));

    const TCliRun show = RunCliWith({"show", saved, "--solution"});
    EXPECT_EQ(show.status, 0) << show.err;
    EXPECT_EQ(show.out, ReadFile(DataPath("wikipedia.grid")) + "\n" +
                            ReadFile(DataPath("wikipedia.solution")));
    EXPECT_EQ(RunCliWith({"show", saved}).out, ReadFile(DataPath("wikipedia.grid")));
}

TEST_F(GameCommandsTest, CheckRefusesWhatTheGameCannotPlay) {
    struct TCase {
        const char* name;
        std::string grid;
        int status;
        std::string err;
    };
    const std::string side15 = [] {
        std::string text;
        for (int row = 0; row < 15; ++row) {
            for (int column = 0; column < 15; ++column) {
                text += column ? " #" : "#";
            }
            text += '\n';
        }
        return text;
    }();
    const TCase cases[] = {
        {"unsolvable", "#  3\\ 5\\\n\\3 . .\n\\4 . .\n", 1, NotSolvable},
        {"not square", ReadFile(DataPath("nikoli-k4.grid")), 3, "has 12 rows and 20 columns"},
        {"too large", side15, 3, "2 to 14 cells a side; this one has 15"},
        {"not a grid", "# ? .\n", 3, "line 1: unknown cell"},
    };
    for (const TCase& c : cases) {
        const TCliRun run = RunCliWith({"check", Write(std::string(c.name) + ".grid", c.grid)});
        EXPECT_EQ(run.status, c.status) << c.name;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << c.name << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.name;
    }
}

TEST_F(GameCommandsTest, ShowRefusesFilesTheGameRefuses) {
    const TCliRun invalid = RunCliWith({"show", Write("bad.kpz", "not a puzzle")});
    EXPECT_EQ(invalid.status, 3);
    EXPECT_EQ(invalid.err, "The puzzle you tried to open is not a valid Tessarine file.\n");
    const TCliRun missing = RunCliWith({"show", (folder / "none.kpz").string()});
    EXPECT_EQ(missing.status, 3);
    EXPECT_EQ(missing.err, "Could not open the puzzle file. Are you sure the file is not in use "
                           "or write-protected?\n");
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

    const TCliRun unsaved =
        RunCliWith({"new", "--size", "6", "-o", (folder / "missing" / "new.kpz").string()});
    EXPECT_EQ(unsaved.status, 4);
    EXPECT_NE(unsaved.err.find("Could not save the puzzle file."), std::string::npos);
    EXPECT_EQ(unsaved.out, "");
}

TEST_F(GameCommandsTest, BadUsageIsRefused) {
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
