/*
 * Checks the saved form of a puzzle: grid, solution, locked digits, marks, time and origin,
 * written by WritePuzzleSheet and read by ReadPuzzleSheet. BlockSheet makes a puzzle whose
 * solution follows from a formula, and PlayedSheet adds play state to it, so the round trips work
 * at several sizes without data files. One test pins the exact text, others cover what may be left
 * out or written loosely. The last feeds faulty texts over a valid sheet, which must stay as it
 * was.
 */
#include "engine/puzzle_sheet.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A board of 2 x 2 white blocks between black lines (every third row and
// column black), holding 1 2 / 3 4 in each block, with the clues its runs give.
TPuzzleSheet BlockSheet(uint32_t width, uint32_t height) {
    // TGridText takes rows before columns, the reverse of this function's parameters.
    TGridText grid{height, width, std::vector<TGridCell>(size_t{width} * height)};
    std::vector<uint8_t> solution(grid.cells.size(), 0);
    const auto at = [&](uint32_t x, uint32_t y) { return size_t{y} * width + x; };
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            if (x % 3 == 0 || y % 3 == 0) {
                grid.cells[at(x, y)].black = true;
            } else {
                // Within a block x % 3 is 1 or 2 and y % 3 - 1 is 0 or 1, so the upper row gets 1
                // and 2 and the lower row 1 + 2 = 3 and 2 + 2 = 4.
                solution[at(x, y)] = static_cast<uint8_t>((x % 3) + 2 * (y % 3 - 1));
            }
        }
    }
    // Adds up the digits after a black cell in one direction until the next black cell or the
    // edge. With a black neighbour or none the sum is 0, which stands for no clue.
    const auto runSum = [&](uint32_t x, uint32_t y, uint32_t dx, uint32_t dy) {
        int32_t sum = 0;
        for (x += dx, y += dy; x < width && y < height && !grid.cells[at(x, y)].black;
             x += dx, y += dy) {
            sum += solution[at(x, y)];
        }
        return sum;
    };
    // Needs a pass of its own: a run lies to the right of its clue or below it, in cells the first
    // pass would not have reached yet. In a 4 x 3 sheet the clue above column 1 becomes 1 + 3 = 4.
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            if (grid.cells[at(x, y)].black) {
                grid.cells[at(x, y)].acrossSum = runSum(x, y, 1, 0);
                grid.cells[at(x, y)].downSum = runSum(x, y, 0, 1);
            }
        }
    }
    TPuzzleSheet sheet = PuzzleSheetOfGrid(grid);
    sheet.solution = solution;
    return sheet;
}

// The block sheet with play state in every part: digits, locks, marks, time.
TPuzzleSheet PlayedSheet(uint32_t width, uint32_t height) {
    // The solution must still be there, since the locked digits are taken from it.
    TPuzzleSheet sheet = BlockSheet(width, height);
    size_t white = 0;
    for (size_t cell = 0; cell < sheet.solution.size(); ++cell) {
        if (sheet.grid.cells[cell].black) {
            continue;
        }
        // Counts white cells only, so the four states take turns whatever the shape: a correct
        // locked digit, a wrong digit, marks, and an empty cell. A sheet with a single white cell
        // shows just the first.
        switch (white++ % 4) {
        case 0:
            sheet.grid.cells[cell].digit = sheet.solution[cell];
            sheet.locked[cell] = sheet.solution[cell];
            break;
        case 1:
            // The blocks hold 1 to 4, so 9 is wrong everywhere. A player's mistake has to survive
            // saving, unlike an error in the solution, which the reader refuses.
            sheet.grid.cells[cell].digit = 9;
            break;
        case 2:
            // Bit d stands for the digit d and bit 0 is unused; these marks are written as "179".
            sheet.marks[cell] = static_cast<uint16_t>((1u << 1) | (1u << 7) | (1u << 9));
            break;
        default:
            break;
        }
    }
    // The largest time that fits 32 bits; one more is refused further down.
    sheet.seconds = 4294967295u;
    sheet.automaticMarks = false;
    sheet.origin = TSheetOrigin{3, 123456789};
    return sheet;
}

TPuzzleSheet Read(const std::string& text) {
    TPuzzleSheet sheet;
    std::string error;
    EXPECT_TRUE(ReadPuzzleSheet(text, sheet, error)) << error;
    return sheet;
}

// Compares field by field, so a failure names the part that differs. The grids are compared as
// text, which covers colours, clue sums and digits at once.
void ExpectSame(const TPuzzleSheet& a, const TPuzzleSheet& b) {
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.grid.rows, b.grid.rows);
    EXPECT_EQ(a.grid.columns, b.grid.columns);
    EXPECT_EQ(WriteGridText(a.grid), WriteGridText(b.grid));
    EXPECT_EQ(a.solution, b.solution);
    EXPECT_EQ(a.locked, b.locked);
    EXPECT_EQ(a.marks, b.marks);
    EXPECT_EQ(a.seconds, b.seconds);
    EXPECT_EQ(a.automaticMarks, b.automaticMarks);
    // Has to be fatal: the lines below read b.origin on the strength of a.origin alone.
    ASSERT_EQ(a.origin.has_value(), b.origin.has_value());
    if (a.origin) {
        EXPECT_EQ(a.origin->level, b.origin->level);
        EXPECT_EQ(a.origin->seed, b.origin->seed);
    }
}

TEST(PuzzleSheet, WritesTheDocumentedText) {
    TPuzzleSheet sheet = PlayedSheet(4, 3);
    // Replaces the extreme time of PlayedSheet with an ordinary one. The sheet has four white
    // cells, one for each state, so the 9 shows in the grid but not among the locked digits.
    sheet.seconds = 754;
    const std::string expected = "tessarine-puzzle 1\n"
                                 "size 4 3\n"
                                 "time 754\n"
                                 "origin 3 123456789\n"
                                 "automatic-marks off\n"
                                 "grid\n"
                                 " # 4\\ 6\\  #\n"
                                 "\\3  1  9  #\n"
                                 "\\7  .  .  #\n"
                                 "solution\n"
                                 "# # # #\n"
                                 "# 1 2 #\n"
                                 "# 3 4 #\n"
                                 "locked\n"
                                 "# # # #\n"
                                 "# 1 . #\n"
                                 "# . . #\n"
                                 "marks\n"
                                 "  #   #   #   #\n"
                                 "  #   .   .   #\n"
                                 "  # 179   .   #\n"
                                 "end\n";
    EXPECT_EQ(WritePuzzleSheet(sheet), expected);
    ExpectSame(Read(expected), sheet);
}

TEST(PuzzleSheet, RoundTripsEverySizeAndShape) {
    // Width comes first. The first and last pairs are the smallest and largest sizes the reader
    // accepts.
    for (const auto& [width, height] :
         {std::pair{2u, 2u}, std::pair{12u, 18u}, std::pair{31u, 46u}, std::pair{50u, 50u}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const TPuzzleSheet sheet = PlayedSheet(width, height);
        const std::string text = WritePuzzleSheet(sheet);
        // The reader refuses longer texts, so a sheet of the largest size must stay below the
        // limit or it could be saved but not opened.
        EXPECT_LT(text.size(), MaxPuzzleSheetBytes);
        const TPuzzleSheet again = Read(text);
        ExpectSame(again, sheet);
        EXPECT_EQ(WritePuzzleSheet(again), text);
    }
}

TEST(PuzzleSheet, LeavesOutWhatIsNotKnown) {
    TPuzzleSheet sheet = BlockSheet(5, 4);
    sheet.solution.clear();
    const std::string text = WritePuzzleSheet(sheet);
    EXPECT_EQ(text.find("origin"), std::string::npos);
    EXPECT_EQ(text.find("solution"), std::string::npos);
    EXPECT_EQ(text.find("locked"), std::string::npos);
    // The line break matters: "marks" alone would also match an "automatic-marks" line.
    EXPECT_EQ(text.find("marks\n"), std::string::npos);
    const TPuzzleSheet again = Read(text);
    ExpectSame(again, sheet);
    // Sections missing from the text still give one entry per cell, 5 x 4 = 20, so callers can
    // index them without a check.
    EXPECT_EQ(again.locked.size(), 20u);
    EXPECT_EQ(again.marks.size(), 20u);
}

TEST(PuzzleSheet, ReadsWhatPeopleWrite) {
    // A byte-order mark, "\r\n", blank lines, tabs, sections in another order.
    const std::string text = "\xEF\xBB\xBFtessarine-puzzle 1\r\n"
                             "\r\n"
                             "size 3 2\r\n"
                             "automatic-marks on\r\n"
                             "grid\r\n"
                             "#\t4\\\t3\\\r\n"
                             "\\7 . .\r\n"
                             "marks\r\n"
                             "# # #\r\n"
                             "# 4 123\r\n"
                             "solution\r\n"
                             "# # #\r\n"
                             "# 4 3\r\n"
                             "end\r\n"
                             "\r\n";
    EXPECT_TRUE(LooksLikePuzzleSheet(text));
    const TPuzzleSheet sheet = Read(text);
    // A missing "time" line means 0 seconds, and a missing "origin" line leaves the origin unset.
    EXPECT_EQ(sheet.seconds, 0u);
    EXPECT_FALSE(sheet.origin);
    EXPECT_EQ(sheet.solution, (std::vector<uint8_t>{0, 0, 0, 0, 4, 3}));
    // Cell 4 is row 1, column 1 of a sheet 3 cells wide. The text "123" sets one bit for each
    // digit.
    EXPECT_EQ(sheet.marks[4], 1u << 4);
    EXPECT_EQ(sheet.marks[5], (1u << 1) | (1u << 2) | (1u << 3));
}

// Holds strings rather than pointers because many texts are joined from the pieces below.
struct TRefusal {
    const char* name;
    std::string text;
    std::string error;
};

const std::string Head = "tessarine-puzzle 1\nsize 3 2\n";
const std::string Grid = "grid\n# 4\\ 3\\\n\\7 . .\n";

TEST(PuzzleSheet, RefusesWithTheLineAndTheReason) {
    const TRefusal refusals[] = {
        {"empty", "\n \n", "the text is empty"},
        {"other file", "wksf 0 6 6 0\n",
         "line 1: not a Tessarine puzzle: the first line is not "
         "\"tessarine-puzzle 1\""},
        {"newer", "tessarine-puzzle 2\n",
         "line 1: version 2 of the format is newer than this "
         "program reads (1)"},
        {"version past 32 bits", "tessarine-puzzle 4294967297\n",
         "line 1: the number 4294967297 does not fit 32 bits"},
        {"no size", "tessarine-puzzle 1\ntime 3\n", "line 2: \"size WIDTH HEIGHT\" expected"},
        {"too wide", "tessarine-puzzle 1\nsize 51 2\n", "line 2: the width 51 is not from 2 to 50"},
        {"too low", "tessarine-puzzle 1\nsize 2 1\n", "line 2: the height 1 is not from 2 to 50"},
        {"negative time", Head + "time -4\n", "line 3: \"-4\" is not a decimal number"},
        {"time past 32 bits", Head + "time 4294967296\n",
         "line 3: the number 4294967296 does not fit 32 bits"},
        {"level", Head + "origin 4 7\n", "line 3: the level 4 is not from 1 to 3"},
        {"twice", Head + "time 1\ntime 2\n", "line 4: a second \"time\" line"},
        {"unknown", Head + "colour red\n", "line 3: unknown line \"colour\""},
        {"values", Head + "origin 1\n", "line 3: \"origin\" takes 2 values"},
        {"no grid", Head + "time 1\n", "the text ends before its grid"},
        {"section first", Head + "solution\n", "line 3: \"solution\" before the grid"},
        {"short row", Head + "grid\n# 4\\\n", "line 4: 2 cells where the size says 3"},
        {"cut in the grid", Head + "grid\n# 4\\ 3\\\n",
         "the text ends after 1 of 2 rows of the grid"},
        {"section in the grid", Head + "grid\n# 4\\ 3\\\nend\n",
         "line 5: the grid ends after 1 of 2 rows"},
        {"bad cell", Head + "grid\n# 4\\ 3\\\n\\7 . ?\n", "line 5: unknown cell \"?\""},
        {"no end", Head + Grid, "the text ends without its \"end\" line"},
        {"after end", Head + Grid + "end\ntime 3\n", "line 7: text after the \"end\" line"},
        {"two grids", Head + Grid + Grid, "line 6: a second \"grid\" section"},
        {"white in the solution", Head + Grid + "solution\n# # #\n# # 3\n",
         "line 8: \"#\" in the solution where the grid has a white cell"},
        {"black in the locked", Head + Grid + "locked\n1 # #\n",
         "line 7: \"1\" in the locked cells where the grid has a black cell"},
        {"empty solution cell", Head + Grid + "solution\n# # #\n# . 3\n",
         "line 8: unknown cell \".\" in the solution"},
        {"wrong sum", Head + Grid + "solution\n# # #\n# 5 3\n",
         "line 7: the solution's run down from column 2 adds up to 5, not 4"},
        {"repeat", Head + "grid\n# 3\\ 3\\\n\\6 . .\nsolution\n# # #\n# 3 3\n",
         "line 8: the solution repeats the digit 3 in the run across from column 1"},
        {"marks order", Head + Grid + "marks\n# # #\n# 31 .\n",
         "line 8: the marks \"31\" are not digits 1 to 9 in increasing order"},
        {"mark 0", Head + Grid + "marks\n# # #\n# 0 .\n",
         "line 8: the marks \"0\" are not digits 1 to 9 in increasing order"},
        {"control byte", Head + "time\x01 3\n", "line 3: the control byte 0x01"},
        {"long line", Head + std::string(MaxPuzzleSheetLineBytes + 1, ' ') + "\n",
         "line 3: longer than 4096 bytes"},
        {"long text", std::string(MaxPuzzleSheetBytes + 1, '\n'), "longer than 1048576 bytes"},
    };
    for (const TRefusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        // Starts from a valid sheet of another size, so a reader that stored its size or grid
        // before finding the error would change the text compared at the end.
        TPuzzleSheet sheet = BlockSheet(4, 4);
        const std::string before = WritePuzzleSheet(sheet);
        std::string error;
        EXPECT_FALSE(ReadPuzzleSheet(refusal.text, sheet, error));
        EXPECT_EQ(error, refusal.error);
        EXPECT_EQ(WritePuzzleSheet(sheet), before);
    }
}

} // namespace
