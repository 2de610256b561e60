#pragma once

// Moves of the player and states of the board reached the way the window
// reaches them: the pad and taps, the clock, and a sheet of the board put
// back with a time, an origin or marks.
#include "engine/puzzle_sheet.h"
#include "game/puzzle_game.h"

#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>

// The digit written into a cell with the pad and a tap.
inline void PlayDigit(CPuzzleGame& game, int x, int y, int digit) {
    game.SetPen(digit);
    game.TapCell(x, y, false);
    EXPECT_EQ(game.Cells()[x][y], digit) << "at (" << x << ", " << y << ")";
}

// A cell emptied with the eraser.
inline void EraseCell(CPuzzleGame& game, int x, int y) {
    game.SetPen(PenErase);
    game.TapCell(x, y, false);
}

// The pencil mark of a digit toggled with a tap-and-hold, which also ends the
// automatic marks.
inline void ToggleMarkByHand(CPuzzleGame& game, int x, int y, int digit) {
    game.SetPen(digit);
    game.TapCell(x, y, true);
}

// Every cell (x, y) to its digit: all of them emptied first, so that no
// digit on the way stands twice in a run.
struct CPlayedCell {
    int x = 0;
    int y = 0;
    int digit = 0;
};
inline void PlayCells(CPuzzleGame& game, std::initializer_list<CPlayedCell> cells) {
    for (const CPlayedCell& cell : cells) {
        EraseCell(game, cell.x, cell.y);
    }
    for (const CPlayedCell& cell : cells) {
        PlayDigit(game, cell.x, cell.y, cell.digit);
    }
}

// The solution written into every open white cell with the pad, wrong digits
// erased first.
inline void PlaySolution(CPuzzleGame& game) {
    const auto open = [&](int x, int y) {
        return game.Cells()[x][y] != CellBlack && game.Locked()[x][y] == 0 &&
               game.Cells()[x][y] != game.Solution()[x][y];
    };
    for (int x = 0; x < game.Width(); ++x) {
        for (int y = 0; y < game.Height(); ++y) {
            if (open(x, y) && game.Cells()[x][y] != 0) {
                EraseCell(game, x, y);
            }
        }
    }
    for (int x = 0; x < game.Width(); ++x) {
        for (int y = 0; y < game.Height(); ++y) {
            if (open(x, y)) {
                PlayDigit(game, x, y, game.Solution()[x][y]);
            }
        }
    }
}

// Seconds of play counted by the window's timer.
inline void PlayFor(CPuzzleGame& game, uint32_t seconds) {
    for (uint32_t tick = 0; tick < seconds; ++tick) {
        game.OnSecondTick();
    }
}

// The position of cell (x, y) in a sheet's cell vectors.
inline size_t SheetIndex(const TPuzzleSheet& sheet, int x, int y) {
    return static_cast<size_t>(y) * sheet.width + static_cast<size_t>(x);
}

// The board put back through its sheet, changed first: the time played and
// the origin come to the board only this way, as from a file. Putting a sheet
// on the board starts its progress afresh (the eraser chosen, no moves, an
// aid not used) and takes the size class of its longer side.
inline void ReinstallWith(CPuzzleGame& game, const std::function<void(TPuzzleSheet&)>& change) {
    TPuzzleSheet sheet = game.PuzzleSheetOfBoard();
    change(sheet);
    ASSERT_TRUE(game.InstallPuzzleSheet(sheet));
}
