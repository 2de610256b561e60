#pragma once

#include "game/puzzle_game.h"

#include <cstdint>

// Where the digits on the board break the rules of their runs, as the player
// can see it without knowing the solution: a digit that stands twice in one
// run, and a run whose digits go beyond its clue or fill it with another sum.
// A run whose cells are all filled, with distinct digits that make its clue,
// is done.
enum class TRunState : uint8_t {
    Open,  // cells left empty, nothing wrong yet
    Wrong, // a repeated digit, more than the clue, or full with another sum
    Done,  // full, distinct digits, the clue met
};

struct TRunConflicts {
    TRunConflicts(int32_t width, int32_t height)
        : across(width, height), down(width, height), repeated(width, height),
          inWrongRun(width, height) {}

    // At each clue cell, the state of the run it heads across and down
    // (Open where it heads none).
    CGrid<TRunState> across{};
    CGrid<TRunState> down{};
    // 1 at each white cell whose digit stands again in one of its runs.
    CGrid<uint8_t> repeated{};
    // 1 at each white cell of a run that is Wrong.
    CGrid<uint8_t> inWrongRun{};
};

// The runs are read from the cells and clues themselves, so that this holds
// for a puzzle written in by hand as well.
TRunConflicts FindRunConflicts(const CPuzzleGame& game);

// Every white cell holds a digit and every run is done: the grid solves the
// puzzle, whichever of its solutions it is.
bool AllRunsDone(const CPuzzleGame& game);
