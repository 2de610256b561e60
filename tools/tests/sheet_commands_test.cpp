/*
 * Takes puzzles through import, show, solve, grade, check and export, and compares what a sheet
 * gives with what its grid gives. Within a test the files written by one run are the input of
 * later ones, so the order of the runs matters. Further tests use a hand-written sheet with play
 * in it, a damaged copy of it, a grid that does not fit the output format and a path that cannot
 * be written, and pin the status for each.
 */
#include "tools/tests/cli_run.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

class SheetCommandsTest : public CliFolderTest {};

TEST_F(SheetCommandsTest, ImportedSheetsReadAsTheirGrid) {
    // Square and rectangular, from a grid and from an address.
    for (const std::string name : {"wikipedia", "nikoli-k4"}) {
        SCOPED_TRACE(name);
        const std::string grid = DataPath(name + ".grid");
        // import must choose the sheet format despite the capital letter in the extension; the
        // check of the first line below shows that it did.
        const std::string sheet = Path(name + ".Tessarine");
        const TCliRun imported = RunCliWith({"import", grid, "-o", sheet});
        // Ends the test on failure, since the runs below read the sheet written here.
        ASSERT_EQ(imported.status, 0) << imported.err;
        EXPECT_TRUE(ReadFile(sheet).starts_with("tessarine-puzzle 1\nsize "));

        const TCliRun shown = RunCliWith({"show", sheet});
        EXPECT_EQ(shown.status, 0) << shown.err;
        EXPECT_EQ(shown.out, ReadFile(grid));
        EXPECT_EQ(RunCliWith({"show", "-"}, ReadFile(sheet)).out, shown.out);
        EXPECT_EQ(RunCliWith({"export", sheet, "--address"}).out,
                  RunCliWith({"export", grid, "--address"}).out);
        for (const std::string command : {"solve", "grade"}) {
            const TCliRun fromSheet = RunCliWith({command, sheet});
            EXPECT_EQ(fromSheet.status, 0) << command << ": " << fromSheet.err;
            EXPECT_EQ(fromSheet.out, RunCliWith({command, grid}).out) << command;
        }
        const TCliRun graded = RunCliWith({"show", "--grade", sheet});
        // --grade appends the text of the grade command directly to the grid.
        EXPECT_EQ(graded.out, shown.out + RunCliWith({"grade", grid}).out);
        // The solution, found as the sheet was written.
        const TCliRun solved = RunCliWith({"solve", grid});
        // solve prints its count line first. Cutting just past that newline leaves the bare
        // solution, which show sets off from the grid by an empty line.
        EXPECT_EQ(RunCliWith({"show", "--solution", sheet}).out,
                  shown.out + "\n" + solved.out.substr(solved.out.find('\n') + 1));
    }
    // Reads the sheet the loop left in the folder; the .kpz file made from it must still show the
    // starting grid.
    const TCliRun checked =
        RunCliWith({"check", Path("wikipedia.Tessarine"), "-o", Path("wikipedia.kpz")});
    EXPECT_EQ(checked.status, 0) << checked.err;
    EXPECT_EQ(RunCliWith({"show", Path("wikipedia.kpz")}).out,
              ReadFile(DataPath("wikipedia.grid")));

    const std::string address = ReadFile(DataPath("wikipedia.address"));
    // The address is passed without the file's last character, and must give the same sheet as the
    // grid did.
    ASSERT_EQ(
        RunCliWith({"import", address.substr(0, address.size() - 1), "-o", Path("a.tessarine")})
            .status,
        0);
    EXPECT_EQ(ReadFile(Path("a.tessarine")), ReadFile(Path("wikipedia.Tessarine")));
}

TEST_F(SheetCommandsTest, ShowsThePlayAndTheSolution) {
    // The columns sum to 4 and 3 and so do the rows, which leaves 3 1 over 1 2; the two 1s are the
    // player's.
    const std::string grid = " # 4\\ 3\\\n"
                             "\\4  .  1\n"
                             "\\3  1  .\n";
    const std::string text = "tessarine-puzzle 1\nsize 3 3\ntime 61\ngrid\n" + grid +
                             "solution\n# # #\n# 3 1\n# 1 2\nend\n";
    const std::string sheet = Write("played.tessarine", text);
    const TCliRun shown = RunCliWith({"show", "--solution", sheet});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out, grid + "\n# # #\n# 3 1\n# 1 2\n");
    // The player's digits are no givens: the puzzle is its clues.
    EXPECT_EQ(RunCliWith({"solve", sheet}).out, "count: 1\n# # #\n# 3 1\n# 1 2\n");

    std::string cut = text;
    cut.replace(cut.find("# 1 2"), 5, "# 1 .");
    const TCliRun refused = RunCliWith({"show", Write("cut.tessarine", cut)});
    EXPECT_EQ(refused.status, 3);
    EXPECT_EQ(refused.err, "tessarine-cli show: " + Path("cut.tessarine") +
                               ": line 11: unknown cell \".\" in the solution\n");
    // The damaged solution stops these commands too, though they can work from the clues alone.
    for (const std::string command : {"solve", "check", "grade", "export"}) {
        const TCliRun run = command == "export"
                                ? RunCliWith({command, Path("cut.tessarine"), "--address"})
                                : RunCliWith({command, Path("cut.tessarine")});
        EXPECT_EQ(run.status, 3) << command;
        EXPECT_NE(run.err.find(": line 11: unknown cell"), std::string::npos) << run.err;
    }
}

TEST_F(SheetCommandsTest, KpzTakesOnlyWhatItHolds) {
    const TCliRun wide = RunCliWith({"import", DataPath("nikoli-k4.grid"), "-o", Path("wide.kpz")});
    EXPECT_EQ(wide.status, 3);
    EXPECT_EQ(wide.err, "tessarine-cli import: " + DataPath("nikoli-k4.grid") +
                            ": a .kpz file holds square grids of 2 to 14 cells a side; this one "
                            "has 12 rows and 20 columns: write it to a .tessarine file\n");
    EXPECT_FALSE(std::filesystem::exists(Path("wide.kpz")));

    // The folders in this path do not exist. A failed write has status 4, apart from the 3 for
    // input that cannot be used.
    const TCliRun unwritable = RunCliWith(
        {"import", DataPath("wikipedia.grid"), "-o", Path("missing/folder/x.tessarine")});
    EXPECT_EQ(unwritable.status, 4);
}

} // namespace
