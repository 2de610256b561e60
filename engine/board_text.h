#pragma once

#include "engine/board.h"

#include <string>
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
bool ParseBoardText(const std::wstring& dimensions, const std::wstring& unfillable,
                    const std::wstring* constraints, int constraintCount, TBoard& board);
bool ParseBoardText(const TBoardText& text, TBoard& board);

// Writes the board text of a complete board, in the writer's exact formats.
TBoardText WriteBoardText(const TBoard& board);
