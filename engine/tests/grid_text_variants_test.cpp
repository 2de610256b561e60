/*
 * Checks the lenient grid reader by using the strict one as its reference: both results go through
 * WriteGridText, so two texts count as equal when they give the same grid, whatever their
 * spelling. The order of the sums in a clue can't be told from the text, so the caller passes it
 * as a TClueOrder. Refusals are compared by exact message.
 */
#include "engine/grid_text_variants.h"
#include "engine/tests/test_boards.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

std::string Strict(const std::string& text) {
    std::istringstream in(text);
    TGridText grid;
    std::string error;
    EXPECT_TRUE(ReadGridText(in, grid, error)) << error;
    return WriteGridText(grid);
}

std::string Variant(const std::string& text, TClueOrder order = TClueOrder::DownAcross) {
    TGridText grid;
    std::string error;
    EXPECT_TRUE(ReadGridTextVariant(text, order, grid, error)) << text << ": " << error;
    return WriteGridText(grid);
}

TEST(GridTextVariants, TheProgramsOwnGridsReadAsTheyDo) {
    for (const char* name : {"wikipedia.grid", "nikoli-k4.grid"}) {
        const std::string text = ReadDataFile(name);
        EXPECT_EQ(Variant(text), Strict(text)) << name;
    }
    // Mixes "\r\n" with "\n", a tab with blanks, and a blank line between rows.
    const std::string typed = "#  23\\ 30\\\r\n\n\\16\t.  7\n";
    EXPECT_EQ(Variant(typed), Strict(typed));
}

TEST(GridTextVariants, EveryFormOfCellAndSeparatorGivesTheSameGrid) {
    const std::string expected = Strict("#  23\\ 30\\\n\\16   .   7\n\\4 . .\n");
    // Each form respells the grid above: other signs for black and white cells, other separators,
    // "/" for "\", or written-out zeros. A separator at the end of a row, or bars around it, must
    // not add an empty cell.
    const char* const forms[] = {
        "x 23\\ 30\\\n\\16 0 7\n\\4 _ .\n",
        "X\t23\\\t30\\\n\\16\t.\t7\n\\4\t.\t.\n",
        "-,23\\,30\\\n\\16,0,7\n\\4,_,_\n",
        "#, 23\\ , 30\\,\n\\16 , . , 7,\n \\4,.,.\n",
        "| # | 23\\ | 30\\ |\n| \\16 | . | 7 |\n| \\4 | . | . |\n",
        "# 23/ 30/\n/16 . 7\n/4 . .\n",
        "# 23/0 30/00\n0/16 . 7\n/4 . .\n",
    };
    for (const char* form : forms) {
        EXPECT_EQ(Variant(form), expected) << form;
    }
    // Across first: "16\" is across 16.
    EXPECT_EQ(Variant("# \\23 \\30\n16\\ . 7\n4\\ . .\n", TClueOrder::AcrossDown), expected);
}

TEST(GridTextVariants, RefusesAmbiguityAndWhatIsNotAGrid) {
    struct TCase {
        const char* text;
        const char* error;
    };
    // The first two messages name no line, because mixed signs are a fault of the whole text. An
    // "x" alone is a black cell, yet "x\4" is refused, since a clue's halves must be numbers.
    const TCase cases[] = {
        {"#,.|.\n", "the text separates cells both with \",\" and with \"|\""},
        {"# 3\\ 4/\n", "the text marks clues both with \"\\\" and with \"/\""},
        {"#,,.\n", "line 1: an empty cell between two \",\""},
        {"#,. .\n", "line 1: blanks inside the cell \". .\""},
        {"# ? .\n", "line 1: unknown cell \"?\""},
        {"# 12\n", "line 1: unknown cell \"12\""},
        {"# 1/2/3\n", "line 1: unknown cell \"1/2/3\""},
        {"# x\\4\n", "line 1: unknown cell \"x\\4\""},
        {"# 46/\n", "line 1: clue sum above 45 in \"46/\""},
        {"x 0 0\nx 0\n", "line 2: 2 cells where the first row has 3"},
        {"\n \t\n", "no rows"},
    };
    for (const TCase& c : cases) {
        TGridText grid;
        grid.rows = 7;
        std::string error;
        EXPECT_FALSE(ReadGridTextVariant(c.text, TClueOrder::DownAcross, grid, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(grid.rows, 7u) << c.text;
    }
}

} // namespace
