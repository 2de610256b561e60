#pragma once

#include "engine/board.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The board text format: a dimensions line "rows columns", the unfillable cells
// line (every black cell's index followed by one space), and one constraint line
// "index downSum downLength acrossSum acrossLength" per black cell with a clue.
struct TBoardText {
    std::wstring dimensions;
    std::wstring unfillable;
    std::vector<std::wstring> constraints;
};

// Largest side the reader accepts; larger boards are refused with a message.
inline constexpr uint32_t MaxBoardSide = 100;

// Reads a board text into a newly constructed board. On failure writes one
// diagnostic line to standard error and returns false; the board is then partly
// built and must be discarded. A constraintCount of 0 or less means no lines.
// Only the low 8 bits of each character count. A constraint line whose cell
// index itself cannot be read is named by its position among the constraint
// lines, counted from 1.
bool ParseBoardText(const std::wstring& dimensions, const std::wstring& unfillable,
                    const std::wstring* constraints, int constraintCount, TBoard& board);
bool ParseBoardText(const TBoardText& text, TBoard& board);

// A constraint line: a black cell's index, then the sum and the length of the
// run it heads downwards and of the one across; 0 0 where it heads none.
struct TConstraintLine {
    uint32_t cell = 0;
    uint32_t downSum = 0;
    uint32_t downLength = 0;
    uint32_t acrossSum = 0;
    uint32_t acrossLength = 0;
};

// Writes the board text of a board given by its dimensions, every black cell
// and the constraint lines, each list in the order it is to be written.
TBoardText WriteBoardText(uint32_t rows, uint32_t columns, std::span<const uint32_t> unfillable,
                          std::span<const TConstraintLine> constraints);

// Writes the board text of a complete board, in the writer's exact formats. The
// clues of a constraint cell are those of the runs of the cell below it and of
// the cell following it.
TBoardText WriteBoardText(const TBoard& board);

// Splits board text as stored in a file (one line each, "\n" or "\r\n" ended)
// into its lines. Empty lines at the end are dropped; a missing unfillable cells
// line is an empty one.
TBoardText SplitBoardText(std::string_view text);

// The lines of a board text as a file holds them, each ended by "\n".
std::string JoinBoardText(const TBoardText& text);
