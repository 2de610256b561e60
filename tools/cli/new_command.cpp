/*
 * Runs the command that generates a puzzle and saves it. RunNew has ReadOptions fill a
 * TNewOptions, passes the level and any seed to the game, starts the new game and saves the
 * result. Level and seed must be set before the game starts, because generation depends on them.
 * The options are checked before the game object is built, so bad usage ends the command early.
 */
#include "game/puzzle_file.h"
#include "platform/diagnostics.h"
#include "tools/cli/commands.h"
#include "tools/cli/game_desktop.h"
#include "tools/cli/sheet_input.h"

#include <optional>
#include <ostream>

namespace {

// The sides the game makes puzzles of: the generator needs 5, a puzzle file
// holds at most 14.
constexpr uint32_t SmallestSide = 5;
constexpr uint32_t LargestSide = PuzzleFileLargestSide;
// --difficulty expert (--level 4), which only the levels by technique have.
constexpr int ExpertDifficulty = 3;

// The size range and the menu's sizes stand here as plain text, so a change to SmallestSide,
// LargestSide or the sizes in MenuSizeIndex has to be repeated here.
constexpr std::string_view Details =
    "Starts a new game as the game's New Game menu does and saves the puzzle as\n"
    "Save Puzzle does, to FILE.kpz exactly as given, or with -o - to standard\n"
    "output in place of the grid.\n"
    "\n"
    "Options:\n"
    "  --size N           cells a side, the clue row and column included: 5 to 14\n"
    "                     (the menu offers 6, 7, 9, 12 and 14); required. The\n"
    "                     puzzles made are square, as New Game makes them; a\n"
    "                     puzzle of another size or shape, up to 50 x 50, comes\n"
    "                     from tessarine-cli import or check\n"
    "  --level L          1 easy (the default; the settings file is not\n"
    "                     consulted), 2 medium, 3 hard: how many black cells the\n"
    "                     layout receives, as for generate; with --graded 1 to 4\n"
    "  --difficulty D     easy, medium or hard: the same as --level 1, 2 or 3;\n"
    "                     expert, the same as --level 4, only with --graded\n"
    "  --graded           the level chooses a level by technique instead, as the\n"
    "                     game's Levels by Technique do: easy never needs a guess,\n"
    "                     medium needs a harder step than easy ever takes and no\n"
    "                     guess, hard needs a guess (a short trial), and expert\n"
    "                     needs several guesses or trial and error;\n"
    "                     tessarine-cli generate --help says more\n"
    "  --seed S           seeds the generator's first try with S, and each further\n"
    "                     try with the next number, in place of the clock's tick\n"
    "                     count; one seed then gives one puzzle on every machine: a\n"
    "                     try ends at the work limits that tessarine-cli generate\n"
    "                     --help describes, and its 10 seconds are only a safety net\n"
    "  -o FILE.kpz        where the puzzle is saved; required. FILE.tessarine (any\n"
    "                     case) saves it as a sheet (docs/file-formats.md)\n"
    "\n"
    "Output: the puzzle in the grid format: \"DOWN\\ACROSS\" for clue cells (a sum\n"
    "left out when absent), \"#\" for other black cells, \".\" for white cells.\n"
    "\n"
    "Exit status:\n"
    "  0   made and saved\n"
    "  4   FILE.kpz could not be written (the reason is on standard error)\n"
    "  64  bad usage\n";

struct TNewOptions {
    // 0 means --size was not given; it cannot be mistaken for a size, as those start at
    // SmallestSide.
    uint32_t side = 0;
    // Counts from 0 (easy) to ExpertDifficulty, one less than the number --level takes.
    int difficulty = 0;
    bool graded = false;
    // Optional because 0 is itself a valid seed.
    std::optional<uint32_t> seed;
    std::optional<std::string> savePath;
    std::string expertOption; // the option that asked for expert
};

// The result rests on reason being empty at the end, so the caller must pass it in empty.
bool ReadOptions(std::span<const std::string> arguments, TNewOptions& options,
                 std::string& reason) {
    const auto takeValue = [&](std::string_view name, const std::string& value) {
        if (name == "--size") {
            return ReadNumber(value, SmallestSide, LargestSide, options.side);
        }
        if (name == "--level") {
            uint32_t level = 0;
            const bool valid = ReadNumber(value, 1, 4, level);
            options.difficulty = static_cast<int>(level) - 1;
            // Set for every level, but read only when the difficulty ends up as expert. --level
            // and --difficulty write the same two fields, so the one taken later replaces the
            // other.
            options.expertOption = "--level 4";
            return valid;
        }
        if (name == "--difficulty") {
            options.difficulty = value == "easy"     ? 0
                                 : value == "medium" ? 1
                                 : value == "hard"   ? 2
                                 : value == "expert" ? ExpertDifficulty
                                                     : -1;
            options.expertOption = "--difficulty expert";
            return options.difficulty >= 0;
        }
        if (name == "--seed") {
            // The optional must hold a value before ReadNumber can write through the reference to
            // it.
            options.seed = 0;
            return ReadNumber(value, 0, UINT32_MAX, *options.seed);
        }
        // The other names have returned by now. A new option added to the list below needs its own
        // branch above, or its value would be taken as the save path.
        options.savePath = value; // -o
        return !value.empty();
    };
    if (!ReadCommandOptions(
            arguments, {"--graded"}, {"--size", "--level", "--difficulty", "--seed", "-o"},
            [&](std::string_view) { options.graded = true; }, takeValue, reason)) {
        return false;
    }
    // Checked only after all options are read, since --graded may follow --level 4 or --difficulty
    // expert. Of several problems only the first in this chain is reported.
    if (options.difficulty == ExpertDifficulty && !options.graded) {
        reason = options.expertOption + " needs --graded";
    } else if (options.side == 0) {
        reason = "--size is required";
    } else if (!options.savePath) {
        reason = "-o is required";
    }
    return reason.empty();
}

// The index of the New Game menu's size, or -1 for a side the menu does not offer.
int MenuSizeIndex(uint32_t side) {
    // The position is what OnNewGame receives, so the order has to stay that of the menu: side 9
    // gives 2, side 8 gives -1. The loop's bound of 5 must follow the length of this array.
    static constexpr uint32_t Sides[] = {6, 7, 9, 12, 14};
    for (int k = 0; k < 5; ++k) {
        if (Sides[k] == side) {
            return k;
        }
    }
    return -1;
}

int RunNew(std::span<const std::string> arguments, std::istream&, std::ostream& out,
           std::ostream& err) {
    TNewOptions options;
    std::string reason;
    if (!ReadOptions(arguments, options, reason)) {
        return ReportBadUsage(NewCommand, reason, err);
    }

    CCliGame cli("new", out, err);
    CPuzzleGame& game = cli.Game();
    // The choice holds for this run only; preferences.ini is not written.
    using Choice = CPuzzleGame::CGradedChoice;
    const Choice choice = !options.graded                          ? Choice::Off
                          : options.difficulty == ExpertDifficulty ? Choice::Expert
                                                                   : Choice::AtDifficulty;
    // Expert is carried by the choice, not by the number: --graded --level 4 passes 2 with
    // Choice::Expert, --graded --level 3 passes 2 with Choice::AtDifficulty. Without --graded the
    // difficulty is at most 2, as ReadOptions refuses expert then.
    game.UseLevelsForThisRun(choice == Choice::Expert ? 2 : options.difficulty, choice);
    if (options.seed) {
        // The lambda keeps its own counter: seed 7 yields 7, 8, 9 and so on, and after the largest
        // 32-bit number it goes on from 0.
        game.SetSeedSource([next = *options.seed]() mutable { return next++; });
    }
    {
        // The generator's diagnostics say nothing a user of new needs; its
        // dumps would mix with the output.
        std::ostream discard(nullptr);
        // Declared after discard, so it is destroyed first and never refers to a dead stream. Both
        // end with this block, before anything is saved or printed.
        const platform::DiagnosticsRedirect diagnostics(discard, discard);
        const int side = static_cast<int>(options.side);
        const int menuIndex = MenuSizeIndex(options.side);
        // Sizes on the menu take the menu's own path; the others, 8 for example, start a square
        // game directly.
        if (menuIndex >= 0) {
            game.OnNewGame(menuIndex);
        } else {
            game.StartNewGame(side, side);
        }
    }
    const bool saved =
        IsSheetPath(*options.savePath)
            ? WriteSheetFile("new", game.PuzzleSheetOfBoard(), *options.savePath, out, err)
            : cli.Save(*options.savePath, out);
    // Returns before the grid is printed, so a grid for a file appears only once the puzzle is
    // saved.
    if (!saved) {
        return ExitNotWritten;
    }
    // With -o - the saved puzzle already occupies standard output, and a grid after it would mix
    // two formats.
    if (*options.savePath != "-") {
        out << WriteGridText(PlayedGrid(game));
    }
    return ExitSuccess;
}

} // namespace

const TCliCommand NewCommand{
    "new", "Generates a new puzzle as the game's New Game does and saves it.",
    "tessarine-cli new --size N [--level 1|2|3|4 | --difficulty easy|medium|hard|expert] "
    "[--graded] [--seed S] -o FILE.kpz|FILE.tessarine|-",
    Details, RunNew};
