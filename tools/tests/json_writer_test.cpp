/*
 * Checks the JSON text built by CJsonWriter, from single strings up to the fields of a whole
 * puzzle. The writer collects text as calls are chained and puts in the commas itself, so callers
 * only open, fill and close objects and arrays in order. Text() is read once the outermost value
 * is complete.
 */
#include "tools/cli/json_output.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

std::string Quoted(std::string_view text) {
    CJsonWriter json;
    json.String(text);
    return json.Text();
}

TEST(JsonWriter, EscapesWhatJsonAndTheTerminalCannotTakeAsItIs) {
    using namespace std::string_literals;
    const struct {
        std::string text;
        std::string json;
    } cases[] = {
        {"", R"("")"},
        {R"(say "hi" \ there)", R"("say \"hi\" \\ there")"},
        {"tab\tline\nreturn\r", R"("tab\tline\nreturn\r")"},
        {"\x01\x1f\x7f"s + '\0', R"("\u0001\u001f\u007f\u0000")"},
        {"\xc2\x85 next line, \xc2\xa0 no-break space",
         "\"\\u0085 next line, \xc2\xa0 no-break space\""},
        {"\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
         "\"\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\""},
        // Bytes that are not UTF-8 read as in the messages: the text \xHH.
        {"a\xff", R"("a\\xFF")"},
        {"\xe2\x82", R"("\\xE2\\x82")"},          // cut short
        {"\xc0\xaf", R"("\\xC0\\xAF")"},          // overlong
        {"\xed\xa0\x80", R"("\\xED\\xA0\\x80")"}, // a surrogate
        {"\xe2\x82x", R"("\\xE2\\x82x")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Quoted(c.text), c.json) << testing::PrintToString(c.text);
    }
}

TEST(JsonWriter, SeparatesMembersAndElementsAtEveryDepth) {
    CJsonWriter json;
    json.BeginObject();
    // An empty array or object must still count as a member, so that a comma follows it before the
    // next key.
    json.Key("empty").BeginArray().EndArray();
    json.Key("none").BeginObject().EndObject();
    json.Key("rows").BeginArray();
    json.BeginObject().Key("a").Number(-1).Key("b").Bool(true).EndObject();
    // Both ends of the 64-bit range must come out digit for digit, without passing through a
    // floating-point number.
    json.BeginArray().Number(0).Number(std::numeric_limits<int64_t>::min()).EndArray();
    json.Number(std::numeric_limits<int64_t>::max()).Bool(false);
    json.EndArray();
    json.Key("key \"quoted\"").String("x");
    json.EndObject();
    EXPECT_EQ(json.Text(), R"({"empty":[],"none":{},"rows":[{"a":-1,"b":true},)"
                           R"([0,-9223372036854775808],9223372036854775807,false],)"
                           R"("key \"quoted\"":"x"})");
}

TEST(JsonWriter, DescribesABoardWithItsCluesAndDigits) {
    // # 4\ 3\ / \3 . . / \4 . 1, with the 1 placed.
    TBoard board;
    board.Init(3, 3);
    // Cells are counted row by row from 0, so in a board 3 wide cell 1 is row 0, column 1, and
    // cell 8 is row 2, column 2. The sum and the run's length follow.
    ASSERT_TRUE(board.AddRun(1, 4, 2, TDirection::Down));
    ASSERT_TRUE(board.AddRun(2, 3, 2, TDirection::Down));
    ASSERT_TRUE(board.AddRun(3, 3, 2, TDirection::Across));
    ASSERT_TRUE(board.AddRun(6, 4, 2, TDirection::Across));
    ASSERT_TRUE(board.PlaceDigit(8, 1));
    CJsonWriter json;
    json.BeginObject();
    // Writes members only, so the caller has to open and close the object around it.
    WritePuzzleFields(json, GridOfBoard(board));
    json.EndObject();
    EXPECT_EQ(json.Text(), R"({"width":3,"height":3,"clues":[{"row":0,"column":1,"down":4},)"
                           R"({"row":0,"column":2,"down":3},{"row":1,"column":0,"across":3},)"
                           R"({"row":2,"column":0,"across":4}],"grid":["###","#..","#.1"]})");
}

} // namespace
