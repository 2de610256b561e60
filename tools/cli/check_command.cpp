#include "platform/escaped_text.h"
#include "tools/cli/commands.h"
#include "tools/cli/game_desktop.h"
#include "tools/cli/puzzle_input.h"

#include <iostream>

namespace {

constexpr int ExitPassed = 0;
constexpr int ExitNotSolvable = 1;
constexpr int ExitSeveralSolutions = 2;
constexpr int ExitUnreadable = 3;
constexpr int ExitNotSaved = 4;

constexpr std::string_view Details =
    "Enters a puzzle typed in the grid format as a player writes one in by hand\n"
    "(Enter by Hand, then a tap with the pen X and the cross sums on every black\n"
    "cell), then runs Check & Play on it.\n"
    "\n"
    "Grid format: one line per row, cells separated by blanks: \"#\" a black cell,\n"
    "\".\" a white cell, \"DOWN\\ACROSS\" a clue cell with either sum left out when\n"
    "absent (\"17\\\", \"\\4\", \"17\\4\"); digits in white cells are ignored. The grid\n"
    "must be square, 2 to 14 cells a side, clue row and column included. A text\n"
    "longer than 1 MiB (1048576 bytes) is refused; so is a FILE that is not a\n"
    "regular file (a folder, a FIFO, a device). FILE may also hold a puzzle\n"
    "address or grid text as published sets write it: --input-format F, as\n"
    "tessarine-cli import --help describes it (default auto).\n"
    "\n"
    "Output: the game's message; when the puzzle passed, \"The puzzle was solvable.\n"
    "You can now play it as a normal puzzle.\" on standard output, then the solution\n"
    "installed (the first one found), one line per row: \"#\" for a black cell, the\n"
    "digit for a white one, single spaces. Otherwise \"This puzzle is not solvable.\n"
    "Please check the puzzle to see if it is correct.\" on standard error.\n"
    "When the puzzle has more than one solution, the game's second message, \"This\n"
    "puzzle has more than one solution. The two highlighted cells differ between two\n"
    "of them: check the clues around them.\", follows the first, and after the\n"
    "solution a line names those two cells: \"differing cells: row R column C, row R\n"
    "column C\", counted from 0 with the clue row and column included.\n"
    "-o FILE.kpz saves the installed puzzle as the game's Save Puzzle does; the path\n"
    "is used as given.\n"
    "\n"
    "Exit status:\n"
    "  0   the puzzle passed (and was saved, with -o)\n"
    "  1   the puzzle is not solvable or not well formed\n"
    "  2   the puzzle passed but has more than one solution (and was saved, with -o)\n"
    "  3   the file cannot be read, is not a grid, or is a grid the game cannot hold\n"
    "  4   the puzzle passed but FILE.kpz could not be written\n"
    "  64  bad usage\n";

int RunCheck(std::span<const std::string> arguments, std::istream& in, std::ostream& out,
             std::ostream& err) {
    std::optional<std::string> input;
    std::optional<std::string> savePath;
    TInputFormat format = TInputFormat::Detect;
    bool badUsage = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "-o" && i + 1 < arguments.size() && !savePath) {
            savePath = arguments[++i];
        } else if (arguments[i] == "--input-format" && i + 1 < arguments.size()) {
            badUsage = badUsage || !ReadInputFormat(arguments[++i], format);
        } else if (!input &&
                   (arguments[i] == "-" || (!arguments[i].empty() && arguments[i][0] != '-'))) {
            input = arguments[i];
        } else {
            badUsage = true;
        }
    }
    if (!input || badUsage) {
        err << "usage: " << CheckCommand.usage << '\n';
        return ExitBadUsage;
    }

    std::string text;
    if (!ReadInputText("check", *input, in, err, text)) {
        return ExitUnreadable;
    }
    TPuzzleInput read;
    std::string error;
    if (!ReadPuzzleInput(text, format, false, read, error)) {
        err << "tessarine-cli check: " << platform::EscapedText(*input) << ": "
            << platform::EscapedText(error) << '\n';
        return ExitUnreadable;
    }
    const TGridText& grid = read.grid;
    if (grid.rows != grid.columns) {
        err << "tessarine-cli check: " << platform::EscapedText(*input)
            << ": the game holds square grids only; this one"
            << " has " << grid.rows << " rows and " << grid.columns << " columns\n";
        return ExitUnreadable;
    }
    if (grid.rows < 2 || grid.rows > MaxSide) {
        err << "tessarine-cli check: " << platform::EscapedText(*input)
            << ": the game holds grids of 2 to " << MaxSide << " cells a side; this one has "
            << grid.rows << '\n';
        return ExitUnreadable;
    }

    platform::HeadlessDesktop desktop = MakeCliDesktop(out, err);
    const std::unique_ptr<CPuzzleGame> game = MakeCliGame(desktop);
    const int side = static_cast<int>(grid.rows);
    game->OnEnterByHand(SizeIndexForSide(side));
    if (game->m_width != side) {
        game->StartHandEntry(side, side);
    }
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const TGridCell& cell = grid.cells[static_cast<size_t>(y * side + x)];
            if (cell.black) {
                game->SetPen(PenBlack);
                game->OnCrossSumEntered(x, y, cell.acrossSum, cell.downSum);
            }
        }
    }
    game->OnCheckAndPlay();
    if (game->m_handEntry) {
        return ExitNotSolvable;
    }
    out << SolutionText(*game);
    if (!game->m_differingCells.empty()) {
        out << "differing cells: ";
        for (size_t k = 0; k < game->m_differingCells.size(); ++k) {
            const CGridCell& cell = game->m_differingCells[k];
            out << (k > 0 ? ", " : "") << "row " << cell.y << " column " << cell.x;
        }
        out << '\n';
    }
    if (savePath) {
        desktop.savePath = savePath;
        if (!game->SavePuzzle()) {
            return ExitNotSaved;
        }
    }
    return game->m_differingCells.empty() ? ExitPassed : ExitSeveralSolutions;
}

} // namespace

const TCliCommand CheckCommand{
    "check", "Checks a puzzle typed in the grid format as the game's Check & Play does.",
    "tessarine-cli check FILE [-o FILE.kpz] [--input-format F]", Details, RunCheck};
