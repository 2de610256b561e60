/*
 * Puts a board cell into words in two separate texts. CellDescription gives the position and what
 * the cell holds, and CellRemarks gives what is currently flagged on it: a hint, a marked mistake
 * or a conflict. Both read the game without changing it and take their wording from the desktop's
 * string resources. A black cell is described by the runs that start at it, a white one by its
 * digit or marks and then by its clued runs.
 */
#include "game/cell_description.h"

#include "game/hint.h"
#include "game/line_text.h"
#include "game/puzzle_game.h"
#include "game/run_span.h"
#include "platform/desktop.h"
#include "resources/resource_ids.h"

#include <algorithm>
#include <optional>

namespace {

// The run that the clue cell (x, y) heads, or that passes through the white
// cell (x, y), when a clue cell heads it.
std::optional<CRunSpan> CluedRun(const CPuzzleGame& game, int x, int y, bool across) {
    std::optional<CRunSpan> run = RunThrough(game, x, y, across);
    if (!run || !run->HasClue()) {
        return std::nullopt;
    }
    return run;
}

// Reads the sum at the run's clue cell, so the run must have one; pass runs that came from
// CluedRun.
int32_t ClueOf(const CPuzzleGame& game, const CRunSpan& run) {
    return run.across ? game.AcrossSums()[run.clueX][run.clueY]
                      : game.DownSums()[run.clueX][run.clueY];
}

// Skips an empty part, so remarks that don't apply leave no stray comma.
void Append(std::string& text, const std::string& part) {
    if (!part.empty()) {
        text += text.empty() ? "" : ", ";
        text += part;
    }
}

bool Holds(const std::vector<CGridCell>& cells, int x, int y) {
    return std::find(cells.begin(), cells.end(), CGridCell{x, y}) != cells.end();
}

} // namespace

std::string CellDescription(const CPuzzleGame& game, int x, int y) {
    platform::Desktop& desktop = game.Desktop();
    // The row comes first although x is the column: x = 3, y = 2 gives the numbers 3 and 4.
    std::string text = FillNumbers(desktop.LoadString(StringCellPosition), {y + 1, x + 1}) + ", ";
    if (x < 0 || x >= game.Width() || y < 0 || y >= game.Height()) {
        return text;
    }
    const int cell = game.Cells()[x][y];
    if (cell == CellBlack) {
        // A clue cell as the board paints it: a sum for each white neighbour
        // to the right and below, with the length of the run it heads.
        const std::optional<CRunSpan> across = RunThrough(game, x, y, true);
        const std::optional<CRunSpan> down = RunThrough(game, x, y, false);
        // Both directions must be tested first, or a cell heading two runs would be described with
        // one.
        if (across && down) {
            return text + FillNumbers(desktop.LoadString(StringClueDownAcross),
                                      {game.DownSums()[x][y], down->length, game.AcrossSums()[x][y],
                                       across->length});
        }
        if (down) {
            return text + FillNumbers(desktop.LoadString(StringClueDown),
                                      {game.DownSums()[x][y], down->length});
        }
        if (across) {
            return text + FillNumbers(desktop.LoadString(StringClueAcross),
                                      {game.AcrossSums()[x][y], across->length});
        }
        return text + desktop.LoadString(StringBlackCell);
    }
    if (cell != 0) {
        text += std::to_string(cell);
    } else {
        std::string marks;
        for (int digit = 1; digit <= 9; ++digit) {
            if (game.Marks()[x][y][digit] != 0) {
                marks += marks.empty() ? "" : " ";
                marks += std::to_string(digit);
            }
        }
        text += marks.empty() ? desktop.LoadString(StringEmptyCell)
                              : FillStrings(desktop.LoadString(StringMarks), {marks});
    }
    // The runs say what the cell must help to make: "across 21 in 4".
    for (const bool across : {true, false}) {
        // A run without a clue cell is left out here, as it has no sum to read.
        if (const std::optional<CRunSpan> run = CluedRun(game, x, y, across)) {
            text += ", " + FillNumbers(desktop.LoadString(across ? StringAcrossRun : StringDownRun),
                                       {ClueOf(game, *run), run->length});
        }
    }
    return text;
}

std::string CellRemarks(const CPuzzleGame& game, int x, int y) {
    // Must come before the grids are indexed below; a cell off the board has no remarks.
    if (x < 0 || x >= game.Width() || y < 0 || y >= game.Height()) {
        return {};
    }
    platform::Desktop& desktop = game.Desktop();
    std::string text;
    // The cell counts as highlighted whether the hint lists it among its cells or its clues.
    if (const CHint* hint = game.HintInView();
        hint != nullptr && (Holds(hint->cells, x, y) || Holds(hint->clues, x, y))) {
        Append(text, desktop.LoadString(StringHintHighlight));
    }
    const int cell = game.Cells()[x][y];
    // The flag alone is not enough: an empty or black cell gets no mistake remark, nor does any
    // cell while the solution is shown.
    if (!game.SolutionShown() && game.Mistakes()[x][y] != 0 && cell >= 1 && cell <= 9) {
        Append(text, desktop.LoadString(StringMarkedMistake));
    }
    Append(text, ConflictRemark(game, x, y));
    return text;
}
