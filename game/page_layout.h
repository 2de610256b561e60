#pragma once

#include "game/printed_puzzle.h"

#include <string>
#include <vector>

namespace platform {
class DrawingContext;
}

// One board on a page, with the line above it.
struct TPageBoard {
    TPrintedPuzzle puzzle;
    bool digits = false; // the solution's digits in the white cells
    std::string label;
};

// A printed page: a heading, then its boards in a grid of columns x rows,
// filled row by row from the top left.
struct TPage {
    std::string heading;
    int columns = 1;
    int rows = 1;
    std::vector<TPageBoard> boards;
};

// The puzzle on a page of its own, under its title, and with withSolution a
// second page with the solution under solutionHeading.
std::vector<TPage> PuzzlePages(const TPrintedPuzzle& puzzle, bool withSolution,
                               const std::string& solutionHeading);

// A puzzle book: the puzzles numbered from 1, several to a page under the
// heading, then their solutions at the back, smaller and more to a page,
// under solutionsHeading.
std::vector<TPage> BookPages(const std::vector<TPrintedPuzzle>& puzzles, const std::string& heading,
                             const std::string& solutionsHeading);
// The same with a note after each puzzle's number and a middle dot ("3 · Medium"
// for the note "Medium"); its solution keeps the number alone. The puzzles may
// be rectangular and of any size: one whose cells would come out smaller than
// those of the largest square its usual page holds (16 cells a side) goes on
// a page with fewer boards, at the last on a page of its own.
std::vector<TPage> BookPages(const std::vector<TPrintedPuzzle>& puzzles,
                             const std::vector<std::string>& notes, const std::string& heading,
                             const std::string& solutionsHeading);

// Draws a page over width x height pixels of the device, black on white:
// clue cells with their diagonal and sums, plain black cells filled, white
// cells empty or holding the solution's digits.
void DrawPage(platform::DrawingContext& dc, const TPage& page, int width, int height);
