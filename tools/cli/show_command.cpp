#include "game/hint.h"
#include "game/printed_puzzle.h"
#include "tools/cli/commands.h"
#include "tools/cli/game_desktop.h"
#include "tools/cli/json_output.h"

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
    "--format json, in place of the default text: one line, a JSON object (RFC\n"
    "8259, UTF-8) with the fields \"command\" (\"show\"), \"file\" (FILE as given,\n"
    "\"-\" for standard input), \"width\" and \"height\" (the columns and rows, the\n"
    "clue column and row included), \"clues\" (every clue cell in index order:\n"
    "{\"row\", \"column\", \"down\", \"across\"}, from 0, each sum only where the cell\n"
    "has it) and \"grid\" (as played, one string per row, a character per cell:\n"
    "\"#\" black, \".\" empty white, the digit entered); with --solution\n"
    "\"solution\" (rows as in \"grid\" with the solution's digits) and with --grade\n"
    "\"grade\" (as tessarine-cli grade --help describes it), both only when the\n"
    "file holds a solution (one saved while it was written in by hand holds\n"
    "none). docs/file-formats.md and docs/schema/tessarine-output.schema.json\n"
    "describe the fields; the messages and exit statuses stay as they are.\n"
    "\n"
    "Exit status:\n"
    "  0   shown\n"
    "  3   the file cannot be opened or is not a valid puzzle file\n"
    "  64  bad usage\n";

void WriteShowObject(const std::string& file, const CPuzzleGame& game, bool withSolution,
                     bool withGrade, std::ostream& out) {
    const TPrintedPuzzle puzzle = PrintedPuzzle(game);
    const bool solved = puzzle.HasSolution();
    CJsonWriter json;
    json.BeginObject();
    json.Key("command").String("show");
    json.Key("file").String(file);
    WritePuzzleFields(json, PlayedGrid(game));
    if (withSolution && solved) {
        WriteRowsField(json, "solution", GridOfPrinted(puzzle, true));
    }
    if (withGrade && solved) {
        WriteGradeField(json, GradeSolution(game.m_width, game.m_height, game.m_solution));
    }
    WriteJsonLine(out, json.EndObject());
}

int RunShow(std::span<const std::string> arguments, std::istream& in, std::ostream& out,
            std::ostream& err) {
    std::optional<std::string> input;
    bool withSolution = false;
    bool withGrade = false;
    bool json = false;
    std::string reason;
    if (!ReadCommandOptions(
            arguments, {"--solution", "--grade"}, {"--format"},
            [&](std::string_view flag) { (flag == "--grade" ? withGrade : withSolution) = true; },
            [&](std::string_view, const std::string& value) { return ReadTextOrJson(value, json); },
            reason,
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
    if (json) {
        WriteShowObject(*input, *game, withSolution, withGrade, out);
        return ExitSuccess;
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
    return ExitSuccess;
}

} // namespace

const TCliCommand ShowCommand{
    "show", "Prints a saved puzzle as played, and its solution if asked.",
    "tessarine-cli show [--grade] [--solution] [--format text|json] FILE.kpz|-", Details, RunShow};
