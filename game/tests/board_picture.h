#pragma once

#include "engine/grid_text.h"
#include "engine/puzzle_sheet.h"
#include "game/puzzle_game.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>

// Puts the board a picture in grid text shows on the game, in play: "#" a black
// cell, "D\A" a clue cell with its down and across sums (either left out when
// absent), "." an empty white cell, a digit a white cell the player filled.
// The sums stand as drawn, whether or not the digits add up to them; black
// cells are locked, and so are the digits of the cells listed in locked. The
// solution is the picture's cells. sizeIndex is the size class the painting
// chooses its fonts by, the one of the picture's longer side. The progress
// starts afresh, as for a new puzzle.
inline void PutOnBoard(CPuzzleGame& game, const std::string& picture, int sizeIndex,
                       std::initializer_list<std::pair<int, int>> locked = {}) {
    TGridText grid;
    std::string error;
    std::istringstream in(picture);
    ASSERT_TRUE(ReadGridText(in, grid, error)) << error;
    ASSERT_LE(grid.rows, static_cast<uint32_t>(MaxGameSide));
    ASSERT_LE(grid.columns, static_cast<uint32_t>(MaxGameSide));

    // Installed as a sheet of the picture, with its digits as the solution.
    TPuzzleSheet sheet = PuzzleSheetOfGrid(grid);
    sheet.solution.reserve(grid.cells.size());
    for (const TGridCell& cell : grid.cells) {
        sheet.solution.push_back(static_cast<uint8_t>(cell.black ? 0 : cell.digit));
    }
    for (const auto& [x, y] : locked) {
        const size_t index = static_cast<size_t>(y) * grid.columns + static_cast<size_t>(x);
        sheet.locked[index] = sheet.solution[index];
    }
    // The automatic marks stay as they were.
    sheet.automaticMarks = game.MarksShown();
    ASSERT_TRUE(game.InstallPuzzleSheet(sheet));
    // Afresh, as for a new puzzle: no time, no origin, nothing saved yet.
    game.ResetProgress();
    // The fonts are those of the board's size class.
    ASSERT_EQ(game.SizeIndex(), sizeIndex);
}
