#include "game/page_layout.h"
#include "resources/resource_ids.h"
#include "tools/cli/commands.h"
#include "tools/cli/game_desktop.h"
#include "tools/cli/page_files.h"

#include <ostream>

namespace {

constexpr int ExitRefused = 3;
constexpr int ExitNoSolution = 5;

constexpr std::string_view Details =
    "Opens a puzzle file (.kpz) as the game's Open Puzzle does and draws it as the\n"
    "game's File > Export does: black on white, clue cells with their diagonal,\n"
    "the across sum above it and the down sum below, plain black cells filled,\n"
    "white cells empty, under a title line with the size. With --solution a second\n"
    "page shows the solution.\n"
    "\n"
    "OUT.pdf is a PDF of A4 pages; OUT.svg one SVG image of the same A4 pages, one\n"
    "below the other. The extension decides, in any case. OUT is replaced only\n"
    "once it is complete. Nothing is written to standard output.\n"
    "\n"
    "Exit status:\n"
    "  0   written\n"
    "  3   FILE.kpz cannot be opened or is not a valid puzzle file (the game's\n"
    "      message is on standard error)\n"
    "  4   OUT could not be written\n"
    "  5   --solution for a puzzle without one (saved while written in by hand)\n"
    "  64  bad usage\n"
    "  69  this tessarine-cli was built without Qt, which draws the files\n";

int RunExport(std::span<const std::string> arguments, std::istream&, std::ostream& out,
              std::ostream& err) {
    std::optional<std::string> input;
    std::optional<std::string> output;
    bool withSolution = false;
    bool badUsage = false;
    for (size_t i = 0; i < arguments.size() && !badUsage; ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--solution" && !withSolution) {
            withSolution = true;
        } else if (argument == "-o" && !output && i + 1 < arguments.size()) {
            output = arguments[++i];
        } else if (!input && !argument.empty() && argument[0] != '-') {
            input = argument;
        } else {
            badUsage = true;
        }
    }
    if (!input || !output || !IsPageFilePath(*output) || badUsage) {
        err << "usage: " << ExportCommand.usage << '\n';
        return ExitBadUsage;
    }
    platform::HeadlessDesktop desktop = MakeCliDesktop(out, err);
    const std::unique_ptr<CPuzzleGame> game = MakeCliGame(desktop);
    if (!OpenPuzzleFile(*game, desktop, ExportCommand.name, *input, err)) {
        return ExitRefused;
    }
    const TPrintedPuzzle puzzle = PrintedPuzzle(*game);
    if (withSolution && !puzzle.HasSolution()) {
        err << "tessarine-cli export: " << *input << " holds no solution\n";
        return ExitNoSolution;
    }
    return WritePagesOf(ExportCommand.name, *output,
                        PuzzlePages(puzzle, withSolution, desktop.LoadString(StringSolution)), err);
}

} // namespace

const TCliCommand ExportCommand{
    "export", "Draws a saved puzzle, and its solution if asked, as PDF or SVG.",
    "tessarine-cli export FILE.kpz -o OUT.pdf|OUT.svg [--solution]", Details, RunExport};
