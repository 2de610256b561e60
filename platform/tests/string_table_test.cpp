/*
 * Checks the parser of tab-separated string tables, from the syntax it accepts to the exact
 * message for each refusal, and then the English table built into the program. A parse fills a
 * table and an error text; the tests read the table after a success and the error after a failure.
 * Line numbers in errors start at 1 and count comment lines too.
 */
#include "platform/string_table.h"
#include "resources/resource_ids.h"

#include <gtest/gtest.h>

namespace {

TEST(StringTable, ReadsEntriesEscapesAndSkipsCommentsAndEmptyLines) {
    platform::StringTable table;
    std::string error;
    ASSERT_TRUE(platform::ParseStringTable("# a comment\n"
                                           "\n"
                                           "32841\tTessarine\n"
                                           "32850\tCheck && Play\r\n"
                                           "1\tone\\ntwo \\\\ three\n"
                                           "2\t\n"
                                           "3\tZoë # not a comment\tstill text",
                                           table, error))
        << error;
    // Seven lines give five entries: the comment and the blank line add none, but id 2 counts
    // although its text is empty.
    EXPECT_EQ(table.size(), 5u);
    EXPECT_EQ(table.at(32841), "Tessarine");
    // The carriage return before the line feed is dropped, while the doubled && is kept as
    // written.
    EXPECT_EQ(table.at(32850), "Check && Play");
    EXPECT_EQ(table.at(1), "one\ntwo \\ three");
    EXPECT_EQ(table.at(2), "");
    // Only the first tab separates and # opens a comment only at the start of a line. The last
    // line needs no line feed.
    EXPECT_EQ(table.at(3), "Zoë # not a comment\tstill text");
    // An absent id reads as an empty text, so StringOf cannot tell it from id 2 above.
    EXPECT_EQ(platform::StringOf(table, 4), "");
}

TEST(StringTable, ReportsTheFirstMalformedLineWithItsNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The twenty-digit id does not fit in 64 bits: overflow has to be reported as too large, not
    // wrap round to a valid id.
    const Case cases[] = {
        {"1\tok\nabc\tx\n", "line 2: the line does not start with a decimal id"},
        {" 1\tx", "line 1: the line does not start with a decimal id"},
        {"12 x", "line 1: the id is not followed by a tab"},
        {"12", "line 1: the id is not followed by a tab"},
        {"65536\tx", "line 1: the id is above 65535"},
        {"99999999999999999999\tx", "line 1: the id is above 65535"},
        {"# c\n5\ta\n5\tb", "line 3: the id appears twice"},
        {"5\ta\\tb", "line 1: a backslash is followed by neither n nor a backslash"},
        {"5\tends with \\", "line 1: a backslash is followed by neither n nor a backslash"},
        {"5\t\xC3(", "line 1: the text is not UTF-8"},
        {"5\t\xC0\xAF", "line 1: the text is not UTF-8"},     // overlong
        {"5\t\xED\xA0\x80", "line 1: the text is not UTF-8"}, // surrogate
        {"5\t\xE2\x82", "line 1: the text is not UTF-8"},     // cut short
    };
    for (const Case& c : cases) {
        // Fresh for each case, so that no entry or message of the previous one can satisfy the
        // checks.
        platform::StringTable table;
        std::string error;
        EXPECT_FALSE(platform::ParseStringTable(c.text, table, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(StringTable, RefusesMoreEntriesOrLongerTextsThanAModuleCanNeed) {
    std::string many;
    for (int id = 1; id <= 4097; ++id) {
        many += std::to_string(id) + "\tx\n";
    }
    platform::StringTable table;
    std::string error;
    EXPECT_FALSE(platform::ParseStringTable(many, table, error));
    EXPECT_EQ(error, "line 4097: more than 4096 entries");
    EXPECT_FALSE(platform::ParseStringTable("5\t" + std::string(4097, 'x'), table, error));
    EXPECT_EQ(error, "line 1: the text is longer than 4096 bytes");
    // Exactly 4096 bytes still pass, which fixes the limit as inclusive.
    EXPECT_TRUE(platform::ParseStringTable("5\t" + std::string(4096, 'x'), table, error));
}

TEST(StringTable, EnglishModuleIsCompiledIn) {
    const platform::StringTable& english = platform::EnglishStrings();
    // Looking up by the shared constants also checks that they agree with the ids in the
    // compiled-in text.
    EXPECT_EQ(platform::StringOf(english, StringAppName), "Tessarine");
    EXPECT_EQ(platform::StringOf(english, StringTime), "Time");
}

} // namespace
