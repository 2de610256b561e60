/*
 * Puts into words what the marks on a cell tell: the state of the runs a black cell heads, a
 * repeated digit, a digit that matches the one in view. The parts are joined by commas, and a cell
 * with nothing to tell gives an empty string.
 */
#include "game/cell_description.h"
#include "game/line_text.h"
#include "game/puzzle_game.h"
#include "game/run_conflicts.h"
#include "platform/desktop.h"
#include "resources/resource_ids.h"

std::string ConflictRemark(const CPuzzleGame& game, int x, int y) {
    platform::Desktop& desktop = game.Desktop();
    const int cell = game.Cells()[x][y];
    std::string marks;
    const auto add = [&marks](const std::string& words) {
        marks += marks.empty() ? "" : ", ";
        marks += words;
    };
    if (game.ConflictMarks() && !game.HandEntry() && x >= 0 && y >= 0 && x < game.Width() &&
        y < game.Height()) {
        const TRunConflicts conflicts = FindRunConflicts(game);
        const auto state = [&](TRunState run, int format) {
            if (run != TRunState::Open) {
                const int word = run == TRunState::Done ? StringRunDone : StringRunWrong;
                add(FillStrings(desktop.LoadString(format), {desktop.LoadString(word)}));
            }
        };
        if (cell == CellBlack) {
            state(conflicts.down[x][y], StringRunStateDown);
            state(conflicts.across[x][y], StringRunStateAcross);
        } else if (conflicts.repeated[x][y] != 0) {
            add(desktop.LoadString(StringRepeatedDigit));
        }
    }
    // Stands apart from the checks above, so it applies with conflict marks off too and can follow
    // the remark on a repeated digit.
    if (cell >= 1 && cell <= 9 && cell == game.SameDigitInView()) {
        add(desktop.LoadString(StringSameDigit));
    }
    return marks;
}
