/*
 * Moves puzzles between shared forms and this program's files. RunImport gets text from an
 * address, a file or standard input, parses it into a TGridText, and lets the output name choose
 * between a sheet, a .kpz file and plain grid text. ExportAddress goes the other way and prints
 * the address of a puzzle. Both use ReadSourceText and ReadImported, which take the command's name
 * so that messages carry the right one.
 */
#include "engine/puzzle_address.h"
#include "platform/escaped_text.h"
#include "platform/files.h"
#include "tools/cli/commands.h"
#include "tools/cli/game_desktop.h"
#include "tools/cli/puzzle_input.h"
#include "tools/cli/sheet_input.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>

namespace {

// The help is split in two so that the shared description of input formats can stand between the
// halves; ImportDetails joins them. This half ends with the "Options:" heading that the shared
// text continues.
constexpr std::string_view DetailsBefore =
    "Reads a puzzle from an address, \"https://puzz.link/p?kakuro/COLS/ROWS/BODY\"\n"
    "(any argument holding \"kakuro/\" that names no file is taken as one; older\n"
    "hosts and forms with the same part after \"kakuro/\" too), or from FILE\n"
    "(\"-\": standard input) holding an address or grid text in any of the forms\n"
    "below, and writes it to OUT:\n"
    "  OUT.kpz   (any case) the puzzle is entered and checked as tessarine-cli\n"
    "            check does, and saved when it passes; messages and exit status are\n"
    "            check's. A .kpz file holds square grids of 2 to 14 cells a side;\n"
    "            a grid of another size or shape is refused, to be written to a\n"
    "            .tessarine file.\n"
    "  OUT.tessarine  (any case) a sheet, the successor of .kpz for any size and\n"
    "            shape from 2 x 2 to 50 x 50 (docs/file-formats.md): UTF-8 text, the\n"
    "            grid in the grid format, the grid's digits as entered, and the\n"
    "            solution when the clues have exactly one (found within a bounded\n"
    "            search). The file is replaced only once it is complete.\n"
    "  OUT       any other name: the grid format of this program, as check reads\n"
    "            it, for a grid of any size; \"-\" writes it to standard output. The\n"
    "            file is replaced only once it is complete.\n"
    "An address gives a grid with its top clue row and left clue column; COLS and\n"
    "ROWS, 1 to 99 each, count the cells without them.\n"
    "\n"
    "Options:\n";
constexpr std::string_view DetailsAfter =
    "\n"
    "Exit status (without .kpz):\n"
    "  0   written\n"
    "  3   FILE cannot be read, or the address or the grid is bad (the reason is\n"
    "      on standard error); a grid too large for OUT.tessarine, or one that\n"
    "      OUT.kpz cannot hold\n"
    "  4   OUT could not be written\n"
    "  64  bad usage\n";

// Rows and columns are tested separately, so a sheet need not be square.
bool FitsSheet(const TGridText& grid) {
    return grid.rows >= MinSheetSide && grid.rows <= MaxSheetSide && grid.columns >= MinSheetSide &&
           grid.columns <= MaxSheetSide;
}

// The largest side of a .kpz file, square as it always is; larger and other
// grids go into sheets.
constexpr uint32_t KpzLargestSide = 14;

// A 14 x 14 grid fits; 15 x 15 is too large and 9 x 10 is not square. The sides include the clue
// row and column.
bool FitsKpz(const TGridText& grid) {
    return grid.rows == grid.columns && grid.rows >= 2 && grid.rows <= KpzLargestSide;
}

// The text of an address given as the argument, or of the file it names (a
// file is read even when its path holds "kakuro/").
bool ReadSourceText(std::string_view command, const std::string& source, std::istream& in,
                    std::ostream& err, std::string& text) {
    // With an error code, exists does not throw. A text that is no valid path counts as no file
    // and is then taken as an address.
    std::error_code unused;
    // Both conditions matter. A path such as kakuro/a.txt is read as a file if it exists; if it
    // does not, the argument itself becomes the text to parse, and any error comes from the
    // parser.
    if (source.find("kakuro/") != std::string::npos && !std::filesystem::exists(source, unused)) {
        text = source;
        return true;
    }
    return ReadInputText(command, source, in, err, text);
}

bool ReadImported(std::string_view command, const std::string& source, const std::string& text,
                  TInputFormat format, std::ostream& err, TGridText& grid) {
    TPuzzleInput input;
    std::string error;
    if (!ReadPuzzleInput(text, format, false, input, error)) {
        err << "tessarine-cli " << command << ": " << FileNameInMessages(source) << ": "
            << platform::EscapedText(error) << '\n';
        return false;
    }
    // The parsed input is a local about to be destroyed, so its grid can be moved out. On failure
    // the caller's grid is left untouched.
    grid = std::move(input.grid);
    return true;
}

int RunImport(std::span<const std::string> arguments, std::istream& in, std::ostream& out,
              std::ostream& err) {
    std::optional<std::string> source;
    std::optional<std::string> output;
    TInputFormat format = TInputFormat::Detect;
    std::string reason;
    if (!ReadCommandOptions(
            arguments, {}, {"-o", "--input-format"}, [](std::string_view) {},
            [&](std::string_view name, const std::string& value) {
                if (name == "--input-format") {
                    return ReadInputFormat(value, format);
                }
                // An empty -o value is refused here, so the code below can rely on a non-empty
                // output name.
                output = value;
                return !value.empty();
            },
            reason,
            [&](const std::string& operand) {
                // Accepts the first operand and refuses a second by returning false. The second
                // has overwritten source by then, but that does no harm because the command ends
                // with bad usage.
                const bool first = !source;
                source = operand;
                return first;
            })) {
        return ReportBadUsage(ImportCommand, reason, err);
    }
    // If both are missing, the source is the one reported.
    if (!source || !output) {
        return ReportBadUsage(ImportCommand,
                              source ? "-o is required" : "ADDRESS or FILE is required", err);
    }
    std::string text;
    TGridText grid;
    // The || stops at the first failure, so an unread source is not parsed. Both functions write
    // their own message, which leaves just the status to return.
    if (!ReadSourceText("import", *source, in, err, text) ||
        !ReadImported("import", *source, text, format, err, grid)) {
        return ExitUnreadable;
    }
    // The output name is tested in a fixed order: sheet, .kpz, "-", then any other name. Size
    // limits are checked before anything is written, so a refused grid leaves an existing OUT as
    // it was.
    if (IsSheetPath(*output)) {
        if (!FitsSheet(grid)) {
            err << "tessarine-cli import: " << FileNameInMessages(*source) << ": a sheet holds "
                << MinSheetSide << " to " << MaxSheetSide << " cells a side; this grid has "
                << grid.rows << " rows and " << grid.columns << " columns\n";
            return ExitUnreadable;
        }
        TPuzzleSheet sheet = PuzzleSheetOfGrid(grid);
        // Adds the solution to the sheet when the clues have exactly one. There is no result to
        // test here: the sheet is written either way.
        AddUniqueSolution(sheet);
        return WriteSheetFile("import", sheet, *output, out, err) ? ExitSuccess : ExitNotWritten;
    }
    // Refused here and not left to the check command, so that the message can name the grid's size
    // and point to the sheet format.
    if (IsKpzPath(*output) && !FitsKpz(grid)) {
        err << "tessarine-cli import: " << FileNameInMessages(*source) << ": a .kpz file holds "
            << "square grids of 2 to " << KpzLargestSide << " cells a side; this one has "
            << grid.rows << " rows and " << grid.columns
            << " columns: write it to a .tessarine file\n";
        return ExitUnreadable;
    }
    if (IsKpzPath(*output)) {
        // The grid is written out as text and fed to the check command as its standard input,
        // which is what "-" selects. Import thus applies the same rules as check, and check's
        // messages and exit status become its own.
        std::istringstream gridText(WriteGridText(grid));
        const std::string checkArguments[] = {"-", "-o", *output};
        return CheckCommand.run(std::span<const std::string>(checkArguments), gridText, out, err);
    }
    // Comes before the file is written, as "-" would otherwise become a file of that name.
    if (*output == "-") {
        out << WriteGridText(grid);
        return ExitSuccess;
    }
    std::string writeError;
    // Any other name gets the grid text. The reason for a failure comes back in writeError and is
    // escaped before it is shown.
    if (!platform::ReplaceFile(*output, WriteGridText(grid), false, &writeError)) {
        err << "tessarine-cli import: cannot write " << FileNameInMessages(*output, true) << ": "
            << platform::EscapedText(writeError) << '\n';
        return ExitNotWritten;
    }
    return ExitSuccess;
}

// Built when the program starts, as a std::string cannot be joined at compile time here. Objects
// in one file are initialized from top to bottom, so it has to stay above ImportCommand, which
// uses it.
const std::string ImportDetails =
    std::string(DetailsBefore) + std::string(InputFormatHelp) + std::string(DetailsAfter);

} // namespace

// Prints the address of a puzzle from any source that import reads, and from puzzle files as well.
// Just the address goes to out, so it can be piped on; the returned value is the exit status.
int ExportAddress(const std::string& source, TInputFormat format, std::istream& in,
                  std::ostream& out, std::ostream& err) {
    TGridText grid;
    std::string text;
    if (!ReadSourceText("export", source, in, err, text)) {
        return ExitUnreadable;
    }
    // Tested first, since a puzzle file is not grid text and goes through the game instead. The
    // format argument has no effect on this path.
    if (platform::FirstLineAsAscii(text).starts_with("wksf")) {
        CCliGame cli("export", out, err);
        // The text has already been read, from a file or from standard input, so OpenRead serves
        // both cases.
        if (!cli.OpenRead(source, text)) {
            return ExitUnreadable;
        }
        grid = PlayedGrid(cli.Game());
    } else if (!ReadImported("export", source, text, format, err, grid)) {
        return ExitUnreadable;
    }
    std::string address;
    std::string error;
    // Not every grid can be expressed as an address. The reason comes back in error, and nothing
    // has been written to out at that point.
    if (!WritePuzzleAddress(grid, address, error)) {
        err << "tessarine-cli export: " << FileNameInMessages(source)
            << ": the puzzle has no address: " << error << '\n';
        return ExitUnreadable;
    }
    out << address << '\n';
    return ExitSuccess;
}

// Takes ImportDetails, the joined help, where the other commands pass their Details constant
// directly.
const TCliCommand ImportCommand{
    "import", "Reads a shared puzzle address or a published grid text into the game's formats.",
    "tessarine-cli import ADDRESS|FILE -o OUT.kpz|OUT.tessarine|OUT [--input-format F]",
    ImportDetails, RunImport};
