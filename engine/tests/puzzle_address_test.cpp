/*
 * Checks the conversion between a TGridText and a puzzle address in both directions, mostly by a
 * round trip compared as grid text. An address gives the width and height of the inner cells, then
 * a body with those cells row by row, then the sums of the top row and left column. The grid is
 * therefore one larger each way than the sides in the address. The last two tests pin the messages
 * for addresses and grids that can't be converted.
 */
#include "engine/puzzle_address.h"
#include "engine/tests/test_boards.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

// Uses EXPECT_TRUE because GoogleTest's ASSERT macros return without a value and so don't compile
// in a function that returns one.
TGridText Grid(const std::string& text) {
    std::istringstream in(text);
    TGridText grid;
    std::string error;
    EXPECT_TRUE(ReadGridText(in, grid, error)) << error;
    return grid;
}

std::string AddressOf(const TGridText& grid) {
    std::string address;
    std::string error;
    EXPECT_TRUE(WritePuzzleAddress(grid, address, error)) << error;
    return address;
}

TEST(PuzzleAddress, WritesCountsCluesAndOutsideSums) {
    // Three white cells, an empty clue cell, across 16, six whites over the row
    // end, 8\ and 7\7; rows without white cells below.
    std::string text = "  #  4\\  8\\ 27\\   #   # 27\\ 10\\  8\\\n"
                       " \\7    .    .    .    # \\16    .    .    .\n"
                       "\\17    .    .    .   8\\ 7\\7    .    .    .\n";
    // Six rows of 8 inner black cells give the 48 dots expected below; the ninth cell of each row
    // is in the left column, outside the body's cells.
    for (int row = 0; row < 6; ++row) {
        text += "#  #  #  #  #  #  #  #  #\n";
    }
    const std::string address = AddressOf(Grid(text));
    // The tail "48HHa87h" holds the outside sums: 4, 8, 27, 27, 10, 8 along the top, then 7 and 17
    // down the left. Border cells next to a black inner cell get no character, so the two "#" in
    // the top row leave no trace.
    EXPECT_EQ(address,
              "https://puzz.link/p?kakuro/8/8/m.0gp8077m" + std::string(48, '.') + "48HHa87h");
    TGridText read;
    std::string error;
    ASSERT_TRUE(ReadPuzzleAddress(address, read, error)) << error;
    EXPECT_EQ(WriteGridText(read), WriteGridText(Grid(text)));
}

TEST(PuzzleAddress, PublishedGridsGoToAnAddressAndBackUnchanged) {
    // nikoli-k4 is rectangular: 12 rows of 20 cells.
    for (const char* name : {"wikipedia.grid", "nikoli-k4.grid"}) {
        const std::string text = ReadDataFile(name);
        const std::string address = AddressOf(Grid(text));
        TGridText read;
        std::string error;
        ASSERT_TRUE(ReadPuzzleAddress(address, read, error)) << name << ": " << error;
        EXPECT_EQ(WriteGridText(read), text) << name;
        // Writing the grid that was read must give the same address, so the writer's choice among
        // spellings doesn't depend on where the grid came from.
        EXPECT_EQ(AddressOf(read), address) << name;
    }
}

TEST(PuzzleAddress, LongWhiteStretchesAndTheLargestSidesRoundTrip) {
    // 99 x 99 inner cells, all white but for one clue: stretches of 16 wrap rows.
    TGridText grid;
    // One more than the largest side, because the address counts inner cells only: 100 cells a
    // side here are 99 in the address.
    grid.rows = grid.columns = MaxAddressSide + 1;
    grid.cells.resize(size_t{grid.rows} * grid.columns);
    // The grid is square, so one index serves the top row and the left column. The sums lie at the
    // ends of the letter ranges: with "a" for 10 and "H" for 27, 19 is "j", 20 is "A" and 45 is
    // "Z".
    for (uint32_t k = 0; k < grid.columns; ++k) {
        grid.cells[k] = {true, 45, 0, 0};
        grid.cells[k * grid.columns] = {true, 0, 19, 0};
    }
    // The loop wrote a sum into the corner at k = 0; it has to go, as no run starts there.
    grid.cells[0] = {true, 0, 0, 0};
    grid.cells[5 * grid.columns + 7] = {true, 20, 0, 0};
    const std::string address = AddressOf(grid);
    TGridText read;
    std::string error;
    // The first 20 characters run up to and including the "?", so the rest starts at "kakuro/".
    // The reader has to accept it after another host and with blanks around it.
    ASSERT_TRUE(
        ReadPuzzleAddress("  http://pzv.jp/p.html?" + address.substr(20) + "\n", read, error))
        << error;
    EXPECT_EQ(WriteGridText(read), WriteGridText(grid));
}

TEST(PuzzleAddress, ReaderSaysWhatIsWrong) {
    struct TCase {
        const char* address;
        const char* error;
    };
    // Some counts, traced: "zzk" is 16 + 16 + 1 = 33 white cells, and "o" is 5 where the board has
    // 4. In "m.12" the three whites and the black cell fill the 2 x 2 board, which needs two sums
    // on top and two at the left, so "12" leaves it two short. The literal with \x01 is split
    // because a hex escape would swallow the 0 after it.
    const TCase cases[] = {
        {"https://puzz.link/p?sudoku/9/9/abc",
         "not a cross-sum puzzle address: no \"kakuro/\" in it"},
        {"kakuro/8", "the address has no width (\"kakuro/COLS/ROWS/BODY\")"},
        {"kakuro/x/8/", "the address has no width (\"kakuro/COLS/ROWS/BODY\")"},
        {"kakuro/8/-1/", "the address has no height (\"kakuro/COLS/ROWS/BODY\")"},
        {"kakuro/0/8/", "the width 0 is not from 1 to 99"},
        {"kakuro/8/100/", "the height 100 is not from 1 to 99"},
        {"kakuro/99999999999999999999/8/", "the width 99999999999999999999 is not from 1 to 99"},
        {"kakuro/8/8/zzk", "the body ends after 33 of 64 cells"},
        {"kakuro/2/2/", "the body ends after 0 of 4 cells"},
        {"kakuro/2/2/o", "the white cells at character 1 of the body run past the last of 4 cells"},
        {"kakuro/2/2/m7", "the body ends inside the clue of cell 4 of 4"},
        {"kakuro/2/2/m7!", "character 3 of the body, \"!\", is not a sum"},
        {"kakuro/2/2/m?0", "character 2 of the body, \"?\", is neither a cell nor a sum"},
        {"kakuro/2/2/m\x01"
         "0",
         "character 2 of the body, the byte 0x01, is neither a cell nor a sum"},
        {"kakuro/2/2/m.12", "the body ends after 2 of 4 sums outside the board"},
        {"kakuro/2/2/m.12.", "character 5 of the body, \".\", is not a sum"},
        {"kakuro/2/2/m.1234/", "the body goes on for 1 character after its last sum"},
        {"kakuro/2/2/m.1234&x", "the body goes on for 2 characters after its last sum"},
    };
    for (const TCase& c : cases) {
        TGridText grid;
        // A marker that a refused address must leave in place.
        grid.rows = 7;
        std::string error;
        EXPECT_FALSE(ReadPuzzleAddress(c.address, grid, error)) << c.address;
        EXPECT_EQ(error, c.error) << c.address;
        EXPECT_EQ(grid.rows, 7u) << c.address;
    }
}

TEST(PuzzleAddress, WriterRefusesGridsWithoutAnAddress) {
    struct TCase {
        const char* grid;
        const char* error;
    };
    // Rows and columns in these messages count from 0, the border included. Every grid here is
    // valid text, so Grid accepts it and the refusal comes from the writer.
    const TCase cases[] = {
        {"# .\n# .\n", "row 0 column 1: the top row and the left column must be black"},
        {"# #\n. .\n", "row 1 column 0: the top row and the left column must be black"},
        {"# \\3\n# .\n", "row 0 column 1: the top row holds down sums only"},
        {"3\\ #\n# .\n", "row 0 column 0: the left column holds across sums only"},
        {"# 3\\\n# #\n", "row 0 column 1: a down sum over a black cell"},
        {"# #\n\\3 #\n", "row 1 column 0: an across sum before a black cell"},
        {"#\n", "an address holds grids of 2 to 100 cells a side"},
    };
    for (const TCase& c : cases) {
        std::string address;
        std::string error;
        EXPECT_FALSE(WritePuzzleAddress(Grid(c.grid), address, error)) << c.grid;
        EXPECT_EQ(error, c.error) << c.grid;
    }
}

} // namespace
