/*
 * Implements the grade command: reads one puzzle, makes sure there is something to grade, and
 * reports the hardest technique it needs. RunGrade takes one of two paths. A puzzle file is opened
 * as a game and graded from its stored solution; any other text becomes a TBoard through
 * ReadBoard, has its solutions counted, and is graded only if there is exactly one. Both paths
 * share one deadline and end in WriteGrade, which prints text or JSON.
 */
#include "engine/board_text.h"
#include "engine/combinations.h"
#include "engine/grid_text.h"
#include "engine/logical_solver.h"
#include "engine/solver.h"
#include "game/hint.h"
#include "game/printed_puzzle.h"
#include "platform/escaped_text.h"
#include "platform/files.h"
#include "tools/cli/commands.h"
#include "tools/cli/game_desktop.h"
#include "tools/cli/json_output.h"
#include "tools/cli/puzzle_input.h"
#include "tools/cli/search_options.h"
#include "tools/cli/timeout.h"

#include <iostream>
#include <optional>

namespace {

// The exit statuses listed at the end correspond to the returns of RunGrade, and the JSON fields
// to the calls in WriteGrade, so a change to either belongs here as well.
constexpr std::string_view Details =
    "Solves the puzzle step by step as a person would, with techniques in this\n"
    "order of difficulty: single-candidate, one-combination, run-digits,\n"
    "only-place, combination-ruled-out, run-subset, region-sum, short-trial.\n"
    "The grade is the hardest technique the puzzle needs and how many steps need\n"
    "it: \"grade: only-place (3 of 57 steps)\". \"grade: search (N steps by\n"
    "technique)\" means the techniques got stuck after N steps.\n"
    "\n"
    "FILE holds board text (as solve reads it), grid text (as check reads it; the\n"
    "digits in white cells count as given), or a puzzle file (.kpz, graded from its\n"
    "solution, whatever has been entered; one saved while it was written in by hand\n"
    "holds no solution). FILE \"-\": standard input. It may also hold an address\n"
    "or grid text as published sets write it: --input-format F, board or a format\n"
    "of tessarine-cli import --help (default auto). A sheet (a .tessarine file,\n"
    "first line \"tessarine-puzzle\") is graded from its clues, the player's\n"
    "digits left out.\n"
    "\n"
    "--timeout SECONDS gives up once SECONDS (a decimal number above 0, \"0.5\",\n"
    "\"10\") have passed without a grade: \"tessarine-cli grade: FILE: no answer\n"
    "within SECONDS seconds\" on standard error, status 6.\n"
    "\n"
    "--format json, in place of the default text: one line, a JSON object (RFC\n"
    "8259, UTF-8) with the fields \"command\" (\"grade\"), \"file\" (FILE as given,\n"
    "\"-\" for standard input), \"width\" and \"height\" (the columns and rows, the\n"
    "clue column and row included), \"clues\" (every clue cell in index order:\n"
    "{\"row\", \"column\", \"down\", \"across\"}, from 0, each sum only where the cell\n"
    "has it), \"grid\" (the puzzle as graded, one string per row, a character per\n"
    "cell: \"#\" black, \".\" empty white, the digit given), \"solution_count\" (1)\n"
    "and \"grade\": {\"technique\" (the hardest, or \"search\"), \"technique_steps\"\n"
    "(the steps that need it; not with \"search\"), \"steps\" (all steps by\n"
    "technique), \"level\" (\"easy\", \"medium\", \"hard\" or \"expert\", as\n"
    "generate --graded counts them), \"text\" (the grade as the text prints it)\n"
    "and \"player_text\" (in the game's English words, as its title bar says it)}.\n"
    "docs/file-formats.md and docs/schema/tessarine-output.schema.json describe\n"
    "them; the messages and exit statuses stay as they are.\n"
    "\n"
    "Exit status:\n"
    "  0   graded: the puzzle has exactly one solution\n"
    "  1   no solution: nothing is graded\n"
    "  2   several solutions: nothing is graded\n"
    "  3   the file cannot be read or holds no puzzle (the reason is on standard error)\n"
    "  6   no answer within the --timeout\n"
    "  64  bad usage\n";

// The board of a board text or a grid text, with the grid's digits placed.
bool ReadBoard(const std::string& path, const std::string& text, TInputFormat format, TBoard& board,
               std::ostream& err) {
    TPuzzleInput input;
    std::string error;
    // Passing true goes with the boardText branch below, which handles board text. The import
    // command passes false and uses just the grid.
    if (!ReadPuzzleInput(text, format, true, input, error)) {
        err << "tessarine-cli grade: " << FileNameInMessages(path) << ": "
            << platform::EscapedText(error) << '\n';
        return false;
    }
    // Board text needs nothing more than parsing, whereas a grid also has digits to place
    // afterwards.
    if (input.boardText) {
        return ParseBoardText(input.board, board);
    }
    const TGridText& grid = input.grid;
    // The grid is turned into board text and parsed, so both kinds of input get their board from
    // the same parser.
    if (!ParseBoardText(BoardTextOf(grid), board)) {
        return false; // the reader has said why
    }
    // Grid and board number their cells alike, so one index serves both.
    for (uint32_t cell = 0; cell < board.cellCount; ++cell) {
        const int32_t digit = grid.cells[cell].digit;
        // A 0 is a cell without a given digit and is skipped. PlaceDigit refuses a digit that its
        // run already holds, for example a second 7; the board is then only partly filled, and the
        // false returned keeps RunGrade from using it.
        if (digit != 0 && !board.PlaceDigit(cell, static_cast<unsigned>(digit))) {
            err << "tessarine-cli grade: " << FileNameInMessages(path) << ": the digit " << digit
                << " stands twice in a run\n";
            return false;
        }
    }
    return true;
}

// The grade of a puzzle with exactly one solution, as text or as JSON.
void WriteGrade(const std::string& path, const TGridText& grid, const TGrade& grade, bool json,
                std::ostream& out) {
    // The text form needs neither path nor grid; they are there for the JSON object.
    if (!json) {
        out << "grade: " << DescribeGrade(grade) << '\n';
        return;
    }
    CJsonWriter object;
    object.BeginObject();
    object.Key("command").String("grade");
    object.Key("file").String(path);
    WritePuzzleFields(object, grid);
    // Written as a constant. On the path through ReadBoard, RunGrade gets here only after
    // CountSolutions has found exactly 1.
    object.Key("solution_count").Number(1);
    WriteGradeField(object, grade);
    WriteJsonLine(out, object.EndObject());
}

int RunGrade(std::span<const std::string> arguments, std::istream& in, std::ostream& out,
             std::ostream& err) {
    std::optional<std::string> file;
    TSearchOptions options;
    std::string reason;
    // The list of plain flags is empty, so the callback for them has nothing to do. The callback
    // for values leaves parsing to ReadSearchOption, and TakeOneOperand stores the FILE operand.
    if (!ReadCommandOptions(
            arguments, {}, {"--timeout", "--input-format", "--format"}, [](std::string_view) {},
            [&](std::string_view name, const std::string& value) {
                return ReadSearchOption(name, value, options);
            },
            reason, TakeOneOperand(file))) {
        return ReportBadUsage(GradeCommand, reason, err);
    }
    if (!file) {
        return ReportBadUsage(GradeCommand, "FILE is required", err);
    }
    const std::string& path = *file;
    // Made before the input is read. It must outlive limit, which holds a pointer to its stop
    // state, and so stays a local of the whole function.
    const TTimeoutStop deadline(options.timeout);
    const TSearchLimit limit{&deadline.Stop(), 0};
    // Shared by the three places where work can be cut short. It returns the exit status, so that
    // a caller can report and leave in one statement.
    const auto timedOut = [&] {
        err << "tessarine-cli grade: " << FileNameInMessages(path) << ": no answer within "
            << options.timeoutText << " seconds\n";
        return ExitTimedOut;
    };
    std::string text;
    if (!ReadInputText("grade", path, in, err, text)) {
        return ExitUnreadable;
    }
    // Placed ahead of the split so that the tables are ready for the solver and the grader
    // whichever path is taken.
    BuildCombinationTables();
    // The first line decides the path, not the file name, so a puzzle file is recognised from
    // standard input as well.
    if (platform::FirstLineAsAscii(text).starts_with("wksf")) {
        CCliGame cli("grade", out, err);
        // For "-" the stream has already been read into text, so the game is opened from that
        // text. A named file is opened by its path.
        if (!(path == "-" ? cli.OpenRead(path, text) : cli.Open(path, in))) {
            return ExitUnreadable;
        }
        const CPuzzleGame* game = &cli.Game();
        // A puzzle saved while it was written in by hand has no solution yet.
        if (!PrintedPuzzle(*game).HasSolution()) {
            err << "tessarine-cli grade: " << FileNameInMessages(path) << " holds no solution\n";
            return ExitNoSolution;
        }
        // Works from the stored solution, so digits the player has entered, right or wrong, do not
        // affect the grade.
        const TGrade grade = GradeSolution(game->Width(), game->Height(), game->Solution(), limit);
        // A stopped grade is incomplete and must not be printed, so this test comes before
        // WriteGrade.
        if (grade.stopped) {
            return timedOut();
        }
        WriteGrade(path, GridOfPrinted(PrintedPuzzle(*game), false), grade, options.json, out);
        return ExitSuccess;
    }
    TBoard board;
    if (!ReadBoard(path, text, options.format, board, err)) {
        return ExitUnreadable;
    }
    // Required by the call to CountSolutions; its contents are not read afterwards.
    TBoard unused;
    uint32_t count = 0;
    // A false return means the search was stopped, in which case count is not conclusive and must
    // not be looked at.
    if (!CountSolutions(board, 0, count, false, unused, nullptr, limit)) {
        return timedOut();
    }
    // Grading assumes a single solution, so 0 and several both end here, each with its own status.
    if (count != 1) {
        err << "tessarine-cli grade: " << FileNameInMessages(path) << ": the puzzle has "
            << (count == 0 ? "no solution" : "several solutions") << '\n';
        return count == 0 ? ExitNoSolution : ExitSeveralSolutions;
    }
    // Uses the same limit as the count, so the timeout covers both together. With --timeout 10, a
    // count that takes 7 seconds leaves about 3 for grading.
    const TGrade grade = GradePuzzle(board, limit);
    if (grade.stopped) {
        return timedOut();
    }
    // The grid is taken from the board, so digits given in the input appear in the JSON "grid"
    // field.
    WriteGrade(path, GridOfBoard(board), grade, options.json, out);
    return ExitSuccess;
}

} // namespace

// Also passed to ReportBadUsage above, so bad usage is reported for this command.
const TCliCommand GradeCommand{
    "grade", "Grades a puzzle by the techniques a person needs to solve it.",
    "tessarine-cli grade FILE|- [--format text|json] [--input-format F] [--timeout SECONDS]",
    Details, RunGrade};
