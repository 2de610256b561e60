/*
 * Runs check, show and new on square and rectangular puzzles and compares the files they write.
 * The ending of the name after -o picks the format: .kpz holds square grids of limited size, while
 * .tessarine holds a text sheet that takes 12 rows of 20 columns as well. Saved files are read
 * back with show, so both the writing and the reading are covered.
 */
#include "tools/tests/cli_run.h"

#include <string>

namespace {

class AnySizeCheckTest : public CliFolderTest {
protected:
    std::string In(const std::string& name) const { return (folder / name).string(); }
};

// 20 columns by 12 rows: no puzzle file holds it, a sheet does.
TEST_F(AnySizeCheckTest, CheckPassesARectangularPuzzleAndWritesItAsASheet) {
    const std::string grid = DataPath("nikoli-k4.grid");
    const TCliRun check = RunCliWith({"check", grid, "-o", In("k4.tessarine")});
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(check.out, ReadFile(DataPath("nikoli-k4.solution")));
    const TCliRun show = RunCliWith({"show", In("k4.tessarine"), "--solution"});
    EXPECT_EQ(show.status, 0) << show.err;
    EXPECT_EQ(show.out, ReadFile(grid) + "\n" + ReadFile(DataPath("nikoli-k4.solution")));

    // A name of neither kind gets what Save Puzzle writes: here a sheet.
    const TCliRun other = RunCliWith({"check", grid, "-o", "-"});
    EXPECT_EQ(other.status, 0) << other.err;
    // With "-" the sheet is the whole output; the solution that check printed above is left out.
    EXPECT_EQ(other.out, ReadFile(In("k4.tessarine")));

    // A .kpz file cannot hold it: refused before anything is checked or written.
    const TCliRun kpz = RunCliWith({"check", grid, "-o", In("k4.KPZ")});
    EXPECT_EQ(kpz.status, 3);
    EXPECT_EQ(kpz.out, "");
    EXPECT_EQ(kpz.err, "tessarine-cli check: " + grid +
                           ": a .kpz file holds square grids of 2 to 14 cells a side; this one "
                           "has 12 rows and 20 columns: write it to a .tessarine file\n");
    EXPECT_FALSE(std::filesystem::exists(In("k4.KPZ")));
}

TEST_F(AnySizeCheckTest, ASquarePuzzleGoesIntoASheetWhenOneIsAskedFor) {
    const TCliRun kpz = RunCliWith({"check", DataPath("wikipedia.grid"), "-o", In("w.kpz")});
    ASSERT_EQ(kpz.status, 0) << kpz.err;
    // The length is given because the text holds zero bytes; without it the string would end after
    // "w".
    EXPECT_TRUE(ReadFile(In("w.kpz")).starts_with(std::string("w\0k\0s\0f\0", 8)));
    const TCliRun sheet =
        RunCliWith({"check", DataPath("wikipedia.grid"), "-o", In("w.Tessarine")});
    ASSERT_EQ(sheet.status, 0) << sheet.err;
    EXPECT_TRUE(ReadFile(In("w.Tessarine")).starts_with("tessarine-puzzle 1\nsize 8 8\n"));
    // Both formats must give the same grid back, and the capital in the ending changes nothing.
    EXPECT_EQ(RunCliWith({"show", In("w.Tessarine")}).out, RunCliWith({"show", In("w.kpz")}).out);

    const TCliRun made = RunCliWith({"new", "--size", "6", "--seed", "5", "-o", In("n.tessarine")});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_TRUE(ReadFile(In("n.tessarine")).starts_with("tessarine-puzzle 1\nsize 6 6\n"));
    EXPECT_EQ(RunCliWith({"show", In("n.tessarine")}).out, made.out);
}

} // namespace
