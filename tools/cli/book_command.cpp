/*
 * Turns the arguments of one command into a finished puzzle book, written as a single page file.
 * ReadOptions fills a TBookOptions and refuses mixed or incomplete choices; whether files were
 * named then decides the route. RunGeneratedBook draws puzzles one after another from a seeded
 * series, while RunChosenBook passes each source through ChoosePuzzle, which reads, checks and
 * grades it. Both collect printed puzzles, lay them out with BookPages and write them as the last
 * step, so a failure before that leaves no book behind.
 */
#include "engine/board.h"
#include "engine/combinations.h"
#include "engine/logical_solver.h"
#include "engine/solver.h"
#include "game/page_layout.h"
#include "generator/graded_levels.h"
#include "platform/clock.h"
#include "platform/diagnostics.h"
#include "platform/escaped_text.h"
#include "platform/files.h"
#include "resources/resource_ids.h"
#include "tools/cli/commands.h"
#include "tools/cli/game_desktop.h"
#include "tools/cli/graded_options.h"
#include "tools/cli/page_files.h"
#include "tools/cli/puzzle_input.h"
#include "tools/cli/puzzle_series.h"
#include "tools/cli/timeout.h"

#include <ostream>
#include <sstream>

namespace {

// The limits ReadOptions enforces on --size and --count. The help text below states the same
// numbers in words, so a change here has to be made there as well.
constexpr uint32_t SmallestSize = 3;
constexpr uint32_t LargestSize = 16;
constexpr uint32_t LargestCount = 1000;
// The largest chosen board a page holds with cells one can still write in.
constexpr uint32_t LargestChosenSide = 50;

// The help is kept in two halves because the description of the input formats, InputFormatHelp, is
// put between them. This half therefore ends right at the heading for the chosen puzzles' options.
constexpr std::string_view DetailsBefore =
    "Makes a puzzle book, drawn as the game's File > Export draws a puzzle,\n"
    "several to a page and numbered from 1, and their solutions at the back,\n"
    "smaller. A book holds either generated puzzles or chosen ones.\n"
    "\n"
    "Generated (--size): the puzzles that tessarine-cli generate --graded makes\n"
    "with the same size, level, seed and count (or, with --classic, those of\n"
    "generate without it). The title line of every page gives the size, the\n"
    "level and the first seed, so that the book can be made again.\n"
    "\n"
    "Options for generated puzzles:\n"
    "  --size N           cells a side, the clue row and column included: 3 to 16;\n"
    "                     required. Up to 9, six puzzles go on a page and twelve\n"
    "                     solutions; above, two and six\n"
    "  --level L          a level by technique, as for generate --graded: 1 easy\n"
    "                     (never a guess), 2 medium (default; a harder step, never\n"
    "                     a guess), 3 hard (one or two guesses), 4 expert (three\n"
    "                     or more, or trial and error). With --classic: 1 easy,\n"
    "                     2 medium, 3 hard by black cells, as for generate\n"
    "  --classic          the levels by black cells, as the game's New Game makes\n"
    "                     them unless its Levels by Technique are chosen\n"
    "  --seed S           0 to 4294967295; default: the millisecond tick count, which\n"
    "                     is then written to standard error unless --quiet\n"
    "  --count K          puzzles in the book, 1 to 1000; default 1\n"
    "  --budget SECONDS   a safety net: the time one generator call may take, as\n"
    "                     for generate; default 10, 0 for no limit\n"
    "  --quiet            drop the generator's diagnostics\n"
    "\n"
    "Chosen (FILE...): the puzzles of the files, in the order given. Each FILE is\n"
    "read as tessarine-cli grade reads one: a puzzle file (.kpz), board text, grid\n"
    "text (its digits in white cells left out) or an address; an argument holding\n"
    "\"kakuro/\" that names no file is an address itself, and \"-\" is standard input\n"
    "(once). Boards may be rectangular, up to 50 x 50 cells with the clue row and\n"
    "column. Every puzzle is checked first: one without a solution or with several\n"
    "is refused, and so is a file that cannot be read or holds no puzzle, each with\n"
    "a line on standard error, \"tessarine-cli book: FILE: the puzzle has several\n"
    "solutions\"; then no book is written. Above each puzzle stand its number and\n"
    "its grade in the game's words, Easy, Medium, Hard or Expert: the level by\n"
    "technique (as for --level above) whose band holds the grade tessarine-cli\n"
    "grade gives. A board goes as many to a page as generated ones of its larger\n"
    "side, or fewer, down to one, where its cells would otherwise come out smaller\n"
    "than those of a 16 x 16 board; boards of different sizes share a page at the\n"
    "number the largest of them allows.\n"
    "\n"
    "Options for chosen puzzles:\n";
// Starts with further lines on the F of --input-format, indented to follow on from
// InputFormatHelp, and only then goes on to the next option.
constexpr std::string_view DetailsAfter =
    "                     F may also be board: board text, as solve reads it; auto\n"
    "                     reads a text whose first line is just two numbers as one\n"
    "  --timeout SECONDS  gives up on a puzzle once SECONDS (a decimal number above\n"
    "                     0, \"0.5\", \"10\") have passed without its check and grade:\n"
    "                     \"tessarine-cli book: FILE: no answer within SECONDS\n"
    "                     seconds\", and no book is written\n"
    "\n"
    "For both:\n"
    "  -o BOOK            BOOK.pdf, a PDF of A4 pages, or BOOK.svg, one SVG image of\n"
    "                     the same pages one below the other; required. It is\n"
    "                     replaced only once it is complete\n"
    "\n"
    "Nothing is written to standard output; the generator's diagnostics go to\n"
    "standard error, as for generate.\n"
    "\n"
    "Exit status:\n"
    "  0   the book was written\n"
    "  1   the size ran out of puzzles before K were made (as for generate)\n"
    "  2   a generator call ran out of its --budget before its work limits (as\n"
    "      for generate); no book was written\n"
    "  3   a chosen puzzle was refused or its file cannot be read; no book was\n"
    "      written\n"
    "  4   BOOK could not be written\n"
    "  6   a chosen puzzle had no answer within the --timeout (and none was\n"
    "      refused); no book was written\n"
    "  64  bad usage\n"
    "  69  this tessarine-cli was built without Qt, which draws the files\n";

// Joined when the program starts, since the pieces are separate texts. It has to stay above
// BookCommand: objects of one source file are initialised in the order of their definitions, and
// BookCommand is built from this one.
const std::string Details =
    std::string(DetailsBefore) + std::string(InputFormatHelp) + std::string(DetailsAfter);

// What the command line asked for, with the defaults that hold when an option is absent. Some
// values also stand for "not given": size 0, an empty output, an empty timeoutText and the two
// optionals without a value. ReadOptions relies on these to tell what was typed.
struct TBookOptions {
    uint32_t size = 0;
    uint32_t level = 2;
    std::optional<uint32_t> seed;
    uint32_t count = 1;
    uint32_t budget = 10;
    bool quiet = false;
    bool classic = false;
    std::string output;
    // Chosen puzzles.
    std::vector<std::string> files;
    // Empty unless --input-format was given, which lets ReadOptions refuse the option for
    // generated books; ChoosePuzzle falls back on Detect.
    std::optional<TInputFormat> format;
    double timeout = 0;
    // The seconds as typed, so that a message repeats "0.5" exactly and not a reformatted number.
    // A text that is not empty also shows that --timeout was given.
    std::string timeoutText;
    bool generatedOption = false; // one of the options of generated books was given
};

// Reads the options; false with the reason when they are not usable.
bool ReadOptions(std::span<const std::string> arguments, TBookOptions& options,
                 std::string& reason) {
    // Takes one option with its value. A false return makes ReadCommandOptions stop and report the
    // value as invalid, so each branch returns the verdict of its own reader.
    const auto takeValue = [&](std::string_view name, const std::string& value) {
        if (name == "--input-format") {
            // Gives the optional a value first, because ReadInputFormat writes through a reference
            // to what it holds. The same is done for the seed below.
            options.format = TInputFormat::Detect;
            return ReadInputFormat(value, *options.format);
        }
        if (name == "--timeout") {
            options.timeoutText = value;
            return ReadTimeoutSeconds(value, options.timeout);
        }
        if (name == "-o") {
            options.output = value;
            // A name that is no page file is refused here, before any puzzle is made or checked.
            return IsPageFilePath(value);
        }
        // The options that serve chosen books or both kinds have returned by now, so whatever
        // reaches this line belongs to generated books. A new option for chosen puzzles must be
        // handled above it.
        options.generatedOption = true;
        if (name == "--size") {
            return ReadNumber(value, SmallestSize, LargestSize, options.size);
        }
        if (name == "--level") {
            return ReadNumber(value, 1, 4, options.level);
        }
        if (name == "--seed") {
            options.seed = 0;
            return ReadNumber(value, 0, UINT32_MAX, *options.seed);
        }
        if (name == "--count") {
            return ReadNumber(value, 1, LargestCount, options.count);
        }
        // The only name left: ReadCommandOptions passes on just the names listed in the call
        // below. Here 0 is within the range, as it stands for no limit.
        return ReadNumber(value, 0, UINT32_MAX, options.budget); // --budget
    };
    if (!ReadCommandOptions(
            arguments, {"--quiet", "--classic"},
            {"--size", "--level", "--seed", "--count", "--budget", "--input-format", "--timeout",
             "-o"},
            [&](std::string_view flag) {
                // Both flags concern the generator, so either of them together with a FILE is
                // refused further down.
                options.generatedOption = true;
                (flag == "--classic" ? options.classic : options.quiet) = true;
            },
            takeValue, reason,
            [&](const std::string& operand) {
                // Any number of operands is welcome, and their order becomes the order of the
                // puzzles in the book.
                options.files.push_back(operand);
                return true;
            })) {
        return false;
    }
    // One FILE is enough to make this a chosen book. The checks run from the wrong kind of option
    // to the missing output, and only the first problem found is reported.
    if (!options.files.empty()) {
        if (options.generatedOption) {
            reason = "FILE goes with none of --size, --level, --classic, --seed, --count, "
                     "--budget and --quiet";
        } else if (std::count(options.files.begin(), options.files.end(), "-") > 1) {
            reason = "standard input (\"-\") can be read once only";
        } else if (options.output.empty()) {
            reason = "-o is required";
        }
        // Nothing in this branch clears reason, so the caller must pass it in empty; RunBook does.
        return reason.empty();
    }
    // The size is still unchecked here and may be 0. That does no harm to the message: the chain
    // below replaces the reason when --size is missing.
    reason = CountBeyondSize(options.size, options.count);
    if (reason.empty()) {
        reason = LevelChoiceProblem(!options.classic, options.level);
    }
    // These more basic problems overwrite a reason found above. With "--count 5" alone, for
    // example, size is 0 and the user reads that --size or FILE is required, whatever
    // CountBeyondSize said.
    if (options.format || !options.timeoutText.empty()) {
        reason = "--input-format and --timeout go with FILE only";
    } else if (options.size == 0) {
        reason = "--size or FILE is required";
    } else if (options.output.empty()) {
        reason = "-o is required";
    }
    return reason.empty();
}

// Makes all the puzzles first and lays them out afterwards, so running out midway costs only the
// work done and never leaves a partial book. Returns the exit status.
int RunGeneratedBook(const TBookOptions& options, std::ostream& out, std::ostream& err) {
    // Without --seed the tick count serves as one. It is reported on standard error, and also goes
    // into the heading, so that the same book can be asked for again.
    const uint32_t seed = options.seed.value_or(platform::GetTickCount());
    if (!options.seed && !options.quiet) {
        err << "tessarine-cli book: seed " << seed << '\n';
    }

    const int side = static_cast<int>(options.size);
    CPuzzleSeries series(
        LevelRequest(!options.classic, options.size, options.level, options.budget), seed);
    std::vector<TPrintedPuzzle> puzzles;
    {
        // Lives only for the block around the generator calls, and so is gone before the pages are
        // drawn and written.
        const CGeneratorDiagnostics diagnostics(err, options.quiet);
        for (uint32_t i = 0; i < options.count; ++i) {
            const std::vector<int32_t>* solved = series.Next();
            // A null pointer means the series has ended early. At this point i is the number of
            // puzzles already made: if the fourth call fails, i is 3 and SeriesEndText is told 3.
            if (solved == nullptr) {
                err << "tessarine-cli book: " << SeriesEndText(series, side, i)
                    << ", and no book was written\n";
                // Running out of time gets a status of its own, because a larger --budget may help
                // there; the other endings share the status for a size that ran out of puzzles.
                return series.Ending() == TGenerationResult::OutOfTime ? ExitBudgetRanOut
                                                                       : ExitNoSolution;
            }
            puzzles.push_back(PrintedPuzzle(side, side, *solved));
        }
    }
    // No game is played here. The object is needed for its desktop, which supplies the texts for
    // the heading and the solutions' title.
    CCliGame cli("book", out, err);
    platform::HeadlessDesktop& desktop = cli.Desktop();
    const std::string heading = PuzzleTitle(desktop, side, side, options.level, seed);
    const std::vector<TPage> pages =
        BookPages(puzzles, heading, desktop.LoadString(StringSolutions) + " \u00b7 " + heading);
    return WritePagesOf(BookCommand.name, options.output, pages, err);
}

// A chosen puzzle, checked: as it goes on paper, and its level by technique.
struct TChosenPuzzle {
    TPrintedPuzzle printed;
    TGradedLevel level = TGradedLevel::Easy;
};

// Reads a board text as the engine does, with the reader's one line of
// complaint in why rather than on the diagnostics stream.
bool ParseQuietly(const TBoardText& text, TBoard& board, std::string& why) {
    // Collects what the parser says. The redirect sits in a block of its own so that the
    // diagnostics stream is restored before the text is read and before anything else is reported.
    std::ostringstream complaint;
    bool parsed = false;
    {
        const platform::DiagnosticsRedirect redirect(complaint);
        parsed = ParseBoardText(text, board);
    }
    why = complaint.str();
    // The callers put the reason in the middle of a line and end that line themselves, so the
    // parser's own line ends are taken off: "bad sum\n" becomes "bad sum".
    while (!why.empty() && why.back() == '\n') {
        why.pop_back();
    }
    // Makes sure a refusal has a reason even if the parser stayed silent. The text is set after a
    // successful parse too, so why means something only when the result is false.
    if (why.empty()) {
        why = "the puzzle is not well formed";
    }
    return parsed;
}

// Refusal and timeout are kept apart because they lead to different exit statuses, and
// RunChosenBook ranks one above the other.
enum class TChosenResult { Taken, Refused, TimedOut };

// Reads, checks and grades the puzzle of one FILE; a puzzle that is not taken
// has had its line on err.
TChosenResult ChoosePuzzle(const std::string& source, const TBookOptions& options, std::istream& in,
                           std::ostream& out, std::ostream& err, TChosenPuzzle& chosen) {
    // Writes the one line for this source and hands back the result, so that a caller can refuse
    // and leave in a single statement.
    const auto refuse = [&](const std::string& reason) {
        err << "tessarine-cli book: " << FileNameInMessages(source) << ": "
            << platform::EscapedText(reason) << '\n';
        return TChosenResult::Refused;
    };
    std::string text;
    if (!ReadPuzzleSourceText("book", source, in, err, text)) {
        return TChosenResult::Refused;
    }
    // What is printed: the clue cells and sums; what a file holds beyond them,
    // a player's digits, is left out.
    TGridText grid;
    // The text itself, not the file's name, decides how it is read. A puzzle file is opened
    // through a game and its grid taken from there; --input-format has no say in that case.
    if (platform::FirstLineAsAscii(text).starts_with("wksf")) {
        CCliGame cli("book", out, err);
        if (!cli.OpenRead(source, text)) {
            return TChosenResult::Refused;
        }
        grid = PlayedGrid(cli.Game());
    } else {
        TPuzzleInput input;
        std::string error;
        if (!ReadPuzzleInput(text, options.format.value_or(TInputFormat::Detect), true, input,
                             error)) {
            return refuse(error);
        }
        // Two kinds of input can come back. Board text goes through the engine's parser and is
        // turned into a grid, so that everything below deals with one form only.
        if (input.boardText) {
            TBoard read;
            if (!ParseQuietly(input.board, read, error)) {
                return refuse(error);
            }
            grid = GridOfBoard(read);
        } else {
            grid = std::move(input.grid);
        }
    }
    // Digits written in a saved game or a grid text must not count as part of the puzzle. With
    // them set to 0, the board checked below depends on the clues alone.
    for (TGridCell& cell : grid.cells) {
        cell.digit = 0;
    }
    // Each side is tested by itself: 50 x 50 passes, while 51 x 2 is refused. Doing it here keeps
    // boards no page could hold away from the search.
    if (grid.rows > LargestChosenSide || grid.columns > LargestChosenSide) {
        return refuse("a book holds boards of at most " + std::to_string(LargestChosenSide) +
                      " x " + std::to_string(LargestChosenSide) + " cells; this one has " +
                      std::to_string(grid.rows) + " rows and " + std::to_string(grid.columns) +
                      " columns");
    }

    // The puzzle is checked and graded as it will be printed.
    TBoard board;
    std::string why;
    // Builds the board afresh from the grid, even when the input was board text, so that the check
    // sees exactly the clues that are kept.
    if (!ParseQuietly(BoardTextOf(grid), board, why)) {
        return refuse(why);
    }
    // One deadline covers both counts and the grading, so --timeout limits their sum for this
    // puzzle, and the next FILE gets a new one.
    const TTimeoutStop deadline(options.timeout);
    // Holds a pointer into deadline, which therefore has to outlive every call that is given this
    // limit.
    const TSearchLimit limit{&deadline.Stop(), 0};
    const auto timedOut = [&] {
        err << "tessarine-cli book: " << FileNameInMessages(source) << ": no answer within "
            << options.timeoutText << " seconds\n";
        return TChosenResult::TimedOut;
    };
    // Counted first without the solution: keeping the smallest of several
    // solutions can take a long search, and only one is ever kept.
    TBoard solution;
    uint32_t count = 0;
    // A false return is taken as the search having been stopped, in which case count cannot be
    // relied on. That is why it is tested before count is looked at.
    if (!CountSolutions(board, 0, count, false, solution, nullptr, limit)) {
        return timedOut();
    }
    if (count != 1) {
        return refuse(count == 0 ? "the puzzle has no solution"
                                 : "the puzzle has several solutions");
    }
    // Now known to have exactly one solution, the puzzle is searched again with the solution kept.
    // The counter goes back to 0 so that this call starts as the first one did.
    count = 0;
    if (!CountSolutions(board, 0, count, true, solution, nullptr, limit)) {
        return timedOut();
    }
    const TGrade grade = GradePuzzle(board, limit);
    // A stopped grading gives no usable grade, so it must be ruled out before GradedLevelOf turns
    // the grade into a level.
    if (grade.stopped) {
        return timedOut();
    }
    chosen.level = GradedLevelOf(grade);
    std::vector<int32_t> solved(solution.cells.begin(), solution.cells.end());
    // Cells without a digit all get the one mark -1: the values 0, -1 and 7 become -1, -1 and 7.
    for (int32_t& value : solved) {
        value = value < 1 ? -1 : value;
    }
    // The width comes first, so columns go before rows. For boards that are not square, swapping
    // them would spoil the layout.
    chosen.printed =
        PrintedPuzzle(static_cast<int>(grid.columns), static_cast<int>(grid.rows), solved);
    return TChosenResult::Taken;
}

// Checks every chosen puzzle before anything is drawn, and remembers refusals and timeouts until
// the loop is over. Returns the exit status.
int RunChosenBook(const TBookOptions& options, std::istream& in, std::ostream& out,
                  std::ostream& err) {
    // Done once, ahead of the first ChoosePuzzle, whose counting and grading run the engine.
    BuildCombinationTables();
    std::vector<TPrintedPuzzle> puzzles;
    std::vector<TGradedLevel> levels;
    bool refused = false;
    bool timedOut = false;
    // Every file is looked at, so that one run names every puzzle to mend.
    for (const std::string& source : options.files) {
        TChosenPuzzle chosen;
        switch (ChoosePuzzle(source, options, in, out, err, chosen)) {
        case TChosenResult::Taken:
            // The two lists grow together, so an index means the same puzzle in both; BookPages is
            // later given the grades alongside the puzzles.
            puzzles.push_back(std::move(chosen.printed));
            levels.push_back(chosen.level);
            break;
        case TChosenResult::Refused:
            refused = true;
            break;
        case TChosenResult::TimedOut:
            timedOut = true;
            break;
        }
    }
    // A refusal outranks a timeout: with three files, one taken, one refused and one timed out,
    // the status is ExitUnreadable. A single puzzle that was not taken is enough to stop the book.
    if (refused || timedOut) {
        err << "tessarine-cli book: no book was written\n";
        return refused ? ExitUnreadable : ExitTimedOut;
    }
    CCliGame cli("book", out, err);
    platform::HeadlessDesktop& desktop = cli.Desktop();
    // Indexed by the numeric value of TGradedLevel, so the entries must follow the order of its
    // enumerators, and a new level needs a name here.
    static constexpr int LevelNames[] = {StringDifficultyEasy, StringDifficultyMedium,
                                         StringDifficultyHard, StringDifficultyExpert};
    std::vector<std::string> grades;
    grades.reserve(levels.size());
    for (const TGradedLevel level : levels) {
        grades.push_back(desktop.LoadString(LevelNames[static_cast<size_t>(level)]));
    }
    const std::string heading = desktop.LoadString(StringAppName);
    const std::vector<TPage> pages = BookPages(
        puzzles, grades, heading, desktop.LoadString(StringSolutions) + " \u00b7 " + heading);
    return WritePagesOf(BookCommand.name, options.output, pages, err);
}

int RunBook(std::span<const std::string> arguments, std::istream& in, std::ostream& out,
            std::ostream& err) {
    TBookOptions options;
    std::string reason;
    if (!ReadOptions(arguments, options, reason)) {
        return ReportBadUsage(BookCommand, reason, err);
    }
    // ReadOptions has made sure that the options fit the kind of book chosen here.
    return options.files.empty() ? RunGeneratedBook(options, out, err)
                                 : RunChosenBook(options, in, out, err);
}

} // namespace

const TCliCommand BookCommand{
    "book", "Makes a puzzle book as PDF or SVG: numbered puzzles, solutions at the back.",
    "tessarine-cli book (--size N [--level 1|2|3|4] [--classic] [--seed S] [--count K] "
    "[--budget SECONDS] [--quiet] | [--input-format F] [--timeout SECONDS] FILE|ADDRESS...) "
    "-o BOOK.pdf|BOOK.svg",
    Details, RunBook};
