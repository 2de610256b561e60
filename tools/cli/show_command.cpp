#include "game/hint.h"
#include "tools/cli/commands.h"
#include "tools/cli/game_desktop.h"

#include <iostream>

namespace {

constexpr int ExitShown = 0;
constexpr int ExitRefused = 3;

constexpr std::string_view Details =
    "Opens a puzzle file (.kpz) as the game's Open Puzzle does and prints the grid\n"
    "as played in the grid format: \"DOWN\\ACROSS\" for clue cells, \"#\" for other\n"
    "black cells, the digits entered, \".\" for empty white cells. With --solution\n"
    "an empty line and the solution follow, one line per row: \"#\" for a black\n"
    "cell, the digit for a white one, single spaces. With --grade the line\n"
    "\"grade: ...\" that tessarine-cli grade prints for the puzzle follows the grid.\n"
    "A file the game refuses prints the game's message on standard error.\n"
    "\n"
    "Exit status:\n"
    "  0   shown\n"
    "  3   the file cannot be opened or is not a valid puzzle file\n"
    "  64  bad usage\n";

int RunShow(std::span<const std::string> arguments, std::istream&, std::ostream& out,
            std::ostream& err) {
    std::optional<std::string> input;
    bool withSolution = false;
    bool withGrade = false;
    bool badUsage = false;
    for (const std::string& argument : arguments) {
        if (argument == "--solution" && !withSolution) {
            withSolution = true;
        } else if (argument == "--grade" && !withGrade) {
            withGrade = true;
        } else if (!input && !argument.empty() && argument[0] != '-') {
            input = argument;
        } else {
            badUsage = true;
        }
    }
    if (!input || badUsage) {
        err << "usage: " << ShowCommand.usage << '\n';
        return ExitBadUsage;
    }
    platform::HeadlessDesktop desktop = MakeCliDesktop(out, err);
    const std::unique_ptr<CPuzzleGame> game = MakeCliGame(desktop);
    if (!OpenPuzzleFile(*game, desktop, ShowCommand.name, *input, err)) {
        return ExitRefused;
    }
    out << WriteGridText(PlayedGrid(*game));
    if (withGrade) {
        out << "grade: "
            << DescribeGrade(GradeSolution(game->m_width, game->m_height, game->m_solution))
            << '\n';
    }
    if (withSolution) {
        out << '\n' << SolutionText(*game);
    }
    return ExitShown;
}

} // namespace

const TCliCommand ShowCommand{"show", "Prints a saved puzzle as played, and its solution if asked.",
                              "tessarine-cli show FILE.kpz [--grade] [--solution]", Details,
                              RunShow};
