#include "game/cell_description.h"

#include "game/line_text.h"
#include "game/puzzle_game.h"
#include "platform/desktop.h"
#include "resources/resource_ids.h"

std::string CellDescription(const CPuzzleGame& game, int x, int y) {
    platform::Desktop& desktop = game.desktop;
    std::string text = FillNumbers(desktop.LoadString(StringCellPosition), {y + 1, x + 1}) + ", ";
    if (x < 0 || x >= game.m_width || y < 0 || y >= game.m_height) {
        return text;
    }
    const int cell = game.m_cells[x][y];
    if (cell == CellBlack) {
        // A clue cell as the board paints it: a sum for each white neighbour
        // to the right and below.
        const bool across = x + 1 < game.m_width && game.m_cells[x + 1][y] != CellBlack;
        const bool down = y + 1 < game.m_height && game.m_cells[x][y + 1] != CellBlack;
        const int32_t acrossSum = game.m_acrossSum[x][y];
        const int32_t downSum = game.m_downSum[x][y];
        if (across && down) {
            return text +
                   FillNumbers(desktop.LoadString(StringClueDownAcross), {downSum, acrossSum});
        }
        if (down) {
            return text + FillNumbers(desktop.LoadString(StringClueDown), {downSum});
        }
        if (across) {
            return text + FillNumbers(desktop.LoadString(StringClueAcross), {acrossSum});
        }
        return text + desktop.LoadString(StringBlackCell);
    }
    if (cell != 0) {
        return text + std::to_string(cell);
    }
    std::string marks;
    for (int digit = 1; digit <= 9; ++digit) {
        if (game.m_marks[x][y][digit] != 0) {
            marks += marks.empty() ? "" : " ";
            marks += std::to_string(digit);
        }
    }
    if (marks.empty()) {
        return text + desktop.LoadString(StringEmptyCell);
    }
    std::string format = desktop.LoadString(StringMarks);
    if (const size_t at = format.find("%s"); at != std::string::npos) {
        format.replace(at, 2, marks);
    }
    return text + format;
}
