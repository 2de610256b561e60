/*
 * Implements the export command, which either prints a puzzle's address or draws the puzzle to a
 * page file. The arguments are read completely before anything is opened, since options may come
 * in any order and some exclude each other. The address path leaves early through ExportAddress
 * and creates no game here. The drawing path opens the input as a sheet or as a game, turns either
 * into the same printed form and passes its pages on to be written.
 */
#include "game/page_layout.h"
#include "game/printed_sheet.h"
#include "resources/resource_ids.h"
#include "tools/cli/commands.h"
#include "tools/cli/game_desktop.h"
#include "tools/cli/page_files.h"
#include "tools/cli/puzzle_input.h"
#include "tools/cli/sheet_input.h"

#include <ostream>

namespace {

// The exit statuses are repeated here as plain text, so a change to the constants in commands.h or
// to what RunExport returns has to be carried over by hand.
constexpr std::string_view Details =
    "Opens a puzzle file (.kpz) as the game's Open Puzzle does and draws it as the\n"
    "game's File > Export does: black on white, clue cells with their diagonal,\n"
    "the across sum above it and the down sum below, plain black cells filled,\n"
    "white cells empty, under a title line with the size. With --solution a second\n"
    "page shows the solution.\n"
    "\n"
    "OUT.pdf is a PDF of A4 pages; OUT.svg one SVG image of the same A4 pages, one\n"
    "below the other. The extension decides, in any case. OUT is replaced only\n"
    "once it is complete. Nothing is written to standard output. FILE.kpz \"-\":\n"
    "standard input. FILE may also be a sheet (FILE.tessarine, first line\n"
    "\"tessarine-puzzle\"), drawn with its origin in the title; --solution needs\n"
    "a sheet that holds one.\n"
    "\n"
    "With --address, in place of -o, one line on standard output: the puzzle's\n"
    "address, \"https://puzz.link/p?kakuro/COLS/ROWS/BODY\" (digits entered are not\n"
    "part of it). FILE may then also hold grid text or an address, read as\n"
    "--input-format F says (see tessarine-cli import --help); \"-\" reads standard\n"
    "input. A grid has an address when its top row and left column are black,\n"
    "the top row holding down sums only over white cells, the left column across\n"
    "sums only before white cells.\n"
    "\n"
    "Exit status:\n"
    "  0   written\n"
    "  1   --solution for a puzzle without one (saved while written in by hand,\n"
    "      or a sheet without its solution)\n"
    "  3   FILE.kpz cannot be opened or is not a valid puzzle file (the game's\n"
    "      message is on standard error); with --address also a FILE that cannot\n"
    "      be read, holds no grid or address, or holds a grid that has no address\n"
    "      (the reason is on standard error)\n"
    "  4   OUT could not be written\n"
    "  64  bad usage\n"
    "  69  this tessarine-cli was built without Qt, which draws the files\n";

int RunExport(std::span<const std::string> arguments, std::istream& in, std::ostream& out,
              std::ostream& err) {
    std::optional<std::string> input;
    std::optional<std::string> output;
    bool withSolution = false;
    bool address = false;
    TInputFormat format = TInputFormat::Detect;
    // Since format starts as Detect, its value alone can't show whether --input-format was given;
    // this flag keeps that apart for the check further down.
    bool formatNamed = false;
    std::string reason;
    if (!ReadCommandOptions(
            arguments, {"--solution", "--address"}, {"-o", "--input-format"},
            [&](std::string_view flag) {
                if (flag == "--address") {
                    address = true;
                } else {
                    // Just two flags are declared in the call above, so this branch means
                    // --solution; a third flag would need a test of its own.
                    withSolution = true;
                }
            },
            [&](std::string_view name, const std::string& value) {
                if (name == "--input-format") {
                    formatNamed = true;
                    return ReadInputFormat(value, format);
                }
                // The path is stored before its extension is tested. A false result makes the
                // reading fail, and RunExport then returns before a refused path is used.
                output = value;
                return IsPageFilePath(value);
            },
            reason, TakeOneOperand(input))) {
        return ReportBadUsage(ExportCommand, reason, err);
    }
    // Options of the drawing mode are refused rather than ignored. When both -o and --solution
    // accompany --address, the message names -o.
    if (address) {
        if (output || withSolution) {
            return ReportBadUsage(
                ExportCommand, output ? "--address takes no -o" : "--address takes no --solution",
                err);
        }
        if (!input) {
            return ReportBadUsage(ExportCommand, "FILE is required", err);
        }
        return ExportAddress(*input, format, in, out, err);
    }
    if (formatNamed) {
        return ReportBadUsage(ExportCommand, "--input-format needs --address", err);
    }
    if (!input || !output) {
        return ReportBadUsage(ExportCommand, input ? "-o is required" : "FILE.kpz is required",
                              err);
    }
    CCliGame cli("export", out, err);
    std::optional<TPuzzleSheet> sheet;
    // On success the optional tells the two kinds of input apart: a filled sheet holds the puzzle
    // itself, an empty one means that the puzzle is in cli's game.
    if (!OpenSavedPuzzle(cli, "export", *input, in, err, sheet)) {
        return ExitUnreadable;
    }
    platform::HeadlessDesktop& desktop = cli.Desktop();
    const TPrintedPuzzle puzzle =
        sheet ? PrintedPuzzle(*sheet, desktop) : PrintedPuzzle(cli.Game());
    // Tested before any page is made, so a puzzle without a solution ends with status 1 and OUT is
    // left as it was.
    if (withSolution && !puzzle.HasSolution()) {
        err << "tessarine-cli export: " << FileNameInMessages(*input) << " holds no solution\n";
        return ExitNoSolution;
    }
    return WritePagesOf(ExportCommand.name, *output,
                        PuzzlePages(puzzle, withSolution, desktop.LoadString(StringSolution)), err);
}

} // namespace

// The values follow the field order of TCliCommand. A const object at namespace scope is visible
// to other source files only because commands.h, included above, declares it extern.
const TCliCommand ExportCommand{
    "export", "Draws a saved puzzle, and its solution if asked, as PDF or SVG.",
    "tessarine-cli export [--solution] -o OUT.pdf|OUT.svg FILE.kpz|FILE.tessarine|- | "
    "--address "
    "[--input-format F] FILE|-",
    Details, RunExport};
