/*
 * Runs text through ReadGridText into a TGridText and checks the cells it gives, or the text
 * WriteGridText makes of them. Input may be spaced freely, but the writer has one layout, so only
 * text already in that layout comes back byte for byte. For refused input the tests compare the
 * exact message and check that the grid passed in was left alone.
 */
#include "engine/grid_text.h"
#include "engine/tests/test_boards.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

bool Read(const std::string& text, TGridText& grid, std::string& error) {
    std::istringstream in(text);
    return ReadGridText(in, grid, error);
}

TEST(GridText, PublishedGridsReadAndWriteBackByteForByte) {
    for (const char* name : {"wikipedia.grid", "nikoli-k4.grid"}) {
        const std::string text = ReadDataFile(name);
        TGridText grid;
        std::string error;
        ASSERT_TRUE(Read(text, grid, error)) << name << ": " << error;
        EXPECT_EQ(WriteGridText(grid), text) << name;
    }
}

// Cells lie row by row, so with 3 columns cells[3] opens the second row. The side of a clue that
// is left out reads as 0.
TEST(GridText, ReadsCluesDigitsAndRowsBeforeColumns) {
    TGridText grid;
    std::string error;
    ASSERT_TRUE(Read("  #  23\\ 30\\\n\\16   .   7\n", grid, error)) << error;
    EXPECT_EQ(grid.rows, 2u);
    EXPECT_EQ(grid.columns, 3u);
    ASSERT_EQ(grid.cells.size(), 6u);
    EXPECT_TRUE(grid.cells[0].black);
    EXPECT_EQ(grid.cells[0].downSum, 0);
    EXPECT_EQ(grid.cells[1].downSum, 23);
    EXPECT_EQ(grid.cells[1].acrossSum, 0);
    EXPECT_EQ(grid.cells[3].downSum, 0);
    EXPECT_EQ(grid.cells[3].acrossSum, 16);
    EXPECT_FALSE(grid.cells[4].black);
    EXPECT_EQ(grid.cells[4].digit, 0);
    EXPECT_EQ(grid.cells[5].digit, 7);
    // Cells are right-aligned to the widest one, here 3 characters, with one blank between them.
    EXPECT_EQ(WriteGridText(grid), "  # 23\\ 30\\\n\\16   .   7\n");
}

TEST(GridText, ReaderRefusesWhatIsNotAGrid) {
    struct TCase {
        const char* text;
        const char* error;
    };
    const TCase cases[] = {
        {"# . .\n# .\n", "line 2: 2 cells where the first row has 3"},
        {"# .\n\n# . .\n", "line 3: 3 cells where the first row has 2"},
        {"# x\n", "line 1: unknown cell \"x\""},
        {"# 0\n", "line 1: unknown cell \"0\""},
        {"# 12\n", "line 1: unknown cell \"12\""},
        {"# 1\\2\\3\n", "line 1: unknown cell \"1\\2\\3\""},
        {"# a\\4\n", "line 1: unknown cell \"a\\4\""},
        {"# 46\\\n", "line 1: clue sum above 45 in \"46\\\""},
        {"#\n\\100\n", "line 2: clue sum above 45 in \"\\100\""},
        {"# 99999999999999999999\\\n", "line 1: clue sum above 45 in \"99999999999999999999\\\""},
        {"", "no rows"},
        {" \n\n", "no rows"},
    };
    for (const TCase& c : cases) {
        TGridText grid;
        grid.rows = 7;
        std::string error;
        EXPECT_FALSE(Read(c.text, grid, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(grid.rows, 7u) << "a refused text leaves the grid alone";
    }
}

TEST(GridText, ReaderAcceptsZeroAndLeadingZerosInClues) {
    TGridText grid;
    std::string error;
    ASSERT_TRUE(Read("0\\045 \\\n\n. .\n\n", grid, error)) << error;
    EXPECT_EQ(grid.rows, 2u);
    EXPECT_EQ(grid.cells[0].downSum, 0);
    EXPECT_EQ(grid.cells[0].acrossSum, 45);
    EXPECT_TRUE(grid.cells[1].black);
    // A zero half is written as nothing: "0\045" becomes "\45", and a clue with both halves empty
    // becomes "#".
    EXPECT_EQ(WriteGridText(grid), "\\45   #\n  .   .\n");
}

} // namespace
