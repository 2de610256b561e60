#pragma once

#include "engine/board.h"
#include "engine/board_text.h"
#include "platform/diagnostics.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

// A file of the shared test data folder, whole.
inline std::string ReadDataFile(const std::string& name) {
    std::ifstream in(std::string(TESSARINE_TEST_DATA) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Shows a digit set as its digits, "{1, 3}", when an expectation fails.
inline void PrintTo(const TDigitSet& set, std::ostream* out) {
    *out << '{';
    const char* separator = "";
    for (unsigned digit = 1; digit <= 9; ++digit) {
        if (set.Has(digit)) {
            *out << separator << digit;
            separator = ", ";
        }
    }
    *out << '}';
}

// Collects what the engine writes to its diagnostics error stream while it lives.
class TStderrCapture {
public:
    TStderrCapture() = default;
    TStderrCapture(const TStderrCapture&) = delete;
    TStderrCapture& operator=(const TStderrCapture&) = delete;

    std::string Text() const { return m_text.str(); }

private:
    std::ostringstream m_text;
    platform::DiagnosticsRedirect m_redirect{m_text, platform::DiagnosticsOut()};
};

// The 3 x 3 board with white cells 4, 5, 7, 8: down 3 over 4 and 7, down 7 over
// 5 and 8, across 4 over 4 and 5, across 6 over 7 and 8. Solution 1 3 / 2 4.
inline constexpr std::string_view ExampleBoardText = "3 3\n"
                                                     "0 1 2 3 6 \n"
                                                     "1 3 2 0 0\n"
                                                     "2 7 2 0 0\n"
                                                     "3 0 0 4 2\n"
                                                     "6 0 0 6 2\n";

// A board parsed from board text; the test fails when the text is refused.
inline TBoard ParsedBoard(std::string_view text) {
    TBoard board;
    EXPECT_TRUE(ParseBoardText(SplitBoardText(text), board)) << text;
    return board;
}

// The board's cells as the solution files write them: "#" for an unfillable
// cell, the digit (0 while empty) for a white one; one line per row.
inline std::string CellRows(const TBoard& board) {
    std::string rows;
    for (uint32_t cell = 0; cell < board.cellCount; ++cell) {
        const int32_t value = board.cells[cell];
        rows += value < 0 ? std::string("#") : std::to_string(value);
        rows += (cell + 1) % board.columns == 0 ? '\n' : ' ';
    }
    return rows;
}
