/*
 * Feeds board texts to ParseBoardText and checks the verdict, the exact text on stderr and the
 * runs of the resulting board, then checks that writing, splitting and joining give the text back.
 * A text is a dimensions line, a line of unfillable cells and constraint lines holding clue cell,
 * down sum, down length, across sum and across length. Cells are numbered row by row from 0. The
 * Parse helpers take the lines as one list and divide them into those three parts, and the
 * parameterized cases change one line of a valid board to reach a particular message.
 */
#include "engine/board_text.h"
#include "engine/tests/test_boards.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct TParseResult {
    bool parsed = false;
    std::string messages;
};

// Missing lines are passed on as empty strings, so a case may give fewer than two lines and still
// reach the parser.
TParseResult Parse(const std::vector<std::wstring>& lines, TBoard& board) {
    // Must exist before ParseBoardText runs, because the messages are read back from it
    // afterwards.
    TStderrCapture capture;
    TParseResult result;
    const std::wstring dimensions = lines.empty() ? L"" : lines[0];
    const std::wstring unfillable = lines.size() < 2 ? L"" : lines[1];
    // The offset is clamped to the list's size: with one line, begin() + 2 would lie past end(),
    // while begin() + 1 gives an empty constraint list.
    const std::vector<std::wstring> constraints(lines.begin() + std::min<size_t>(lines.size(), 2),
                                                lines.end());
    result.parsed = ParseBoardText(dimensions, unfillable, constraints.data(),
                                   static_cast<int>(constraints.size()), board);
    result.messages = capture.Text();
    return result;
}

// For cases that look only at the verdict and the messages; the board is dropped.
TParseResult Parse(const std::vector<std::wstring>& lines) {
    TBoard board;
    return Parse(lines, board);
}

TEST(BoardText, ExampleParsesIntoACompleteBoard) {
    TBoard board;
    const TParseResult result = Parse(
        {L"3 3", L"0 1 2 3 6 ", L"1 3 2 0 0", L"2 7 2 0 0", L"3 0 0 4 2", L"6 0 0 6 2"}, board);
    ASSERT_TRUE(result.parsed);
    EXPECT_EQ(result.messages, "");
    EXPECT_EQ(CellRows(board), "# # #\n# 0 0\n# 0 0\n");
    // The four white cells of the 3 by 3 board. Each needs a run in both directions, since the
    // parser rejects a cell covered in only one.
    for (uint32_t cell : {4u, 5u, 7u, 8u}) {
        EXPECT_NE(board.DownRun(cell), nullptr);
        EXPECT_NE(board.AcrossRun(cell), nullptr);
    }
    // Cell 4 lies under clue cell 1, whose line "1 3 2 0 0" gives a down run of sum 3 over cells 4
    // and 7. Clue cell 3 gives the across run of sum 4 over cells 4 and 5.
    EXPECT_EQ(board.DownRun(4)->sum, 3u);
    EXPECT_EQ(board.DownRun(5)->sum, 7u);
    EXPECT_EQ(board.AcrossRun(4)->sum, 4u);
    EXPECT_EQ(board.AcrossRun(7)->sum, 6u);
    EXPECT_EQ(JoinBoardText(WriteBoardText(board)), ExampleBoardText);
}

TEST(BoardText, RowsComeBeforeColumns) {
    // 2 rows of 3 and 3 rows of 2: read the wrong way round, neither parses.
    TBoard wide;
    ASSERT_TRUE(
        Parse({L"2 3", L"0 1 2 3 ", L"1 1 1 0 0", L"2 2 1 0 0", L"3 0 0 3 2"}, wide).parsed);
    EXPECT_EQ(wide.rows, 2u);
    EXPECT_EQ(wide.columns, 3u);
    EXPECT_EQ(CellRows(wide), "# # #\n# 0 0\n");
    // With three columns, cell 5 is directly below clue cell 2, so its down run has that clue's
    // sum of 2.
    EXPECT_EQ(wide.DownRun(5)->sum, 2u);

    TBoard tall;
    ASSERT_TRUE(
        Parse({L"3 2", L"0 1 2 4 ", L"1 3 2 0 0", L"2 0 0 1 1", L"4 0 0 2 1"}, tall).parsed);
    EXPECT_EQ(CellRows(tall), "# #\n# 0\n# 0\n");
    // Compares pointers, not sums: with two columns, cells 3 and 5 are stacked below clue cell 1
    // and must share a single run object.
    EXPECT_EQ(tall.DownRun(5), tall.DownRun(3));
}

// The message is stored without its line break, which the test adds. The name becomes part of the
// test's name, so it must be unique and hold only letters, digits or underscores.
struct TMessageCase {
    const char* name;
    std::vector<std::wstring> lines;
    const char* message; // empty when the text is accepted
};

// The example board with one line changed; the remaining lines stay.
std::vector<std::wstring> Example(size_t line, const std::wstring& text) {
    // Index 0 is the dimensions line, 1 the unfillable cells, and 2 to 5 the constraints of clue
    // cells 1, 2, 3 and 6. The line argument must therefore be below 6.
    std::vector<std::wstring> lines = {L"3 3",       L"0 1 2 3 6 ", L"1 3 2 0 0",
                                       L"2 7 2 0 0", L"3 0 0 4 2",  L"6 0 0 6 2"};
    lines[line] = text;
    return lines;
}

std::vector<std::wstring> ExampleWith(const std::wstring& extraLine) {
    std::vector<std::wstring> lines = Example(0, L"3 3");
    lines.push_back(extraLine);
    return lines;
}

class BoardTextMessages : public ::testing::TestWithParam<TMessageCase> {};

TEST_P(BoardTextMessages, WritesOneLineOrNothing) {
    const TMessageCase& c = GetParam();
    const TParseResult result = Parse(c.lines);
    // The whole captured text is compared, so a second message after the first fails the case just
    // as a wrong one does.
    const std::string expected = *c.message ? std::string(c.message) + "\n" : "";
    EXPECT_EQ(result.messages, expected);
    // Ties the verdict to the output: a text is accepted exactly when nothing was written.
    EXPECT_EQ(result.parsed, !*c.message);
}

// Unreadable constraints are reported by position counted from 1, so "x 7 2 0 0" is number 2.
// 4294967299 is 2^32 + 3 and must not wrap to 3. U+0133 has the low byte 0x33, the character '3',
// and is read as that digit. Down length 3 from cell 1 needs cells 4, 7 and 10, past the last cell
// 8; across length 3 from cell 3 runs into black cell 6. Without an across run from cell 6, cell 7
// has only its down run.
const TMessageCase messageCases[] = {
    {"DimensionsSingleNumber", Example(0, L"3"), "invalid dimensions line"},
    {"DimensionsEmpty", Example(0, L""), "invalid dimensions line"},
    {"DimensionsSigned", Example(0, L"-3 3"), "invalid dimensions line"},
    {"DimensionsBeyond32Bits", Example(0, L"3 4294967299"), "invalid dimensions line"},
    // Numbers after a line's own are ignored; text there is a line that is
    // not what it seems.
    {"DimensionsNumberAfter", Example(0, L"  3 3 7"), ""},
    {"DimensionsTextAfter", Example(0, L"  3 3 rows and columns"), "invalid dimensions line"},
    {"DimensionsJunkAfter", Example(0, L"3 3x"), "invalid dimensions line"},
    {"DimensionsLow8Bits", Example(0, L"\u0133 \u0133"), ""},
    {"OneRow",
     {L"1 5", L"0 1 2 3 4 "},
     "invalid dimensions (must be at least 2 in each direction)"},
    {"OneColumn",
     {L"5 1", L"0 1 2 3 4 "},
     "invalid dimensions (must be at least 2 in each direction)"},
    {"TooManyRows", {L"101 2"}, "invalid dimensions (at most 100 in each direction)"},
    {"TooManyColumns", {L"2 101"}, "invalid dimensions (at most 100 in each direction)"},
    {"UnfillableWithoutTrailingSpace", Example(1, L"0 1 2 3 6"), ""},
    {"UnfillableRepeated", Example(1, L"0 0 1 2 3 6 6 "), ""},
    {"UnfillableLetter", Example(1, L"0 1 x 3 6 "), "invalid unfillable cells line"},
    {"UnfillableLetterAfterNumber", Example(1, L"0 1 2 3 6a"), "invalid unfillable cells line"},
    {"UnfillableSigned", Example(1, L"0 1 2 3 -6"), "invalid unfillable cells line"},
    {"UnfillableBeyond32Bits", Example(1, L"0 1 2 3 6 4294967296"),
     "invalid unfillable cells line"},
    {"UnfillablePastTheBoard", Example(1, L"0 1 2 3 6 9"), "unfillable cell index out of range 9"},
    {"ConstraintFourNumbers", Example(2, L"1 3 2 0"),
     "invalid input format for constraint index 1"},
    {"ConstraintSixNumbers", Example(2, L"1 3 2 0 0 7"), ""},
    {"ConstraintTextAfter", Example(2, L"1 3 2 0 0 down"),
     "invalid input format for constraint index 1"},
    {"ConstraintJunkAfter", Example(2, L"1 3 2 0 0#"),
     "invalid input format for constraint index 1"},
    {"ConstraintIndexUnreadable", Example(3, L"x 7 2 0 0"),
     "invalid input format for constraint index 2"},
    {"ConstraintEmpty", Example(2, L""), "invalid input format for constraint index 1"},
    {"ConstraintPastTheBoard", Example(2, L"9 0 0 0 0"), "constraint index out of range 9"},
    {"ConstraintBeyond32Bits", Example(2, L"1 4294967296 2 0 0"),
     "invalid input format for constraint index 1"},
    {"DownSumAbove45", Example(2, L"1 46 2 0 0"), "inconsistent data for constraint index 1"},
    {"DownLengthAbove9", Example(2, L"1 3 10 0 0"), "inconsistent data for constraint index 1"},
    {"AcrossSumAbove45", Example(4, L"3 0 0 46 2"), "inconsistent data for constraint index 3"},
    {"AcrossLengthAbove9", Example(4, L"3 0 0 4 10"), "inconsistent data for constraint index 3"},
    {"ClueOfAWhiteCell", ExampleWith(L"4 0 0 0 0"),
     "overflowing (down?) run or misplaced constraint cell 4"},
    {"SecondDownRun", ExampleWith(L"1 3 2 0 0"),
     "overflowing (down?) run or misplaced constraint cell 1"},
    {"DownPastTheBottom", Example(2, L"1 3 3 0 0"),
     "overflowing (down?) run or misplaced constraint cell 1"},
    {"AcrossIntoUnfillable", Example(4, L"3 0 0 4 3"),
     "overflowing (right?) run or misplaced constraint cell 3"},
    {"AcrossPastTheEnd", Example(5, L"6 0 0 6 3"),
     "overflowing (right?) run or misplaced constraint cell 6"},
    {"BlackCellNotListed", Example(1, L"1 2 3 6 "), "uncovered cell 0"},
    {"WhiteCellWithoutAcrossRun", Example(5, L"6 0 0 0 0"), "incompletely covered cell 7"},
    {"NoWhiteCells", {L"2 3", L"0 1 2 3 4 5 "}, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, BoardTextMessages, ::testing::ValuesIn(messageCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(BoardText, LargestBoardWithoutWhiteCellsParses) {
    std::wstring unfillable;
    // Lists all 10000 cells, 48890 characters with the spaces, so the longest unfillable line
    // without repeats is covered too. One more row or column would exceed the limit of 100.
    for (int cell = 0; cell < 100 * 100; ++cell) {
        unfillable += std::to_wstring(cell) + L" ";
    }
    TBoard board;
    EXPECT_TRUE(Parse({L"100 100", unfillable}, board).parsed);
    EXPECT_EQ(board.cellCount, 10000u);
}

TEST(BoardText, NoConstraintLinesForACountOfZeroOrLess) {
    const std::wstring constraint = L"1 3 2 0 0";
    TBoard board;
    // The pointer leads to a real line, so reading it despite the count of -1 would show: a down
    // run of length 2 from cell 1 does not fit a 2 by 2 board that is all black.
    EXPECT_TRUE(ParseBoardText(L"2 2", L"0 1 2 3", &constraint, -1, board));
}

TEST(BoardText, SplitAndJoinAsAFileHoldsThem) {
    // Mixes both line endings and finishes with blank lines. The carriage returns must go, the
    // space after the 6 must stay, and neither the empty lines nor the one holding a space may
    // become constraints.
    const TBoardText text = SplitBoardText("3 3\r\n0 1 2 3 6 \r\n1 3 2 0 0\n\n \n");
    EXPECT_EQ(text.dimensions, L"3 3");
    EXPECT_EQ(text.unfillable, L"0 1 2 3 6 ");
    ASSERT_EQ(text.constraints.size(), 1u);
    EXPECT_EQ(text.constraints[0], L"1 3 2 0 0");
    // Joining ends each line with a plain line feed, so the text differs from the input in its
    // line ends and lost blank lines.
    EXPECT_EQ(JoinBoardText(text), "3 3\n0 1 2 3 6 \n1 3 2 0 0\n");

    // A text that ends without a line break still yields its dimensions, and the absent parts come
    // out empty.
    const TBoardText dimensionsOnly = SplitBoardText("2 2");
    EXPECT_EQ(dimensionsOnly.dimensions, L"2 2");
    EXPECT_EQ(dimensionsOnly.unfillable, L"");
    EXPECT_TRUE(dimensionsOnly.constraints.empty());
}

} // namespace
