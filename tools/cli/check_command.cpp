#include "tools/cli/commands.h"
#include "tools/cli/game_desktop.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

constexpr int ExitPassed = 0;
constexpr int ExitNotSolvable = 1;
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
    "must be square, 2 to 14 cells a side, clue row and column included.\n"
    "\n"
    "Output: the game's message; when the puzzle passed, \"The puzzle was solvable.\n"
    "You can now play it as a normal puzzle.\" on standard output, then the solution\n"
    "installed (the first one found), one line per row: \"#\" for a black cell, the\n"
    "digit for a white one, single spaces. Otherwise \"This puzzle is not solvable.\n"
    "Please check the puzzle to see if it is correct.\" on standard error.\n"
    "-o FILE.kpz saves the installed puzzle as the game's Save Puzzle does; the path\n"
    "is used as given.\n"
    "\n"
    "Exit status:\n"
    "  0   the puzzle passed (and was saved, with -o)\n"
    "  1   the puzzle is not solvable or not well formed\n"
    "  3   the file cannot be read, is not a grid, or is a grid the game cannot hold\n"
    "  4   the puzzle passed but FILE.kpz could not be written\n"
    "  64  bad usage\n";

int RunCheck(std::span<const std::string> arguments, std::istream&, std::ostream& out,
             std::ostream& err) {
    std::optional<std::string> input;
    std::optional<std::string> savePath;
    bool badUsage = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "-o" && i + 1 < arguments.size() && !savePath) {
            savePath = arguments[++i];
        } else if (!input && !arguments[i].empty() && arguments[i][0] != '-') {
            input = arguments[i];
        } else {
            badUsage = true;
        }
    }
    if (!input || badUsage) {
        err << "usage: " << CheckCommand.usage << '\n';
        return ExitBadUsage;
    }

    std::error_code folderError;
    std::ifstream file(*input);
    TGridText grid;
    std::string error;
    if (!file || std::filesystem::is_directory(*input, folderError)) {
        err << "tessarine-cli check: cannot read " << *input << '\n';
        return ExitUnreadable;
    }
    if (!ReadGridText(file, grid, error)) {
        err << "tessarine-cli check: " << *input << ": " << error << '\n';
        return ExitUnreadable;
    }
    if (grid.rows != grid.columns) {
        err << "tessarine-cli check: " << *input << ": the game holds square grids only; this one"
            << " has " << grid.rows << " rows and " << grid.columns << " columns\n";
        return ExitUnreadable;
    }
    if (grid.rows < 2 || grid.rows > MaxSide) {
        err << "tessarine-cli check: " << *input << ": the game holds grids of 2 to " << MaxSide
            << " cells a side; this one has " << grid.rows << '\n';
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
    if (savePath) {
        desktop.savePath = savePath;
        if (!game->SavePuzzle()) {
            return ExitNotSaved;
        }
    }
    return ExitPassed;
}

} // namespace

const TCliCommand CheckCommand{
    "check", "Checks a puzzle typed in the grid format as the game's Check & Play does.",
    "tessarine-cli check FILE [-o FILE.kpz]", Details, RunCheck};
