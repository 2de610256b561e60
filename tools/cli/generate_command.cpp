/*
 * Implements the generate command: options become a generation request, a CPuzzleSeries hands over
 * puzzles one at a time, and each is printed as grid text, board text or a JSON line. ReadOptions
 * fills a TGenerateOptions and refuses choices that do not go together before RunGenerate starts
 * its loop. A puzzle travels as one flat vector of solved cells, row by row, with -1 for a black
 * cell and the digit for a white one, and the output forms are all derived from that vector.
 * Puzzles go to out, while diagnostics and messages go to err, so the two can be redirected apart.
 */
#include "engine/board.h"
#include "engine/board_text.h"
#include "engine/grid_text.h"
#include "engine/logical_solver.h"
#include "game/printed_puzzle.h"
#include "platform/clock.h"
#include "platform/escaped_text.h"
#include "tools/cli/commands.h"
#include "tools/cli/graded_options.h"
#include "tools/cli/json_output.h"
#include "tools/cli/puzzle_series.h"

#include <iostream>
#include <optional>
#include <vector>

namespace {

// Both limits are also written out in the help text below and in its --count and --jobs entries,
// so a change here has to be made there too.
constexpr uint32_t LargestCount = 100000;
constexpr uint32_t MostJobs = 256;

// The compiler joins these literals into one string, so a line without its own \n runs into the
// next. Ranges, defaults and exit statuses are repeated here by hand and do not follow the
// constants or TGenerateOptions.
constexpr std::string_view Details =
    "Makes puzzles with exactly one solution, as the game does: a symmetric layout\n"
    "of black cells for the size and level, filled with digits until the solver\n"
    "proves the clues allow no other filling.\n"
    "\n"
    "Options:\n"
    "  --size N           cells a side, the clue row and column included: 3 to 16\n"
    "                     (the game plays 6, 7, 9, 12 and 14); required\n"
    "  --level L          1 easy (as many black cells as fit), 2 medium (default),\n"
    "                     3 hard (fewest black cells); with --graded 1 to 4, below\n"
    "  --graded           levels by technique in place of black cells: a puzzle is\n"
    "                     taken only when its grade (as --grade prints it) keeps\n"
    "                     the level's promise. 1 easy: never a trial or a search\n"
    "                     (hardest at most only-place); 2 medium: a step harder\n"
    "                     than easy ever takes (combination-ruled-out, run-subset\n"
    "                     or region-sum), never a trial or a search; 3 hard: one\n"
    "                     or two short trials; 4 expert: three or more short\n"
    "                     trials, or a search. No two levels give a seed the same\n"
    "                     puzzle. Each level lays out with its own black target\n"
    "                     and moves to a new layout after a fixed number of\n"
    "                     fillings, and passes over a filling whose grading\n"
    "                     takes more than a fixed amount of work\n"
    "                     (docs/difficulty.md); these are work limits too, so\n"
    "                     --work-limit 0 does not go with it\n"
    "  --seed S           0 to 4294967295; default: the millisecond tick count, which\n"
    "                     is then written to standard error unless --quiet\n"
    "  --budget SECONDS   a safety net: the time one generator call may take,\n"
    "                     layout included; default 10, 0 for no limit. A call that\n"
    "                     runs out ends the command (exit status 2), so that the\n"
    "                     puzzles never depend on the speed of the machine\n"
    "  --work-limit default|0\n"
    "                     default: the work limits below; 0: none, so that a call\n"
    "                     fills its layout until a filling is proved unique, however\n"
    "                     long that takes (with --budget 0 a call may then never\n"
    "                     end)\n"
    "  --count K          puzzles to make, 1 to 100000; default 1\n"
    "  --format grid      (default) the puzzle for a person, one line per row, cells\n"
    "                     right-aligned in columns of equal width: \"#\" a black cell,\n"
    "                     \"D\\A\" a clue cell with down sum D and across sum A (a side\n"
    "                     left empty when absent: \"17\\\", \"\\4\"), \".\" a white cell\n"
    "  --format board     the board text that tessarine-cli solve reads\n"
    "  --format json      JSON Lines: each puzzle one line, a JSON object (RFC 8259,\n"
    "                     UTF-8), with no empty lines between them. Its fields:\n"
    "                     \"command\" (\"generate\"), \"width\" and \"height\" (N),\n"
    "                     \"seed\" (the seed of the call that made it: --seed with\n"
    "                     it and --count 1 makes it again), \"level\" (L),\n"
    "                     \"graded\" (true with --graded), \"clues\" (every clue\n"
    "                     cell in index order: {\"row\", \"column\", \"down\",\n"
    "                     \"across\"}, from 0, each sum only where the cell has\n"
    "                     it), \"grid\" (one string per row, a character per cell:\n"
    "                     \"#\" black, \".\" white); \"solution\" (rows as in \"grid\"\n"
    "                     with the digits) with --solution and \"grade\" (as\n"
    "                     tessarine-cli grade --help describes it) with --grade.\n"
    "                     docs/file-formats.md and\n"
    "                     docs/schema/tessarine-output.schema.json describe them\n"
    "  --solution         after each puzzle, one empty line and its solution: in grid\n"
    "                     format the same grid with the digits filled in, in board\n"
    "                     format one line per row, \"#\" or the digit, single spaces\n"
    "  --grade            after each puzzle, the line \"grade: ...\" that tessarine-cli\n"
    "                     grade prints for it\n"
    "  --quiet            drop the generator's diagnostics\n"
    "  --jobs N           generate on N threads, 1 to 256; default 1. The output,\n"
    "                     diagnostics included, is byte for byte that of one\n"
    "                     thread: the calls for the next seeds run ahead on the\n"
    "                     threads and are taken in seed order. Besides, a call\n"
    "                     that needs many fillings proves them on up to four\n"
    "                     more threads, which changes only the time taken\n"
    "\n"
    "Seeds: the first call of the generator is seeded with S. Whenever a call gives\n"
    "no puzzle (it reached a work limit, or no layout could be made) or a puzzle\n"
    "already printed, the next call is seeded with the next number, S + 1, S + 2,\n"
    "and so on; each further puzzle of --count starts at the number after the seed\n"
    "of the puzzle before it. So one S always gives the same K puzzles, the first\n"
    "ones of a larger count included, on every machine and under any load.\n"
    "\n"
    "Work limits: they are part of what a seed means and stay as they are. A call\n"
    "lays out one layout and fills it until the search finds no second solution\n"
    "for a filling. A proof the search has not ended after 1000 nodes counts as not\n"
    "unique; a layout with no unique filling after 200 fillings is given up and\n"
    "the call gives no puzzle. Only seeds whose layout reaches a limit give\n"
    "another puzzle than an unlimited call would: for example 9 x 9 level 3\n"
    "seeds 7, 15 and 16; docs/work_limited_seeds.md lists them for seeds 1 to\n"
    "1000 and docs/performance.md counts them.\n"
    "With --work-limit 0 and --budget 0 every seed gives that unlimited puzzle.\n"
    "\n"
    "Standard output carries only the puzzles, separated by one empty line. The\n"
    "generator's diagnostics (the layouts it gives up, printed as it goes, and two\n"
    "empty lines for every layout it makes) go to standard error.\n"
    "\n"
    "Exit status:\n"
    "  0   the puzzles were made\n"
    "  1   the size ran out of puzzles: no new one came from 20000 seeds in a row;\n"
    "      those made were printed\n"
    "  2   a call ran out of its --budget before its work limits; the puzzles\n"
    "      made before it were printed\n"
    "  64  bad usage, also a count above 580 at size 3, which has no more\n";

// The initial values are the defaults the help promises: level 2, a budget of 10 seconds, one
// puzzle, one thread, work limits on. The 0 in size is no default, since ReadOptions fails unless
// --size has been read.
struct TGenerateOptions {
    uint32_t size = 0;
    uint32_t level = 2;
    // Stays empty when --seed is absent. An explicit --seed 0 therefore remains distinct from no
    // seed, which RunGenerate replaces by the tick count and announces.
    std::optional<uint32_t> seed;
    uint32_t budget = 10;
    uint32_t count = 1;
    // Together with json this holds the format: both false means grid. ReadOptions sets the two
    // from the same value, so they are not true at once.
    bool board = false;
    bool json = false;
    bool solution = false;
    bool quiet = false;
    bool grade = false;
    uint32_t jobs = 1;
    bool workLimits = true;
    // Changes what level means, from an amount of black cells to the techniques a puzzle needs,
    // and allows level 4.
    bool graded = false;
};

// Reads the options; false with the reason when they are not usable.
bool ReadOptions(std::span<const std::string> arguments, TGenerateOptions& options,
                 std::string& reason) {
    // Needed because options.size alone does not tell whether --size was read successfully.
    bool sizeGiven = false;
    // The nested conditional picks one of four bool fields as an lvalue and sets it. The last
    // branch takes any name not tested before it, which is --quiet today, so a new flag needs its
    // own test as well as an entry in the list passed to ReadCommandOptions.
    const auto takeFlag = [&](std::string_view flag) {
        (flag == "--solution" ? options.solution
         : flag == "--grade"  ? options.grade
         : flag == "--graded" ? options.graded
                              : options.quiet) = true;
    };
    // Gives back whether the value was usable. Nothing here compares one option with another,
    // because the options may come in any order; that waits until all of them have been read.
    const auto takeValue = [&](std::string_view name, const std::string& value) {
        if (name == "--size") {
            sizeGiven = ReadNumber(value, SmallestSeriesSize, LargestSeriesSize, options.size);
            return sizeGiven;
        }
        // Level 4 is let through even without --graded, as that flag may still follow on the
        // command line. LevelChoiceProblem settles it afterwards.
        if (name == "--level") {
            return ReadNumber(value, 1, 4, options.level);
        }
        if (name == "--seed") {
            // The optional must hold a number before ReadNumber can write through the reference
            // that *options.seed gives; dereferencing it while empty would be undefined behaviour.
            options.seed = 0;
            return ReadNumber(value, 0, UINT32_MAX, *options.seed);
        }
        if (name == "--budget") {
            return ReadNumber(value, 0, UINT32_MAX, options.budget);
        }
        if (name == "--format") {
            // Both fields are assigned before the value is judged. An unknown format leaves them
            // false, but the false returned on the next line rejects it, so it is not mistaken for
            // grid.
            options.board = value == "board";
            options.json = value == "json";
            return value == "grid" || value == "board" || value == "json";
        }
        if (name == "--jobs") {
            return ReadNumber(value, 1, MostJobs, options.jobs);
        }
        if (name == "--work-limit") {
            // The value is one of two words, not a number: "default" keeps the limits, "0" removes
            // them, and anything else, such as "5", is refused.
            options.workLimits = value == "default";
            return value == "default" || value == "0";
        }
        // Reached by elimination. A value option added to the list below without its own branch
        // above would be read as the count.
        return ReadNumber(value, 1, LargestCount, options.count); // --count
    };
    if (!ReadCommandOptions(arguments, {"--solution", "--grade", "--quiet", "--graded"},
                            {"--size", "--level", "--seed", "--budget", "--count", "--format",
                             "--jobs", "--work-limit"},
                            takeFlag, takeValue, reason)) {
        return false;
    }
    // Has to come before the checks below, which work with options.size and would otherwise judge
    // its initial 0.
    if (!sizeGiven) {
        reason = "--size is required";
        return false;
    }
    // An empty string means no objection. The second check runs only if the first found nothing,
    // so the user is told one reason at a time and the first is not overwritten.
    reason = CountBeyondSize(options.size, options.count);
    if (reason.empty()) {
        reason = LevelChoiceProblem(options.graded, options.level, options.workLimits);
    }
    return reason.empty();
}

// The puzzle as grid text: clue sums worked out from the solved digits, the white
// cells empty or, for the solution, holding their digits.
std::string GridText(uint32_t size, const std::vector<int32_t>& solved, bool withDigits) {
    // The grid is square, and cell (r, k) has index r * size + k in both solved and grid.cells.
    // With size 6, row 2 and column 3 give index 15.
    TGridText grid;
    grid.rows = size;
    grid.columns = size;
    grid.cells.resize(solved.size());
    for (uint32_t r = 0; r < size; ++r) {
        for (uint32_t k = 0; k < size; ++k) {
            TGridCell& cell = grid.cells[r * size + k];
            const int32_t value = solved[r * size + k];
            if (value != -1) {
                // A digit of 0 marks a white cell left empty. This is the only difference between
                // the puzzle and its solution, so both print with the same clues.
                cell.digit = withDigits ? value : 0;
                continue;
            }
            cell.black = true;
            // Sums are not stored with the puzzle. They are computed from the digits of the run
            // that belongs to this black cell in the given direction, which is why solved must be
            // completely filled even when the digits are not shown.
            const auto clue = [&](TDirection direction) {
                return static_cast<int32_t>(
                    SolvedRunClue(size, size, solved.data(), r * size + k, direction).sum);
            };
            cell.acrossSum = clue(TDirection::Across);
            cell.downSum = clue(TDirection::Down);
        }
    }
    return WriteGridText(grid);
}

// Board text for the puzzle itself. The digits in solved serve as the template the board is built
// from; the solution is printed separately by SolutionLines.
std::string BoardText(uint32_t size, const std::vector<int32_t>& solved) {
    TBoard board;
    board.BuildFromTemplate(size, size, solved.data());
    return JoinBoardText(WriteBoardText(board));
}

std::string SolutionLines(uint32_t size, const std::vector<int32_t>& solved) {
    std::string lines;
    for (uint32_t i = 0; i < solved.size(); ++i) {
        lines += solved[i] == -1 ? "#" : std::to_string(solved[i]);
        // The separator depends on whether the next index starts a new row. With size 6, index 4
        // is followed by a space and index 5 by a newline, so no line ends in a space and the last
        // one is closed too.
        lines += (i + 1) % size == 0 ? '\n' : ' ';
    }
    return lines;
}

// Builds the whole JSON object for one puzzle and returns it closed, ready for WriteJsonLine. The
// seed is a parameter of its own because it is the one that made this puzzle, which may differ
// from options.seed once seeds have been skipped or several puzzles are made.
CJsonWriter GeneratedObject(const TGenerateOptions& options, uint32_t seed,
                            const std::vector<int32_t>& solved) {
    const int side = static_cast<int>(options.size);
    const TPrintedPuzzle puzzle = PrintedPuzzle(side, side, solved);
    CJsonWriter json;
    json.BeginObject();
    json.Key("command").String("generate");
    json.Key("seed").Number(seed);
    json.Key("level").Number(options.level);
    json.Key("graded").Bool(options.graded);
    // "grid" is written without digits whatever the options say; the digits appear only in the
    // separate "solution" field, so a reader of "grid" does not get the answer by accident.
    WritePuzzleFields(json, GridOfPrinted(puzzle, false));
    if (options.solution) {
        WriteRowsField(json, "solution", GridOfPrinted(puzzle, true));
    }
    if (options.grade) {
        // Graded from a board built afresh from the solved cells, in the same way as in the text
        // formats, so that a puzzle gets the same grade in either output.
        TBoard board;
        board.BuildFromTemplate(options.size, options.size, solved.data());
        WriteGradeField(json, GradePuzzle(board));
    }
    json.EndObject();
    return json;
}

int RunGenerate(std::span<const std::string> arguments, std::istream&, std::ostream& out,
                std::ostream& err) {
    TGenerateOptions options;
    std::string reason;
    if (!ReadOptions(arguments, options, reason)) {
        return ReportBadUsage(GenerateCommand, reason, err);
    }
    // From here on the seed is fixed. The clock has no further part in which puzzles come out, and
    // passing the printed number back as --seed repeats the run.
    const uint32_t seed = options.seed.value_or(platform::GetTickCount());
    if (!options.seed && !options.quiet) {
        err << "tessarine-cli generate: seed " << seed << '\n';
    }

    const uint32_t size = options.size;
    // The series keeps its state between calls of Next, such as the seed it has reached, so one
    // object must serve the whole loop. Making a new one for each puzzle would start again from
    // the same seed.
    CPuzzleSeries series(
        LevelRequest(options.graded, size, options.level, options.budget, options.workLimits), seed,
        options.jobs);
    for (uint32_t puzzle = 0; puzzle < options.count; ++puzzle) {
        const std::vector<int32_t>* next = nullptr;
        {
            // Lives in its own scope so that it is destroyed as soon as Next returns. The messages
            // this function writes to err come after that and are not subject to --quiet.
            const CGeneratorDiagnostics diagnostics(err, options.quiet);
            next = series.Next();
        }
        // A null pointer means the series has ended early. Flushing out first puts the puzzles
        // already made ahead of the message when both streams go to the same place.
        if (next == nullptr) {
            out.flush();
            err << "tessarine-cli generate: " << SeriesEndText(series, size, puzzle) << '\n';
            // Running out of time is kept apart from running out of puzzles: a larger budget may
            // help with the former, while the latter ends in status 1.
            return series.Ending() == TGenerationResult::OutOfTime ? ExitBudgetRanOut
                                                                   : ExitNoSolution;
        }
        // Tested once a puzzle. Without it a closed pipe would leave the command generating the
        // rest of a large count that nobody can receive.
        if (!out) {
            break; // standard output is lost: RunCli reports it
        }
        // A reference to the series' result, not a copy. It is used up within this turn of the
        // loop, before Next is called again.
        const std::vector<int32_t>& solved = *next;
        if (options.json) {
            // The object already contains the grade and the solution when asked for, and JSON
            // Lines allows no empty lines here, so everything below is skipped.
            WriteJsonLine(out, GeneratedObject(options, series.PuzzleSeed(), solved));
            continue;
        }
        // The empty line goes before each puzzle except the first, not after each one. Three
        // puzzles thus get two separators, and the output does not end in an empty line.
        if (puzzle > 0) {
            out << '\n';
        }
        out << (options.board ? BoardText(size, solved) : GridText(size, solved, false));
        if (options.grade) {
            TBoard board;
            board.BuildFromTemplate(size, size, solved.data());
            out << "grade: " << DescribeGrade(GradePuzzle(board)) << '\n';
        }
        if (options.solution) {
            out << '\n'
                << (options.board ? SolutionLines(size, solved) : GridText(size, solved, true));
        }
    }
    // Pushes buffered text out now, so that a failed write shows in the state of out before the
    // command returns.
    out.flush();
    return 0;
}

} // namespace

// Ties the name, summary, usage line and help to RunGenerate. The usage line lists the options a
// third time, beside Details and ReadOptions, and has to be kept in step with them.
const TCliCommand GenerateCommand{
    "generate", "Makes puzzles with exactly one solution from a seed.",
    "tessarine-cli generate --size N [--level 1|2|3|4] [--graded] [--seed S] [--budget SECONDS] "
    "[--count K] [--format grid|board|json] [--solution] [--grade] [--quiet] [--jobs N] "
    "[--work-limit default|0]",
    Details, RunGenerate};
