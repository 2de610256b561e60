#include "platform/diagnostics.h"
#include "platform/escaped_text.h"
#include "tools/cli/commands.h"
#include "tools/cli/game_desktop.h"

#include <ostream>

namespace {

constexpr int ExitMade = 0;
constexpr int ExitNotSaved = 4;

constexpr std::string_view Details =
    "Starts a new game as the game's New Game menu does and saves the puzzle as\n"
    "Save Puzzle does, to FILE.kpz exactly as given. The side counts the clue row\n"
    "and column. The difficulty sets how many black cells the layout receives:\n"
    "easy (the default; the settings file is not consulted), medium or hard.\n"
    "--seed S seeds the generator's first try with S, and each further try with\n"
    "the next number, in place of the clock's tick count; one seed then gives one\n"
    "puzzle, unless a try runs out of its 10 seconds on a slower machine.\n"
    "\n"
    "Output: the puzzle in the grid format: \"DOWN\\ACROSS\" for clue cells (a sum\n"
    "left out when absent), \"#\" for other black cells, \".\" for white cells.\n"
    "The generator's diagnostic lines go to standard error.\n"
    "\n"
    "Exit status:\n"
    "  0   made and saved\n"
    "  4   FILE.kpz could not be written (standard error has the game's message,\n"
    "      and the file and the reason)\n"
    "  64  bad usage\n";

int RunNew(std::span<const std::string> arguments, std::istream&, std::ostream& out,
           std::ostream& err) {
    int sizeIndex = -1;
    int difficulty = 0;
    std::optional<uint32_t> seed;
    std::optional<std::string> savePath;
    std::string reason;
    for (size_t i = 0; i < arguments.size() && reason.empty(); ++i) {
        const std::string& option = arguments[i];
        if (option != "--size" && option != "--difficulty" && option != "--seed" &&
            option != "-o") {
            reason = "unknown argument " + option;
            break;
        }
        if (i + 1 >= arguments.size()) {
            reason = option + " needs a value";
            break;
        }
        const std::string& value = arguments[++i];
        bool valid = true;
        if (option == "--size") {
            static constexpr std::string_view Sides[] = {"6", "7", "9", "12", "14"};
            sizeIndex = -1;
            for (int k = 0; k < 5; ++k) {
                sizeIndex = value == Sides[k] ? k : sizeIndex;
            }
            valid = sizeIndex >= 0;
        } else if (option == "--difficulty") {
            difficulty = value == "easy" ? 0 : value == "medium" ? 1 : value == "hard" ? 2 : -1;
            valid = difficulty >= 0;
        } else if (option == "--seed") {
            uint32_t number = 0;
            valid = ReadNumber(value, 0, UINT32_MAX, number);
            seed = number;
        } else {
            savePath = value;
        }
        if (!valid) {
            reason = std::string("invalid value \"").append(value).append("\" for ").append(option);
        }
    }
    if (reason.empty() && sizeIndex < 0) {
        reason = "--size is required";
    } else if (reason.empty() && !savePath) {
        reason = "-o is required";
    }
    if (!reason.empty()) {
        err << "tessarine-cli new: " << platform::EscapedText(reason)
            << "\nusage: " << NewCommand.usage << '\n';
        return ExitBadUsage;
    }

    platform::HeadlessDesktop desktop = MakeCliDesktop(out, err);
    const std::unique_ptr<CPuzzleGame> game = MakeCliGame(desktop);
    game->m_settings.m_difficulty = difficulty;
    if (seed) {
        game->m_seedSource = [next = *seed]() mutable { return next++; };
    }
    {
        // The generator's dumps go to the error stream too, so that the output
        // holds the puzzle alone.
        const platform::DiagnosticsRedirect diagnostics(platform::DiagnosticsErr(), err);
        game->OnNewGame(sizeIndex);
    }
    desktop.savePath = savePath;
    if (!game->SavePuzzle()) {
        return ExitNotSaved;
    }
    out << WriteGridText(PlayedGrid(*game));
    return ExitMade;
}

} // namespace

const TCliCommand NewCommand{
    "new", "Generates a new puzzle as the game's New Game does and saves it.",
    "tessarine-cli new --size 6|7|9|12|14 [--difficulty easy|medium|hard] [--seed S] -o FILE.kpz",
    Details, RunNew};
