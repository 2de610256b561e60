/*
 * Shows a saved puzzle as text or as one JSON object. RunShow reads the options and lets
 * OpenSavedPuzzle sort the input, then follows one of two parallel paths: ShowSheet for a sheet,
 * or WriteShowObject and the text output at its own end for a game. Text gives the grid, the grade
 * and then the solution, while JSON puts the solution before the grade. A change to the output of
 * one path usually needs its counterpart in the other.
 */
#include "engine/board_text.h"
#include "engine/combinations.h"
#include "engine/logical_solver.h"
#include "game/hint.h"
#include "game/printed_puzzle.h"
#include "tools/cli/commands.h"
#include "tools/cli/game_desktop.h"
#include "tools/cli/json_output.h"
#include "tools/cli/sheet_input.h"

#include <iostream>

namespace {

// The layouts, field names and exit statuses promised here are produced by the functions below, so
// a change to either has to be carried over to the other.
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

void WriteShowObject(const std::string& file, const CPuzzleGame& game, bool withSolution,
                     bool withGrade, std::ostream& out) {
    const TPrintedPuzzle puzzle = PrintedPuzzle(game);
    // A game without a solution is no error in JSON: the solution and the grade are left out, and
    // the object still holds the puzzle fields.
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
        WriteGradeField(json, GradeSolution(game.Width(), game.Height(), game.Solution()));
    }
    WriteJsonLine(out, json.EndObject());
}

// The sheet's grid with its solution's digits in the white cells.
TGridText SheetSolutionGrid(const TPuzzleSheet& sheet) {
    TGridText solved = sheet.grid;
    // The second bound covers a solution that is empty or shorter than the grid; cells past its
    // end keep the digits of the grid.
    for (size_t cell = 0; cell < solved.cells.size() && cell < sheet.solution.size(); ++cell) {
        if (!solved.cells[cell].black) {
            solved.cells[cell].digit = sheet.solution[cell];
        }
    }
    return solved;
}

// The grade of the sheet's clues; false when they do not make a board, which
// the reader has then named.
bool GradeSheet(const TPuzzleSheet& sheet, TGrade& grade) {
    // The player's digits are removed from a copy, so a sheet gets the same grade however far it
    // has been filled in.
    TGridText clues = sheet.grid;
    for (TGridCell& cell : clues.cells) {
        cell.digit = 0;
    }
    // The tables are built before the board is parsed and graded, the order that AddUniqueSolution
    // and RunSolve keep too.
    BuildCombinationTables();
    TBoard board;
    // Diagnostics are not redirected here, unlike in AddUniqueSolution, so the reason for a
    // refusal is not swallowed.
    if (!ParseBoardText(BoardTextOf(clues), board)) {
        return false;
    }
    grade = GradePuzzle(board);
    return true;
}

int ShowSheet(const TPuzzleSheet& sheet, const std::string& name, bool withGrade, bool withSolution,
              bool json, std::ostream& out, std::ostream& err) {
    // Tested first, so a sheet that has no solution and whose clues also make no board ends with
    // status 1 rather than 3 when both options are given.
    if (withSolution && sheet.solution.empty()) {
        err << "tessarine-cli show: " << FileNameInMessages(name) << " holds no solution\n";
        return ExitNoSolution;
    }
    TGrade grade;
    // Graded before the first write to out, so a sheet that cannot be graded leaves no
    // half-written output, and both formats use the one result.
    if (withGrade && !GradeSheet(sheet, grade)) {
        return ExitUnreadable;
    }
    if (json) {
        CJsonWriter object;
        object.BeginObject();
        object.Key("command").String("show");
        object.Key("file").String(name);
        WritePuzzleFields(object, sheet.grid);
        // The early return above has already dealt with an empty solution, so the option alone
        // decides here.
        if (withSolution) {
            WriteRowsField(object, "solution", SheetSolutionGrid(sheet));
        }
        if (withGrade) {
            WriteGradeField(object, grade);
        }
        WriteJsonLine(out, object.EndObject());
        return ExitSuccess;
    }
    out << WriteGridText(sheet.grid);
    if (withGrade) {
        out << "grade: " << DescribeGrade(grade) << '\n';
    }
    if (withSolution) {
        out << '\n' << SheetSolutionText(sheet);
    }
    return ExitSuccess;
}

int RunShow(std::span<const std::string> arguments, std::istream& in, std::ostream& out,
            std::ostream& err) {
    // An optional tells a missing operand from an empty one: an argument "" counts as given and is
    // left for the opening step to deal with.
    std::optional<std::string> input;
    bool withSolution = false;
    bool withGrade = false;
    bool json = false;
    std::string reason;
    // The flag callback takes whatever is not --grade for --solution, which holds because the list
    // admits just these two. A third flag would need a case of its own there.
    if (!ReadCommandOptions(
            arguments, {"--solution", "--grade"}, {"--format"},
            [&](std::string_view flag) { (flag == "--grade" ? withGrade : withSolution) = true; },
            [&](std::string_view, const std::string& value) { return ReadTextOrJson(value, json); },
            reason,
            [&](const std::string& operand) {
                // Must be read before input is assigned. With "a.kpz b.kpz" the first operand
                // returns true and the second false, which ends the command as bad usage.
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
    // The optional stays empty when the content went to the game, and that is what selects the
    // path below.
    if (!OpenSavedPuzzle(cli, "show", *input, in, err, sheet)) {
        return ExitUnreadable;
    }
    if (sheet) {
        return ShowSheet(*sheet, *input, withGrade, withSolution, json, out, err);
    }
    // Reached when the puzzle was opened into the game, which cli keeps available to the end of
    // this function.
    const CPuzzleGame* game = &cli.Game();
    if (json) {
        WriteShowObject(*input, *game, withSolution, withGrade, out);
        return ExitSuccess;
    }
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

// RunShow names this object before it is defined here, so the declaration comes from a header.
// That declaration also gives it external linkage, which a const object at namespace scope would
// not have by itself.
const TCliCommand ShowCommand{"show", "Prints a saved puzzle as played, and its solution if asked.",
                              "tessarine-cli show [--grade] [--solution] [--format text|json] "
                              "FILE.kpz|FILE.tessarine|-",
                              Details, RunShow};
