#pragma once

#include "engine/grid_text.h"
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
// chooses its fonts by. The progress starts afresh, as for a new puzzle.
inline void PutOnBoard(CPuzzleGame& game, const std::string& picture, int sizeIndex,
                       std::initializer_list<std::pair<int, int>> locked = {}) {
    TGridText grid;
    std::string error;
    std::istringstream in(picture);
    ASSERT_TRUE(ReadGridText(in, grid, error)) << error;
    ASSERT_LE(grid.rows, static_cast<uint32_t>(MaxGameSide));
    ASSERT_LE(grid.columns, static_cast<uint32_t>(MaxGameSide));

    game.ResizeBoard(static_cast<int32_t>(grid.columns), static_cast<int32_t>(grid.rows));
    game.m_sizeIndex = sizeIndex;
    for (int y = 0; y < game.m_height; ++y) {
        for (int x = 0; x < game.m_width; ++x) {
            const TGridCell& cell = grid.cells[static_cast<size_t>(y * game.m_width + x)];
            const auto value = static_cast<int8_t>(cell.black ? CellBlack : cell.digit);
            game.m_cells[x][y] = game.m_solution[x][y] = value;
            game.m_locked[x][y] = cell.black ? CellBlack : 0;
            game.m_acrossSum[x][y] = cell.acrossSum;
            game.m_downSum[x][y] = cell.downSum;
            game.m_marks[x][y].fill(0);
        }
    }
    for (const auto& [x, y] : locked) {
        game.m_locked[x][y] = game.m_cells[x][y];
    }
    game.BuildRuns();
    game.ResetProgress();
    game.m_active = true;
    game.m_handEntry = false;
    game.m_play.viewState = ViewPlaying;
}
