/*
 * Turns puzzle text of several formats into one TPuzzleInput, and boards into grids.
 * ReadPuzzleInput settles the format first, by a chain of tests when it is Detect, then hands the
 * text to the reader for that format. Board text takes a second step: ReadBoardTextGrid parses the
 * split text into a TBoard, and GridOfBoard rebuilds the clue cells from its runs.
 */
#include "engine/puzzle_text.h"

#include "engine/grid_text_variants.h"
#include "engine/puzzle_address.h"
#include "platform/diagnostics.h"

#include <sstream>

namespace {

// Board text starts with the two numbers of its dimensions; grid text never does.
bool LooksLikeBoardText(const std::string& text) {
    // Counts the tokens of the whole first line, so "3 4" gives 2 and passes, while "3 4 5" gives
    // 3 and a blank line gives 0.
    std::istringstream lines(text);
    std::string first;
    std::getline(lines, first);
    std::istringstream tokens(first);
    std::string token;
    int count = 0;
    while (tokens >> token) {
        if (token.find_first_not_of("0123456789") != std::string::npos) {
            return false;
        }
        ++count;
    }
    return count == 2;
}

bool ReadProgramGrid(const std::string& text, TGridText& grid, std::string& error) {
    std::istringstream in(text);
    return ReadGridText(in, grid, error);
}

} // namespace

bool ReadPuzzleInput(const std::string& text, TInputFormat format, bool boardTextTaken,
                     TPuzzleInput& input, std::string& error) {
    // A caller may reuse input, and a sheet left from an earlier read would then stand beside the
    // new puzzle.
    input.sheet.reset();
    if (format == TInputFormat::Detect && LooksLikePuzzleSheet(text)) {
        TPuzzleSheet sheet;
        // Text that starts as a sheet is settled as one: a faulty sheet fails with its own reason
        // and is not tried as another format.
        if (!ReadPuzzleSheet(text, sheet, error)) {
            return false;
        }
        input.boardText = false;
        input.grid = sheet.grid;
        // Only this copy loses its digits; the grid inside sheet keeps what the player entered.
        for (TGridCell& cell : input.grid.cells) {
            cell.digit = 0;
        }
        input.sheet = std::move(sheet);
        return true;
    }
    if (format == TInputFormat::Detect) {
        if (boardTextTaken && LooksLikeBoardText(text)) {
            format = TInputFormat::Board;
        } else if (text.find("kakuro/") != std::string::npos) {
            format = TInputFormat::Address;
        } else {
            TGridText grid;
            // This complaint is dropped because the variants reader tries the same text next and
            // gives the reason the caller sees.
            std::string unused;
            if (ReadProgramGrid(text, grid, unused)) {
                input.boardText = false;
                input.grid = std::move(grid);
                return true;
            }
            format = TInputFormat::DownAcross;
        }
    }
    input.boardText = format == TInputFormat::Board;
    if (format == TInputFormat::Board) {
        if (!boardTextTaken) {
            error = "this command reads no board text";
            return false;
        }
        input.board = SplitBoardText(text);
        return true;
    }
    if (format == TInputFormat::Grid) {
        return ReadProgramGrid(text, input.grid, error);
    }
    if (format == TInputFormat::Address) {
        return ReadPuzzleAddress(text, input.grid, error);
    }
    const TClueOrder order =
        format == TInputFormat::AcrossDown ? TClueOrder::AcrossDown : TClueOrder::DownAcross;
    return ReadGridTextVariant(text, order, input.grid, error);
}

TGridText GridOfBoard(const TBoard& board) {
    TGridText grid;
    grid.rows = board.rows;
    grid.columns = board.columns;
    grid.cells.resize(board.cellCount);
    for (uint32_t index = 0; index < board.cellCount; ++index) {
        TGridCell& cell = grid.cells[index];
        const int32_t value = board.cells[index];
        if (value >= CellEmpty) {
            cell.digit = value;
            continue;
        }
        // A clue heads the runs of the white cells below it and after it.
        cell.black = true;
        const uint32_t row = index / board.columns;
        const uint32_t column = index % board.columns;
        const auto headed = [&](uint32_t next, TDirection direction) -> int32_t {
            if (board.cells[next] < CellEmpty) {
                return 0;
            }
            const TRun* run =
                direction == TDirection::Down ? board.DownRun(next) : board.AcrossRun(next);
            return run == nullptr ? 0 : static_cast<int32_t>(run->sum);
        };
        if (row + 1 < board.rows) {
            cell.downSum = headed(index + board.columns, TDirection::Down);
        }
        // In the last column index + 1 is the first cell of the next row, whose run must not
        // become this cell's clue. In a 3 x 3 board with white cells 4, 5, 7 and 8, cell 3 takes
        // its across sum from cell 4, and its down sum is 0 because cell 6 is black.
        if (column + 1 < board.columns) {
            cell.acrossSum = headed(index + 1, TDirection::Across);
        }
    }
    return grid;
}

bool ReadBoardTextGrid(const TBoardText& text, TGridText& grid, std::string& error) {
    std::ostringstream complaint;
    TBoard board;
    bool parsed = false;
    {
        // The inner block limits the redirect to the parse, which reports its complaint through
        // the diagnostics stream.
        const platform::DiagnosticsRedirect redirect(complaint);
        parsed = ParseBoardText(text, board);
    }
    if (!parsed) {
        error = complaint.str();
        while (!error.empty() && error.back() == '\n') {
            error.pop_back();
        }
        if (error.empty()) {
            error = "the puzzle is not well formed";
        }
        return false;
    }
    grid = GridOfBoard(board);
    return true;
}
