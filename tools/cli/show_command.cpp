#include "game/hint.h"
#include "tools/cli/commands.h"
#include "tools/cli/game_desktop.h"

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
    "Exit status:\n"
    "  0   shown\n"
    "  3   the file cannot be opened or is not a valid puzzle file\n"
    "  64  bad usage\n";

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
    if (!cli.Open(*input, in)) {
        return ExitUnreadable;
    }
    const CPuzzleGame* game = &cli.Game();
    out << WriteGridText(PlayedGrid(*game));
    if (withGrade) {
        out << "grade: "
            << DescribeGrade(GradeSolution(game->Width(), game->Height(), game->Solution()))
            << '\n';
    }
    if (withSolution) {
        out << '\n' << SolutionText(*game);
    }
    return ExitSuccess;
}

} // namespace

const TCliCommand ShowCommand{"show", "Prints a saved puzzle as played, and its solution if asked.",
                              "tessarine-cli show [--grade] [--solution] FILE.kpz|-", Details,
                              RunShow};
