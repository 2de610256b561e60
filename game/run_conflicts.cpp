/*
 * Judges runs by the digits on the board and their clues alone. FindRunConflicts goes through the
 * black cells, gets each run from RunThrough and hands it with its clue to CheckRun, which returns
 * the state and marks cells in the shared TRunConflicts. Marks are only ever set, never cleared,
 * so a cell keeps a mark from either of its two runs. AllRunsDone draws its answer from the same
 * result.
 */
#include "game/run_conflicts.h"

#include "game/run_span.h"

namespace {

// The state of one run; marks its repeated digits and, when it is wrong,
// all its cells.
TRunState CheckRun(const CPuzzleGame& game, const CRunSpan& run, int clue,
                   TRunConflicts& conflicts) {
    const int dx = run.across ? 1 : 0;
    const int dy = run.across ? 0 : 1;
    int total = 0;
    int empty = 0;
    int countOf[10] = {};
    for (int p = 0; p < run.length; ++p) {
        const int digit = game.Cells()[run.firstX + p * dx][run.firstY + p * dy];
        if (digit >= 1 && digit <= 9) {
            total += digit;
            ++countOf[digit];
        } else {
            ++empty;
        }
    }
    bool repeats = false;
    // Needs the finished counts: the first of two equal digits is not known to be repeated until
    // the second is counted.
    for (int p = 0; p < run.length; ++p) {
        const int x = run.firstX + p * dx;
        const int y = run.firstY + p * dy;
        const int digit = game.Cells()[x][y];
        if (digit >= 1 && digit <= 9 && countOf[digit] > 1) {
            conflicts.repeated[x][y] = 1;
            repeats = true;
        }
    }
    // With clue 10 over three cells, 7 and 4 are wrong already at 11, and 1, 2, 4 are wrong as a
    // full run making 7. 7 and 3 with one cell empty stay open, as the total does not exceed the
    // clue.
    const bool wrong = repeats || total > clue || (empty == 0 && total != clue);
    if (wrong) {
        for (int p = 0; p < run.length; ++p) {
            conflicts.inWrongRun[run.firstX + p * dx][run.firstY + p * dy] = 1;
        }
        return TRunState::Wrong;
    }
    return empty == 0 ? TRunState::Done : TRunState::Open;
}

} // namespace

TRunConflicts FindRunConflicts(const CPuzzleGame& game) {
    const int width = game.Width();
    const int height = game.Height();
    TRunConflicts conflicts(game.Cells().Width(), game.Cells().Height());
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if (game.Cells()[x][y] != CellBlack) {
                continue;
            }
            for (const bool across : {true, false}) {
                const int clue = across ? game.AcrossSums()[x][y] : game.DownSums()[x][y];
                const std::optional<CRunSpan> run = RunThrough(game, x, y, across);
                if (clue <= 0 || !run) {
                    continue;
                }
                (across ? conflicts.across : conflicts.down)[x][y] =
                    CheckRun(game, *run, clue, conflicts);
            }
        }
    }
    return conflicts;
}

bool AllRunsDone(const CPuzzleGame& game) {
    const int width = game.Width();
    const int height = game.Height();
    // Without this an empty board would pass, since the loops would find nothing to object to.
    if (width <= 0 || height <= 0) {
        return false;
    }
    const TRunConflicts conflicts = FindRunConflicts(game);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            // Tests for Wrong rather than for Done, because entries at white cells and at clues
            // heading no run stay Open.
            if (game.Cells()[x][y] == 0 || conflicts.across[x][y] == TRunState::Wrong ||
                conflicts.down[x][y] == TRunState::Wrong) {
                return false;
            }
        }
    }
    return true;
}
