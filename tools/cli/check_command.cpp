/*
 * Plays a typed puzzle into the real game and reports what the game's own check makes of it.
 * RunCheck reads the options and the text, refuses grids that the game or the output file cannot
 * hold, and enters the black cells with their sums one by one before starting the check.
 * Afterwards it reads the verdict from the state of the game, prints the solution as text or JSON,
 * and saves the puzzle if asked. The saving and the JSON both rely on the game holding a puzzle
 * that passed.
 */
#include "game/printed_puzzle.h"
#include "game/puzzle_file.h"
#include "platform/escaped_text.h"
#include "tools/cli/commands.h"
#include "tools/cli/game_desktop.h"
#include "tools/cli/json_output.h"
#include "tools/cli/puzzle_input.h"
#include "tools/cli/sheet_input.h"
#include "tools/cli/timeout.h"

#include <iostream>

namespace {

constexpr std::string_view Details =
    "Enters a puzzle typed in the grid format as a player writes one in by hand\n"
    "(Enter by Hand, then a tap with the pen X and the cross sums on every black\n"
    "cell), then runs Check & Play on it.\n"
    "\n"
    "Grid format: one line per row, cells separated by blanks: \"#\" a black cell,\n"
    "\".\" a white cell, \"DOWN\\ACROSS\" a clue cell with either sum left out when\n"
    "absent (\"17\\\", \"\\4\", \"17\\4\"); digits in white cells are ignored. The grid\n"
    "may be any rectangle of 2 to 50 columns and 2 to 50 rows, clue row and column\n"
    "included. A text longer than 1 MiB (1048576 bytes) is refused; so is a FILE\n"
    "that is not a regular file (a folder, a FIFO, a device). FILE may also hold a\n"
    "puzzle address or grid text as published sets write it: --input-format F, as\n"
    "tessarine-cli import --help describes it (default auto), or a sheet (a\n"
    ".tessarine file, first line \"tessarine-puzzle\"), read by its clues.\n"
    "\n"
    "Output: when the puzzle passed, the solution installed (the first one found),\n"
    "one line per row: \"#\" for a black cell, the digit for a white one, single\n"
    "spaces. When it has more than one solution, a line on standard error says so,\n"
    "\"tessarine-cli check: FILE: the puzzle has more than one solution\", and\n"
    "after the solution a line names two cells that differ between two of them:\n"
    "\"differing cells: row R column C, row R column C\", counted from 0 with the\n"
    "clue row and column included. A puzzle without a solution gives the line\n"
    "\"tessarine-cli check: FILE: the puzzle has no solution\" on standard error.\n"
    "FILE \"-\": standard input.\n"
    "-o FILE.kpz saves the installed puzzle as the game's Save Puzzle does; the path\n"
    "is used as given, and \"-o -\" writes the puzzle file to standard output in\n"
    "place of the solution. A .kpz file holds square grids of 2 to 14 cells a side:\n"
    "-o FILE.kpz (any case) of another grid is refused before the check, status 3;\n"
    "-o FILE.tessarine (any case) writes a sheet (docs/file-formats.md) of any grid;\n"
    "any other name, and \"-\", gets a .kpz file where one holds the grid and a\n"
    "sheet where none does, as Save Puzzle writes them.\n"
    "--timeout SECONDS gives up once SECONDS (a decimal number above 0, \"0.5\",\n"
    "\"10\") have passed without an answer, as the game's Cancel does: \"tessarine-cli\n"
    "check: FILE: no answer within SECONDS seconds\" on standard error, status 6.\n"
    "--format json, in place of the default text: when the puzzle passed, one line,\n"
    "a JSON object (RFC 8259, UTF-8) with the fields \"command\" (\"check\"),\n"
    "\"file\" (FILE as given, \"-\" for standard input), \"width\" and \"height\" (the\n"
    "columns and rows, the clue column and row included), \"clues\" (every clue\n"
    "cell in index order: {\"row\", \"column\", \"down\", \"across\"}, from 0, each sum\n"
    "only where the cell has it), \"grid\" (the puzzle, one string per row, a\n"
    "character per cell: \"#\" black, \".\" white), \"solution_count\" (1, or 2 for\n"
    "more than one), \"solution\" (rows as in \"grid\" with the digits) and, with\n"
    "more than one, \"differing_cells\" ([{\"row\", \"column\"}, ...]). It does not go\n"
    "with \"-o -\". docs/file-formats.md and docs/schema/tessarine-output.schema.json\n"
    "describe the fields; the messages and exit statuses stay as they are.\n"
    "\n"
    "Exit status:\n"
    "  0   the puzzle passed (and was saved, with -o)\n"
    "  1   the puzzle is not solvable or not well formed\n"
    "  2   the puzzle passed but has more than one solution (and was saved, with -o)\n"
    "  3   the file cannot be read, is not a grid, or is a grid the game cannot hold\n"
    "      (or that FILE.kpz cannot hold)\n"
    "  4   the puzzle passed but FILE.kpz could not be written\n"
    "  6   no answer within the --timeout\n"
    "  64  bad usage\n";

// What check says of a puzzle that passed, as JSON.
CJsonWriter CheckObject(const std::string& file, const CPuzzleGame& game) {
    // Both grids below come from this one printed form, so the puzzle and its solution agree in
    // shape. The flag of GridOfPrinted decides whether the digits are included.
    const TPrintedPuzzle puzzle = PrintedPuzzle(game);
    CJsonWriter json;
    json.BeginObject();
    json.Key("command").String("check");
    json.Key("file").String(file);
    WritePuzzleFields(json, GridOfPrinted(puzzle, false));
    // The game does not give a number of solutions, only cells in which two of them differ. No
    // such cells means 1, and any at all means 2, which stands for "more than one".
    json.Key("solution_count").Number(game.DifferingCells().empty() ? 1 : 2);
    WriteRowsField(json, "solution", GridOfPrinted(puzzle, true));
    if (!game.DifferingCells().empty()) {
        json.Key("differing_cells").BeginArray();
        for (const CGridCell& cell : game.DifferingCells()) {
            // A cell's y is its row and its x its column, both counted from 0.
            json.BeginObject().Key("row").Number(cell.y).Key("column").Number(cell.x).EndObject();
        }
        json.EndArray();
    }
    json.EndObject();
    return json;
}

// The steps run from cheap to costly: usage, reading, size and file type are settled before the
// search begins. Returns the exit status, and each early return has had its message written.
int RunCheck(std::span<const std::string> arguments, std::istream& in, std::ostream& out,
             std::ostream& err) {
    std::optional<std::string> input;
    std::optional<std::string> savePath;
    double timeout = 0;
    std::string timeoutText;
    TInputFormat format = TInputFormat::Detect;
    bool json = false;
    std::string reason;
    // There are no flags without a value, hence the empty callback.
    if (!ReadCommandOptions(
            arguments, {}, {"-o", "--timeout", "--input-format", "--format"},
            [](std::string_view) {},
            [&](std::string_view name, const std::string& value) {
                if (name == "--timeout") {
                    timeoutText = value;
                    return ReadTimeoutSeconds(value, timeout);
                }
                if (name == "--input-format") {
                    return ReadInputFormat(value, format);
                }
                if (name == "--format") {
                    return ReadTextOrJson(value, json);
                }
                // What remains is -o. An empty path is refused as an invalid value; "-" is
                // accepted and means standard output.
                savePath = value;
                return !value.empty();
            },
            reason,
            [&](const std::string& operand) {
                // Accepts exactly one operand. A second one overwrites the first but returns
                // false, which makes the whole reading fail, so the overwritten name is not used.
                const bool first = !input;
                input = operand;
                return first;
            })) {
        return ReportBadUsage(CheckCommand, reason, err);
    }
    if (!input) {
        return ReportBadUsage(CheckCommand, "FILE is required", err);
    }
    // Both would go to standard output, and a reader could not tell the JSON line from the puzzle
    // file.
    if (json && savePath == "-") {
        return ReportBadUsage(CheckCommand, "--format json does not go with -o -", err);
    }

    std::string text;
    if (!ReadInputText("check", *input, in, err, text)) {
        return ExitUnreadable;
    }
    TPuzzleInput read;
    std::string error;
    // The false marks a difference from the book command, which passes true and then looks for
    // board text; here only read.grid is used.
    if (!ReadPuzzleInput(text, format, false, read, error)) {
        err << "tessarine-cli check: " << FileNameInMessages(*input) << ": "
            << platform::EscapedText(error) << '\n';
        return ExitUnreadable;
    }
    const TGridText& grid = read.grid;
    // The sides are unsigned, so the game's limits are converted before comparing. The test also
    // comes before the sides are cast to int for the game.
    const auto held = [](uint32_t side) {
        return side >= static_cast<uint32_t>(MinGameSide) &&
               side <= static_cast<uint32_t>(MaxGameSide);
    };
    if (!held(grid.rows) || !held(grid.columns)) {
        err << "tessarine-cli check: " << FileNameInMessages(*input) << ": the game holds grids of "
            << MinGameSide << " to " << MaxGameSide << " cells a side; this one has " << grid.rows
            << " rows and " << grid.columns << " columns\n";
        return ExitUnreadable;
    }
    const bool sheetAsked = savePath && IsSheetPath(*savePath);
    // Tested before the check, so that a long search is not spent on a puzzle the named file
    // cannot hold. Only an explicit .kpz name is refused; for other names and "-" the form is
    // chosen when saving.
    if (savePath && IsKpzPath(*savePath) &&
        !FitsPuzzleFile(static_cast<int>(grid.columns), static_cast<int>(grid.rows))) {
        err << "tessarine-cli check: " << FileNameInMessages(*input)
            << ": a .kpz file holds square grids of 2 to " << PuzzleFileLargestSide
            << " cells a side; this one has " << grid.rows << " rows and " << grid.columns
            << " columns: write it to a .tessarine file\n";
        return ExitUnreadable;
    }

    CCliGame cli("check", out, err);
    cli.SetPuzzleName(*input);
    CPuzzleGame* const game = &cli.Game();
    // The game takes the width first, so columns are passed before rows, as with x and y below.
    game->OnEnterByHand(static_cast<int>(grid.columns), static_cast<int>(grid.rows));
    game->SetPen(PenBlack);
    // Only black cells are entered; white ones stay as the game set them up, and digits typed in
    // them are ignored.
    for (uint32_t y = 0; y < grid.rows; ++y) {
        for (uint32_t x = 0; x < grid.columns; ++x) {
            // The cells lie row after row: in a grid of 5 columns, row 1 and column 2 is at 1 * 5
            // + 2 = 7. The index is widened before multiplying.
            const TGridCell& cell = grid.cells[static_cast<size_t>(y) * grid.columns + x];
            if (cell.black) {
                // The across sum goes first here, although the grid format writes the down sum
                // first: a cell typed as "17\4" is entered with 4 and then 17.
                game->OnCrossSumEntered(static_cast<int>(x), static_cast<int>(y), cell.acrossSum,
                                        cell.downSum);
            }
        }
    }
    const TTimeoutStop deadline(timeout);
    // The desktop gets only a pointer to the stop, and deadline is destroyed before cli because it
    // was made later. The pointer is therefore cleared as soon as the check returns, before it
    // could outlive its target.
    cli.Desktop().asideStop = &deadline.Stop();
    game->OnCheckAndPlay();
    cli.Desktop().asideStop = nullptr;
    // Asked before the test for hand entry, so that a check cut short is reported as having no
    // answer and not as a puzzle without a solution.
    if (game->CheckStopped()) {
        err << "tessarine-cli check: " << FileNameInMessages(*input) << ": no answer within "
            << timeoutText << " seconds\n";
        return ExitTimedOut;
    }
    // A puzzle that passed is installed and ends the entry by hand. Still being in that mode means
    // the check failed.
    if (game->HandEntry()) {
        return ExitNoSolution;
    }
    const bool fileToOutput = savePath && *savePath == "-";
    // The result is printed before the puzzle is saved, so it is still there when the saving
    // fails. With "-o -" the text is left out, since standard output then carries the puzzle file
    // alone.
    if (json) {
        WriteJsonLine(out, CheckObject(*input, *game));
    } else if (!fileToOutput) {
        out << SolutionText(*game);
    }
    // An extra line for plain text only; the JSON has these cells in a field of its own.
    if (!game->DifferingCells().empty() && !fileToOutput && !json) {
        out << "differing cells: ";
        for (size_t k = 0; k < game->DifferingCells().size(); ++k) {
            const CGridCell& cell = game->DifferingCells()[k];
            // The separator goes before every cell but the first, giving "row 1 column 2, row 1
            // column 3" without a trailing comma.
            out << (k > 0 ? ", " : "") << "row " << cell.y << " column " << cell.x;
        }
        out << '\n';
    }
    // A sheet is written directly from the board, while every other name goes through the game's
    // own saving.
    if (sheetAsked) {
        if (!WriteSheetFile("check", game->PuzzleSheetOfBoard(), *savePath, out, err)) {
            return ExitNotWritten;
        }
    } else if (savePath && !cli.Save(*savePath, out)) {
        return ExitNotWritten;
    }
    // Reached only when any saving asked for has succeeded, so a failed write outranks the status
    // for several solutions.
    return game->DifferingCells().empty() ? ExitSuccess : ExitSeveralSolutions;
}

} // namespace

const TCliCommand CheckCommand{
    "check", "Checks a puzzle typed in the grid format as the game's Check & Play does.",
    "tessarine-cli check [-o FILE.kpz|FILE.tessarine|-] [--format text|json] [--input-format F] "
    "[--timeout SECONDS] FILE|-",
    Details, RunCheck};
