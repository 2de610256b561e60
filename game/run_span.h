#pragma once

#include <optional>

class CPuzzleGame;

// The white cells of one run as they stand on the board, and the clue cell
// heading them; found from the cells themselves, so that it also holds while
// a puzzle is written in by hand.
struct CRunSpan {
    bool across = true;
    int clueX = -1; // -1 when the run starts at the board's edge
    int clueY = -1;
    int firstX = 0; // the run's first white cell
    int firstY = 0;
    int length = 0;

    // The cell is one of the run's cells or its clue cell.
    bool Covers(int x, int y) const;
    bool HasClue() const { return clueX >= 0 && clueY >= 0; }
};

// The across (or down) run through a white cell, or the run a black cell
// heads; nothing for a black cell with no white cell after it.
std::optional<CRunSpan> RunThrough(const CPuzzleGame& game, int x, int y, bool across);
