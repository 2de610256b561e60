#include "game/cell_description.h"

#include "game/line_text.h"
#include "game/puzzle_game.h"
#include "game/run_conflicts.h"
#include "platform/desktop.h"
#include "resources/resource_ids.h"

namespace {

// What the board shows in the cell, after its position.
std::string CellContent(const CPuzzleGame& game, int x, int y) {
    platform::Desktop& desktop = game.desktop;
    const int cell = game.m_cells[x][y];
    if (cell == CellBlack) {
        // A clue cell as the board paints it: a sum for each white neighbour
        // to the right and below.
        const bool across = x + 1 < game.m_width && game.m_cells[x + 1][y] != CellBlack;
        const bool down = y + 1 < game.m_height && game.m_cells[x][y + 1] != CellBlack;
        const int32_t acrossSum = game.m_acrossSum[x][y];
        const int32_t downSum = game.m_downSum[x][y];
        if (across && down) {
            return FillNumbers(desktop.LoadString(StringClueDownAcross), {downSum, acrossSum});
        }
        if (down) {
            return FillNumbers(desktop.LoadString(StringClueDown), {downSum});
        }
        if (across) {
            return FillNumbers(desktop.LoadString(StringClueAcross), {acrossSum});
        }
        return desktop.LoadString(StringBlackCell);
    }
    if (cell != 0) {
        return std::to_string(cell);
    }
    std::string marks;
    for (int digit = 1; digit <= 9; ++digit) {
        if (game.m_marks[x][y][digit] != 0) {
            marks += marks.empty() ? "" : " ";
            marks += std::to_string(digit);
        }
    }
    if (marks.empty()) {
        return desktop.LoadString(StringEmptyCell);
    }
    std::string format = desktop.LoadString(StringMarks);
    if (const size_t at = format.find("%s"); at != std::string::npos) {
        format.replace(at, 2, marks);
    }
    return format;
}

// The live run marks and the same-digit highlight of the cell, in words.
std::string CellMarks(const CPuzzleGame& game, int x, int y) {
    platform::Desktop& desktop = game.desktop;
    const int cell = game.m_cells[x][y];
    std::string marks;
    if (game.ConflictMarks() && !game.m_handEntry && x < MaxSide && y < MaxSide) {
        const TRunConflicts conflicts = FindRunConflicts(game);
        const auto state = [&](TRunState run, int format) {
            if (run != TRunState::Open) {
                const int word = run == TRunState::Done ? StringRunDone : StringRunWrong;
                marks += ", " + FillStrings(desktop.LoadString(format), {desktop.LoadString(word)});
            }
        };
        if (cell == CellBlack) {
            state(conflicts.down[x][y], StringRunStateDown);
            state(conflicts.across[x][y], StringRunStateAcross);
        } else if (conflicts.repeated[x][y] != 0) {
            marks += ", " + desktop.LoadString(StringRepeatedDigit);
        }
    }
    if (cell >= 1 && cell <= 9 && cell == game.SameDigitInView()) {
        marks += ", " + desktop.LoadString(StringSameDigit);
    }
    return marks;
}

} // namespace

std::string CellDescription(const CPuzzleGame& game, int x, int y) {
    const std::string position =
        FillNumbers(game.desktop.LoadString(StringCellPosition), {y + 1, x + 1}) + ", ";
    if (x < 0 || x >= game.m_width || y < 0 || y >= game.m_height) {
        return position;
    }
    return position + CellContent(game, x, y) + CellMarks(game, x, y);
}
