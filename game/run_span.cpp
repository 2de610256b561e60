/*
 * Finds a run by stepping cell by cell from a given one, right for across and down otherwise. A
 * black start takes the next cell as the run's first; a white start walks back to it, and both
 * then count forward.
 */
#include "game/run_span.h"

#include "game/puzzle_game.h"

bool CRunSpan::Covers(int x, int y) const {
    // The clue cell lies before the first cell, outside the range below: firstX 3 with length 4
    // covers columns 3 to 6.
    if (x == clueX && y == clueY) {
        return true;
    }
    if (across) {
        return y == firstY && x >= firstX && x < firstX + length;
    }
    return x == firstX && y >= firstY && y < firstY + length;
}

std::optional<CRunSpan> RunThrough(const CPuzzleGame& game, int x, int y, bool across) {
    const int dx = across ? 1 : 0;
    const int dy = across ? 0 : 1;
    const auto white = [&](int i, int j) {
        return i >= 0 && j >= 0 && i < game.Width() && j < game.Height() &&
               game.Cells()[i][j] != CellBlack;
    };
    if (x < 0 || y < 0 || x >= game.Width() || y >= game.Height()) {
        return std::nullopt;
    }
    CRunSpan span;
    span.across = across;
    if (game.Cells()[x][y] == CellBlack) {
        if (!white(x + dx, y + dy)) {
            return std::nullopt;
        }
        span.clueX = x;
        span.clueY = y;
        span.firstX = x + dx;
        span.firstY = y + dy;
    } else {
        int i = x;
        int j = y;
        while (white(i - dx, j - dy)) {
            i -= dx;
            j -= dy;
        }
        span.firstX = i;
        span.firstY = j;
        // Stopping inside the board means a black cell stopped the walk; at the edge the clue
        // stays -1.
        if (i - dx >= 0 && j - dy >= 0) {
            span.clueX = i - dx;
            span.clueY = j - dy;
        }
    }
    for (int i = span.firstX, j = span.firstY; white(i, j); i += dx, j += dy) {
        ++span.length;
    }
    return span;
}
