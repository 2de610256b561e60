#include "game/page_layout.h"
#include "platform/clock.h"
#include "platform/escaped_text.h"
#include "resources/resource_ids.h"
#include "tools/cli/commands.h"
#include "tools/cli/game_desktop.h"
#include "tools/cli/graded_options.h"
#include "tools/cli/page_files.h"
#include "tools/cli/puzzle_series.h"

#include <ostream>

namespace {

constexpr uint32_t SmallestSize = 3;
constexpr uint32_t LargestSize = 16;
constexpr uint32_t LargestCount = 1000;

constexpr std::string_view Details =
    "Makes a puzzle book: the puzzles that tessarine-cli generate --graded makes\n"
    "with the same size, level, seed and count (or, with --classic, those of\n"
    "generate without it), drawn as the game's File > Export draws a\n"
    "puzzle, several to a page and numbered from 1, and their solutions at the\n"
    "back, smaller. The title line of every page gives the size, the level and\n"
    "the first seed, so that the book can be made again.\n"
    "\n"
    "Options:\n"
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
    "  4   BOOK could not be written\n"
    "  64  bad usage\n"
    "  69  this tessarine-cli was built without Qt, which draws the files\n";

struct TBookOptions {
    uint32_t size = 0;
    uint32_t level = 2;
    std::optional<uint32_t> seed;
    uint32_t count = 1;
    uint32_t budget = 10;
    bool quiet = false;
    bool classic = false;
    std::string output;
};

// Reads the options; false with the reason when they are not usable.
bool ReadOptions(std::span<const std::string> arguments, TBookOptions& options,
                 std::string& reason) {
    const auto takeValue = [&](std::string_view name, const std::string& value) {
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
        if (name == "--budget") {
            return ReadNumber(value, 0, UINT32_MAX, options.budget);
        }
        options.output = value; // -o
        return IsPageFilePath(value);
    };
    if (!ReadCommandOptions(
            arguments, {"--quiet", "--classic"},
            {"--size", "--level", "--seed", "--count", "--budget", "-o"},
            [&](std::string_view flag) {
                (flag == "--classic" ? options.classic : options.quiet) = true;
            },
            takeValue, reason)) {
        return false;
    }
    reason = CountBeyondSize(options.size, options.count);
    if (reason.empty()) {
        reason = LevelChoiceProblem(!options.classic, options.level);
    }
    if (options.size == 0) {
        reason = "--size is required";
    } else if (options.output.empty()) {
        reason = "-o is required";
    }
    return reason.empty();
}

int RunBook(std::span<const std::string> arguments, std::istream&, std::ostream& out,
            std::ostream& err) {
    TBookOptions options;
    std::string reason;
    if (!ReadOptions(arguments, options, reason)) {
        return ReportBadUsage(BookCommand, reason, err);
    }
    const uint32_t seed = options.seed.value_or(platform::GetTickCount());
    if (!options.seed && !options.quiet) {
        err << "tessarine-cli book: seed " << seed << '\n';
    }

    const int side = static_cast<int>(options.size);
    CPuzzleSeries series(
        LevelRequest(!options.classic, options.size, options.level, options.budget), seed);
    std::vector<TPrintedPuzzle> puzzles;
    {
        const CGeneratorDiagnostics diagnostics(err, options.quiet);
        for (uint32_t i = 0; i < options.count; ++i) {
            const std::vector<int32_t>* solved = series.Next();
            if (solved == nullptr) {
                err << "tessarine-cli book: " << SeriesEndText(series, side, i)
                    << ", and no book was written\n";
                return series.Ending() == TGenerationResult::OutOfTime ? ExitBudgetRanOut
                                                                       : ExitNoSolution;
            }
            puzzles.push_back(PrintedPuzzle(side, side, *solved));
        }
    }
    CCliGame cli("book", out, err);
    platform::HeadlessDesktop& desktop = cli.Desktop();
    const std::string heading = PuzzleTitle(desktop, side, side, options.level, seed);
    const std::vector<TPage> pages =
        BookPages(puzzles, heading, desktop.LoadString(StringSolutions) + " \u00b7 " + heading);
    return WritePagesOf(BookCommand.name, options.output, pages, err);
}

} // namespace

const TCliCommand BookCommand{
    "book", "Makes a puzzle book as PDF or SVG: numbered puzzles, solutions at the back.",
    "tessarine-cli book --size N [--level 1|2|3|4] [--classic] [--seed S] [--count K] [--budget "
    "SECONDS] "
    "[--quiet] -o BOOK.pdf|BOOK.svg",
    Details, RunBook};
