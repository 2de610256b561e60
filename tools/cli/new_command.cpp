#include "platform/diagnostics.h"
#include "platform/escaped_text.h"
#include "tools/cli/commands.h"
#include "tools/cli/game_desktop.h"

#include <ostream>

namespace {

constexpr int ExitMade = 0;
constexpr int ExitNotSaved = 4;
// --difficulty expert, which only the levels by technique have.
constexpr int ExpertDifficulty = 3;

constexpr std::string_view Details =
    "Starts a new game as the game's New Game menu does and saves the puzzle as\n"
    "Save Puzzle does, to FILE.kpz exactly as given. The side counts the clue row\n"
    "and column. The difficulty sets how many black cells the layout receives:\n"
    "easy (the default; the settings file is not consulted), medium or hard.\n"
    "With --graded it chooses a level by technique instead, as the game's\n"
    "Levels by Technique do: easy never needs a guess, medium needs a harder step\n"
    "than easy ever takes and no guess, hard needs a guess (a short trial), and\n"
    "expert, only with --graded, needs several guesses or trial and error;\n"
    "tessarine-cli generate --help says more.\n"
    "--seed S seeds the generator's first try with S, and each further try with\n"
    "the next number, in place of the clock's tick count; one seed then gives one\n"
    "puzzle on every machine: a try ends at the work limits that tessarine-cli\n"
    "generate --help describes, and its 10 seconds are only a safety net.\n"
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
    bool graded = false;
    std::optional<uint32_t> seed;
    std::optional<std::string> savePath;
    std::string reason;
    for (size_t i = 0; i < arguments.size() && reason.empty(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--graded") {
            graded = true;
            continue;
        }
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
            difficulty = value == "easy"     ? 0
                         : value == "medium" ? 1
                         : value == "hard"   ? 2
                         : value == "expert" ? ExpertDifficulty
                                             : -1;
            valid = difficulty >= 0;
        } else if (option == "--seed") {
            uint32_t number = 0;
            valid = ReadNumber(value, 0, UINT32_MAX, number);
            seed = number;
        } else {
            savePath = value;
        }
        if (!valid) {
            reason = "invalid value \"" + value + "\" for " + option;
        }
    }
    if (reason.empty() && difficulty == ExpertDifficulty && !graded) {
        reason = "--difficulty expert needs --graded";
    } else if (reason.empty() && sizeIndex < 0) {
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
    // The choice holds for this run only; preferences.ini is not written.
    using Choice = CPuzzleGame::CGradedChoice;
    const Choice choice = !graded                          ? Choice::Off
                          : difficulty == ExpertDifficulty ? Choice::Expert
                                                           : Choice::AtDifficulty;
    game->m_preferences.SetNumber(CPuzzleGame::GradedLevelsKey, static_cast<int32_t>(choice));
    game->m_settings.m_difficulty = choice == Choice::Expert ? 2 : difficulty;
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
    "tessarine-cli new --size 6|7|9|12|14 [--difficulty easy|medium|hard|expert] [--graded] "
    "[--seed S] -o FILE.kpz",
    Details, RunNew};
