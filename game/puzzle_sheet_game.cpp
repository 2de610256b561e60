// The puzzle on the board as a sheet (engine/puzzle_sheet.h), and a sheet put
// on the board, for the boards the game holds.
#include "engine/puzzle_sheet.h"
#include "game/puzzle_file.h"
#include "game/puzzle_game.h"

#include <algorithm>

// Lists the cells row by row, so the cell at column x, row y lands at index y * width + x,
// although the board's own grids are indexed [x][y]. On a board 5 wide, column 2 of row 3 is index
// 17. InstallPuzzleSheet relies on the same order.
TPuzzleSheet CPuzzleGame::PuzzleSheetOfBoard() const {
    TPuzzleSheet sheet;
    sheet.width = static_cast<uint32_t>(Width());
    sheet.height = static_cast<uint32_t>(Height());
    sheet.grid = TGridText{sheet.height, sheet.width, {}};
    // While the solution is shown the player's own digits are kept aside.
    const CCellGrid& played = m_solutionShown && m_savedCells ? *m_savedCells : Cells();
    // One white cell whose solution is not 1 to 9 turns this false for good, and the sheet's
    // solution then stays empty.
    bool solutionKnown = !m_handEntry;
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x) {
            TGridCell cell;
            cell.black = played[x][y] == CellBlack;
            if (cell.black) {
                cell.acrossSum = AcrossSums()[x][y];
                cell.downSum = DownSums()[x][y];
            } else {
                cell.digit = played[x][y];
                solutionKnown = solutionKnown && Solution()[x][y] >= 1 && Solution()[x][y] <= 9;
            }
            // Bit d stands for a mark of digit d: marks 1 and 3 give 2 + 8 = 10. Bit 0 stays
            // clear, and a black cell gives 0.
            uint16_t marks = 0;
            for (int digit = 1; digit <= 9; ++digit) {
                if (!cell.black && Marks()[x][y][static_cast<size_t>(digit)] != 0) {
                    marks = static_cast<uint16_t>(marks | (1u << digit));
                }
            }
            sheet.grid.cells.push_back(cell);
            // A negative lock value is raised to 0 first, since the cast to an unsigned byte would
            // turn -1 into 255.
            sheet.locked.push_back(
                cell.black ? 0 : static_cast<uint8_t>(std::max<int8_t>(Locked()[x][y], 0)));
            sheet.marks.push_back(marks);
        }
    }
    // A second pass, because only after the last white cell is it certain that the solution is
    // whole. The list is thus either empty or has one entry per cell, the two forms
    // InstallPuzzleSheet accepts.
    if (solutionKnown) {
        for (int y = 0; y < Height(); ++y) {
            for (int x = 0; x < Width(); ++x) {
                sheet.solution.push_back(
                    played[x][y] == CellBlack ? 0 : static_cast<uint8_t>(Solution()[x][y]));
            }
        }
    }
    sheet.seconds = m_seconds;
    sheet.automaticMarks = m_marksShown;
    if (m_origin) {
        sheet.origin = TSheetOrigin{m_origin->level, m_origin->seed};
    }
    return sheet;
}

bool CPuzzleGame::InstallPuzzleSheet(const TPuzzleSheet& sheet) {
    const int width = static_cast<int>(sheet.width);
    const int height = static_cast<int>(sheet.height);
    const size_t cellCount = static_cast<size_t>(sheet.width) * sheet.height;
    // The list sizes must match before the loop below indexes them. Refusing here, ahead of any
    // change to a member, leaves the game as it was.
    if (width < MinGameSide || width > MaxGameSide || height < MinGameSide ||
        height > MaxGameSide || sheet.grid.cells.size() != cellCount ||
        sheet.locked.size() != cellCount || sheet.marks.size() != cellCount ||
        (!sheet.solution.empty() && sheet.solution.size() != cellCount)) {
        return false;
    }
    // Through the content of a puzzle file, as Open Puzzle installs one.
    CPuzzleFileContent content;
    content.marksOff = !sheet.automaticMarks;
    content.width = width;
    content.height = height;
    // An oblong board is classed by its longer side: 10 x 14 counts as 14.
    content.sizeIndex = SizeIndexForSide(std::max(width, height));
    content.locked = CCellGrid(width, height);
    content.cells = CCellGrid(width, height);
    content.marks = CMarkGrid(width, height);
    content.solution = CCellGrid(width, height);
    content.acrossSum = CGrid<int32_t>(width, height);
    content.downSum = CGrid<int32_t>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t index = static_cast<size_t>(y) * sheet.width + static_cast<size_t>(x);
            const TGridCell& cell = sheet.grid.cells[index];
            // The sheet holds 0 for a black cell in its lock and solution lists, so the black
            // value is put back into each grid here.
            const auto blackOr = [&](int value) {
                return static_cast<int8_t>(cell.black ? CellBlack : value);
            };
            content.cells[x][y] = blackOr(cell.digit);
            content.locked[x][y] = blackOr(sheet.locked[index]);
            // A puzzle without its solution is held as one written in by hand.
            content.solution[x][y] =
                sheet.solution.empty() ? int8_t{0} : blackOr(sheet.solution[index]);
            content.acrossSum[x][y] = cell.black ? cell.acrossSum : 0;
            content.downSum[x][y] = cell.black ? cell.downSum : 0;
            for (int digit = 1; digit <= 9; ++digit) {
                content.marks[x][y][static_cast<size_t>(digit)] =
                    (sheet.marks[index] & (1u << digit)) != 0 ? 1 : 0;
            }
        }
    }
    InstallPuzzleFileContent(content);
    // Time and origin are not passed through the content, so they are set after it is installed.
    // The reset keeps the former puzzle's origin from clinging to a sheet that has none.
    m_seconds = sheet.seconds;
    m_origin.reset();
    if (sheet.origin) {
        m_origin = CPuzzleOrigin{sheet.origin->level, sheet.origin->seed};
    }
    // Taken last, so that the snapshot shows the installed board; ReadResumeSheet drops it again
    // to make a resumed game count as unsaved.
    m_savedBoard = BoardState();
    return true;
}

// Reads its own text back as a test; on failure the text is emptied and error holds the reader's
// reason.
bool CPuzzleGame::WriteBoardSheet(std::string& text, std::string& error) const {
    text = WritePuzzleSheet(PuzzleSheetOfBoard());
    // Clues typed in by hand may lie beyond what a sheet holds: what would not
    // read back is never written.
    TPuzzleSheet check;
    if (!ReadPuzzleSheet(text, check, error)) {
        text.clear();
        return false;
    }
    return true;
}
