#include "engine/board_text.h"
#include "engine/combinations.h"
#include "engine/logical_solver.h"
#include "game/hint.h"
#include "tools/cli/commands.h"
#include "tools/cli/game_desktop.h"
#include "tools/cli/sheet_input.h"

#include <iostream>

namespace {

constexpr std::string_view Details =
    "Opens a puzzle file (.kpz) as the game's Open Puzzle does and prints the grid\n"
    "as played in the grid format: \"DOWN\\ACROSS\" for clue cells, \"#\" for other\n"
    "black cells, the digits entered, \".\" for empty white cells. With --solution\n"
    "an empty line and the solution follow, one line per row: \"#\" for a black\n"
    "cell, the digit for a white one, single spaces. With --grade the line\n"
    "\"grade: ...\" that tessarine-cli grade prints for the puzzle follows the grid.\n"
    "FILE \"-\": standard input. A file the game refuses is named on standard\n"
    "error with the reason.\n"
    "\n"
    "FILE may also be a sheet (FILE.tessarine, of any size from 2 x 2 to 50 x 50;\n"
    "known by its first line \"tessarine-puzzle\"): the grid as played is its grid,\n"
    "--solution needs a sheet that holds one, and --grade grades its clues. A\n"
    "refused sheet is named with the line and the reason.\n"
    "\n"
    "Exit status:\n"
    "  0   shown\n"
    "  1   --solution for a sheet that holds no solution\n"
    "  3   the file cannot be opened or is not a valid puzzle file\n"
    "  64  bad usage\n";

int ShowSheet(const TPuzzleSheet& sheet, const std::string& name, bool withGrade, bool withSolution,
              std::ostream& out, std::ostream& err) {
    if (withSolution && sheet.solution.empty()) {
        err << "tessarine-cli show: " << FileNameInMessages(name) << " holds no solution\n";
        return ExitNoSolution;
    }
    out << WriteGridText(sheet.grid);
    if (withGrade) {
        TGridText clues = sheet.grid;
        for (TGridCell& cell : clues.cells) {
            cell.digit = 0;
        }
        BuildCombinationTables();
        TBoard board;
        if (!ParseBoardText(BoardTextOf(clues), board)) {
            return ExitUnreadable; // the reader has said why
        }
        out << "grade: " << DescribeGrade(GradePuzzle(board)) << '\n';
    }
    if (withSolution) {
        out << '\n' << SheetSolutionText(sheet);
    }
    return ExitSuccess;
}

int RunShow(std::span<const std::string> arguments, std::istream& in, std::ostream& out,
            std::ostream& err) {
    std::optional<std::string> input;
    bool withSolution = false;
    bool withGrade = false;
    std::string reason;
    if (!ReadCommandOptions(
            arguments, {"--solution", "--grade"}, {},
            [&](std::string_view flag) { (flag == "--grade" ? withGrade : withSolution) = true; },
            [](std::string_view, const std::string&) { return false; }, reason,
            [&](const std::string& operand) {
                const bool first = !input;
                input = operand;
                return first;
            })) {
        return ReportBadUsage(ShowCommand, reason, err);
    }
    if (!input) {
        return ReportBadUsage(ShowCommand, "FILE.kpz is required", err);
    }
    CCliGame cli("show", out, err);
    std::optional<TPuzzleSheet> sheet;
    if (!OpenSavedPuzzle(cli, "show", *input, in, err, sheet)) {
        return ExitUnreadable;
    }
    if (sheet) {
        return ShowSheet(*sheet, *input, withGrade, withSolution, out, err);
    }
    const CPuzzleGame* game = &cli.Game();
    out << WriteGridText(PlayedGrid(*game));
    if (withGrade) {
        out << "grade: "
            << DescribeGrade(GradeSolution(game->m_width, game->m_height, game->m_solution))
            << '\n';
    }
    if (withSolution) {
        out << '\n' << SolutionText(*game);
    }
    return ExitSuccess;
}

} // namespace

const TCliCommand ShowCommand{"show", "Prints a saved puzzle as played, and its solution if asked.",
                              "tessarine-cli show [--grade] [--solution] FILE.kpz|FILE.tessarine|-",
                              Details, RunShow};
