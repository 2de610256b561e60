/*
 * Counts the solutions of one puzzle, as far as two, and prints the first. RunSolve passes the
 * text along a chain: ReadInputText fetches it, the format is settled, ReadPuzzleInput yields
 * board text or a grid, ParseBoardText builds the board and CountSolutions searches it. A step
 * that fails returns at once, so the next one can rely on what it is given. The exit status
 * carries the answer and is the same for text and JSON.
 */
#include "engine/board_text.h"
#include "engine/combinations.h"
#include "engine/solver.h"
#include "platform/escaped_text.h"
#include "tools/cli/commands.h"
#include "tools/cli/json_output.h"
#include "tools/cli/puzzle_input.h"
#include "tools/cli/search_options.h"
#include "tools/cli/timeout.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <vector>

namespace {

// The numbers under "Exit status" are those of the Exit constants RunSolve returns, and scripts
// may depend on them, so the two have to stay in step.
constexpr std::string_view Details =
    "Board text, one line each, all numbers decimal:\n"
    "  ROWS COLUMNS                  2 to 100 each, the clue row and column included\n"
    "  INDEX INDEX ...               every black cell, clue cells included; a cell's\n"
    "                                index is row * COLUMNS + column, from 0\n"
    "  INDEX DOWN DLEN ACROSS ALEN   one line per clue cell: the down sum and the\n"
    "                                number of cells below it, then the same to its\n"
    "                                right; 0 0 where the cell has no such clue\n"
    "Empty lines at the end are ignored; a missing black cells line counts as empty.\n"
    "A text longer than 1 MiB (1048576 bytes) is refused; so is a FILE that is not\n"
    "a regular file (a folder, a FIFO, a device).\n"
    "\n"
    "FILE may also hold a puzzle as tessarine-cli check reads it (the digits in\n"
    "white cells are ignored), an address or grid text as published sets write\n"
    "it. With --input-format auto (the default) a text whose first line holds only\n"
    "digits and blanks is board text; see tessarine-cli import --help for the\n"
    "others. A sheet (a .tessarine file, first line \"tessarine-puzzle\") is\n"
    "solved from its clues, without the player's digits.\n"
    "\n"
    "Output: \"count: 0\", \"count: 1\" or \"count: 2\" (more than one solution); then,\n"
    "when there is one, the first solution found (the smallest, reading the white\n"
    "cells in index order), one line per row: \"#\" for a black cell, the digit for\n"
    "a white one, separated by single spaces.\n"
    "\n"
    "Options:\n"
    "  --format text|json\n"
    "            text (default) as above; json: one line, a JSON object (RFC 8259,\n"
    "            UTF-8) with the fields \"command\" (\"solve\"), \"file\" (FILE as\n"
    "            given, \"-\" for standard input), \"width\" and \"height\" (the\n"
    "            columns and rows, the clue column and row included), \"clues\"\n"
    "            (every clue cell in index order: {\"row\", \"column\", \"down\",\n"
    "            \"across\"}, from 0, each sum only where the cell has it), \"grid\"\n"
    "            (one string per row, a character per cell: \"#\" black, \".\"\n"
    "            white), \"solution_count\" (0, 1, or 2 for more than one: the\n"
    "            search stops at the second) and, when there is one, \"solution\"\n"
    "            (the first solution, rows as in \"grid\" with the digits).\n"
    "            docs/file-formats.md and docs/schema/tessarine-output.schema.json\n"
    "            describe them. Messages and exit statuses stay as they are\n"
    "  --input-format F   board, or a format of tessarine-cli import --help\n"
    "  --stats   afterwards, one line on standard error: \"stats: N nodes, T ms\",\n"
    "            the digits the search tried in the cells it branched on and the\n"
    "            time it took, in milliseconds with three decimals\n"
    "  --timeout SECONDS\n"
    "            gives up once SECONDS (a decimal number above 0, \"0.5\", \"10\")\n"
    "            have passed without an answer: nothing on standard output, \"tessarine-cli\n"
    "            solve: no answer within SECONDS seconds\" on standard error, status 6\n"
    "\n"
    "FILE \"-\" or none: standard input.\n"
    "\n"
    "Exit status:\n"
    "  0   exactly one solution\n"
    "  1   no solution\n"
    "  2   several solutions\n"
    "  3   the file or the board text cannot be read (the reason is on standard error)\n"
    "  6   no answer within the --timeout\n"
    "  64  bad usage\n";

// The first line of board text holds digits and blanks only; the first row of
// a grid always holds a black cell.
bool IsBoardTextStart(std::string_view text) {
    // Without a line feed find gives npos, and substr then takes the whole text. "10 10" passes
    // the test and a row starting with "#" does not; an empty first line passes as well, since it
    // holds no other character. The "\r" in the set admits lines that end in CR LF.
    const std::string_view first = text.substr(0, text.find('\n'));
    return first.find_first_not_of("0123456789 \t\r") == std::string_view::npos;
}

void WriteSolution(const TBoard& solution, std::ostream& out) {
    for (uint32_t cell = 0; cell < solution.cellCount; ++cell) {
        const int32_t value = solution.cells[cell];
        // The sign separates the two kinds of cell: a negative value is black, and anything else
        // is printed as a number.
        if (value < 0) {
            out << '#';
        } else {
            out << value;
        }
        // With 10 columns, cell 9 gives (9 + 1) % 10 = 0 and ends the first row; the other cells
        // of that row are followed by a space.
        out << ((cell + 1) % solution.columns == 0 ? '\n' : ' ');
    }
}

int RunSolve(std::span<const std::string> arguments, std::istream& in, std::ostream& out,
             std::ostream& err) {
    // Stays empty when no operand is given, and the uses below then put "-" in its place, for
    // reading as well as for messages and the JSON field.
    std::optional<std::string> file;
    bool stats = false;
    TSearchOptions options;
    std::string reason;
    // The one listed flag lets its callback set stats without looking at the name; a second flag
    // would need a test there. A value that ReadSearchOption refuses ends the command as bad
    // usage.
    if (!ReadCommandOptions(
            arguments, {"--stats"}, {"--timeout", "--input-format", "--format"},
            [&](std::string_view) { stats = true; },
            [&](std::string_view name, const std::string& value) {
                return ReadSearchOption(name, value, options);
            },
            reason, TakeOneOperand(file))) {
        return ReportBadUsage(SolveCommand, reason, err);
    }
    std::string text;
    if (!ReadInputText("solve", file.value_or("-"), in, err, text)) {
        return ExitUnreadable;
    }

    // Settled before ReadPuzzleInput, which is left to detect the format of texts that do not
    // begin like a board. A format named by the user is kept, except "auto", which is Detect
    // itself.
    if (options.format == TInputFormat::Detect && IsBoardTextStart(text)) {
        options.format = TInputFormat::Board;
    }
    TPuzzleInput input;
    std::string error;
    if (!ReadPuzzleInput(text, options.format, true, input, error)) {
        err << "tessarine-cli solve: " << platform::EscapedText(file.value_or("-")) << ": "
            << platform::EscapedText(error) << '\n';
        return ExitUnreadable;
    }
    BuildCombinationTables();
    TBoard board;
    // Board text is parsed as given and a grid is first rewritten as board text, so from here on
    // nothing depends on the input format.
    if (!ParseBoardText(input.boardText ? input.board : BoardTextOf(input.grid), board)) {
        return ExitUnreadable; // the reader has said why on standard error
    }
    TBoard solution;
    uint32_t count = 0;
    TSearchStats searchStats;
    // Created after the reading and parsing, so that these do not use up the user's seconds. It
    // has to outlive the search, which is given the address of its stop flag.
    const TTimeoutStop deadline(options.timeout);
    // A steady clock does not jump when the system time is set, so the difference cannot turn
    // negative.
    const auto start = std::chrono::steady_clock::now();
    // The stop flag can end this search, where AddUniqueSolution uses a bound on nodes instead.
    // When the result is false, count and solution hold no answer and are not printed.
    const bool answered =
        CountSolutions(board, 0, count, true, solution, &searchStats, {&deadline.Stop(), 0});
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    // Comes before the timeout test, so --stats also reports on a search that gave up. The line
    // goes to err and leaves the answer on out undisturbed.
    if (stats) {
        // Room for 27 digits before the point: 27, the point, three decimals and the terminator
        // make 32. A longer number would be cut by snprintf, not written past the end.
        char milliseconds[32];
        std::snprintf(milliseconds, sizeof milliseconds, "%.3f", took.count());
        err << "stats: " << searchStats.nodes << " nodes, " << milliseconds << " ms\n";
    }
    // Leaves before the first write to out. The message repeats the seconds as typed, so "0.50" is
    // not turned into 0.5.
    if (!answered) {
        err << "tessarine-cli solve: no answer within " << options.timeoutText << " seconds\n";
        return ExitTimedOut;
    }
    // The search stops at the second solution, so the last case stands for two or more.
    const int status = count == 0   ? ExitNoSolution
                       : count == 1 ? ExitSuccess
                                    : ExitSeveralSolutions;
    if (options.json) {
        CJsonWriter object;
        object.BeginObject();
        object.Key("command").String("solve");
        object.Key("file").String(file.value_or("-"));
        // Built from the parsed board, which has no place for digits in white cells, so those of
        // the input do not show up in "grid".
        WritePuzzleFields(object, GridOfBoard(board));
        object.Key("solution_count").Number(count);
        // With no solution the field is left out, and solution_count 0 tells the reader why.
        if (count > 0) {
            WriteRowsField(object, "solution", GridOfBoard(solution));
        }
        WriteJsonLine(out, object.EndObject());
        return status;
    }
    out << "count: " << count << '\n';
    if (count > 0) {
        WriteSolution(solution, out);
    }
    return status;
}

} // namespace

// The usage line repeats the option names RunSolve gives to ReadCommandOptions, so a new option
// belongs in both, and in Details.
const TCliCommand SolveCommand{
    "solve", "Counts the solutions of a board text (none, one, several) and prints the first.",
    "tessarine-cli solve [--stats] [--format text|json] [--input-format F] [--timeout SECONDS] "
    "[FILE]",
    Details, RunSolve};
