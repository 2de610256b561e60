#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class CPuzzleGame;
namespace platform {
class Desktop;
}

// One cell of a puzzle on paper.
struct TPrintedCell {
    bool black = false;
    std::optional<int32_t> across; // the clue of the run that starts to its right
    std::optional<int32_t> down;   // the clue of the run that starts below it
    int digit = 0;                 // the solution's digit of a white cell, 0 when unknown
};

// A puzzle as it goes on paper: its cells row by row, clues and solution, and
// the line printed above it.
struct TPrintedPuzzle {
    int width = 0;
    int height = 0;
    std::vector<TPrintedCell> cells;
    std::string title;

    const TPrintedCell& At(int x, int y) const {
        return cells[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
    // Every white cell has its digit, and there is at least one.
    bool HasSolution() const;
};

// The puzzle on the game's board: its clue cells and the solution, without
// what the player has entered. While the puzzle is written in by hand it has
// no solution yet.
TPrintedPuzzle PrintedPuzzle(const CPuzzleGame& game);

// A solved grid, row by row, -1 for a black cell and 1 to 9 for a digit, as
// the generator makes it; the clues are the sums of its runs.
TPrintedPuzzle PrintedPuzzle(int width, int height, std::span<const int32_t> solved);

// The line above a puzzle: the program's name, the size and, where known, the
// level (1 to 3) and the seed the generator was given, in the language in force.
std::string PuzzleTitle(platform::Desktop& desktop, int width, int height,
                        std::optional<uint32_t> level, std::optional<uint32_t> seed);
// The title of the puzzle on the game's board.
std::string PuzzleTitle(const CPuzzleGame& game);
