/*
 * Converts a stored sheet into the printable form in a single pass, placing digits and clues
 * together, since the colour of neighbouring cells can be read from the sheet itself. The title
 * comes from the same composer as for a puzzle on the board.
 */
#include "game/printed_sheet.h"

TPrintedPuzzle PrintedPuzzle(const TPuzzleSheet& sheet, platform::Desktop& desktop) {
    TPrintedPuzzle puzzle;
    puzzle.width = static_cast<int>(sheet.width);
    puzzle.height = static_cast<int>(sheet.height);
    // The loops below index by width and height, so the sheet's grid must hold at least width *
    // height cells.
    puzzle.cells.resize(sheet.grid.cells.size());
    const auto black = [&](uint32_t x, uint32_t y) {
        return sheet.grid.cells[size_t{y} * sheet.width + x].black;
    };
    for (uint32_t y = 0; y < sheet.height; ++y) {
        for (uint32_t x = 0; x < sheet.width; ++x) {
            const size_t index = size_t{y} * sheet.width + x;
            const TGridCell& from = sheet.grid.cells[index];
            TPrintedCell& cell = puzzle.cells[index];
            cell.black = from.black;
            if (!from.black) {
                // An empty solution means it is not known, and the digit 0 says so; otherwise it
                // is indexed like the cells.
                cell.digit = sheet.solution.empty() ? 0 : sheet.solution[index];
                continue;
            }
            // A black cell heads a run when the cell after it is white.
            if (x + 1 < sheet.width && !black(x + 1, y)) {
                cell.across = from.acrossSum;
            }
            if (y + 1 < sheet.height && !black(x, y + 1)) {
                cell.down = from.downSum;
            }
        }
    }
    // Level and seed come from the same origin, so the title shows both or neither as known.
    const std::optional<uint32_t> level =
        sheet.origin ? std::optional<uint32_t>(sheet.origin->level) : std::nullopt;
    const std::optional<uint32_t> seed =
        sheet.origin ? std::optional<uint32_t>(sheet.origin->seed) : std::nullopt;
    puzzle.title = PuzzleTitle(desktop, puzzle.width, puzzle.height, level, seed);
    return puzzle;
}
