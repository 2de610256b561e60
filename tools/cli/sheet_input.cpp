/*
 * Reads, completes and writes puzzle sheets for the commands. OpenSavedPuzzle decides by content,
 * not by file name, whether the bytes become a TPuzzleSheet or go to the game, so a caller looks
 * at the optional to learn which of the two was filled. AddUniqueSolution passes the clues through
 * board text to the solver, and SheetSolutionText prints what is stored; both treat the solution
 * as one entry per grid cell, in the same order.
 */
#include "tools/cli/sheet_input.h"

#include "engine/board_text.h"
#include "engine/combinations.h"
#include "engine/solver.h"
#include "platform/diagnostics.h"
#include "platform/escaped_text.h"
#include "platform/files.h"
#include "tools/cli/commands.h"

#include <algorithm>
#include <ostream>
#include <sstream>

namespace {
// Far beyond what the published puzzles need (the largest take a few
// thousand nodes), and a bound on what a hard grid may cost an import.
constexpr uint64_t SolutionSearchNodes = 2'000'000;
} // namespace

bool OpenSavedPuzzle(CCliGame& cli, std::string_view command, const std::string& name,
                     std::istream& in, std::ostream& err, std::optional<TPuzzleSheet>& sheet) {
    std::string bytes;
    platform::ReadResult read = platform::ReadResult::Read;
    if (name == "-") {
        read = platform::ReadStream(in, MaxInputTextBytes, bytes);
        if (read == platform::ReadResult::CannotOpen) {
            err << "tessarine-cli " << command << ": cannot read standard input\n";
            return false;
        }
    } else {
        read = platform::ReadFile(name, MaxPuzzleSheetBytes, bytes);
    }
    // Anything but a sheet, a file that cannot be read included, goes to the
    // game, whose messages say why it refuses it.
    if (read != platform::ReadResult::Read || !LooksLikePuzzleSheet(bytes)) {
        // Standard input has been consumed by now, so its bytes are handed over, while a file is
        // passed on by name.
        return name == "-" ? cli.OpenRead(name, bytes) : cli.Open(name, in);
    }
    TPuzzleSheet content;
    std::string error;
    if (!ReadPuzzleSheet(bytes, content, error)) {
        err << "tessarine-cli " << command << ": " << FileNameInMessages(name) << ": "
            << platform::EscapedText(error) << '\n';
        return false;
    }
    sheet = std::move(content);
    return true;
}

void AddUniqueSolution(TPuzzleSheet& sheet) {
    // The digits are cleared in a copy, so the search sees the clues alone and the sheet keeps
    // what the player entered.
    TGridText clues = sheet.grid;
    for (TGridCell& cell : clues.cells) {
        cell.digit = 0;
    }
    BuildCombinationTables();
    TBoard board;
    // A grid that is no board has no solution; why is not this caller's to say.
    std::ostringstream unused;
    // Lasts to the end of the function, so diagnostics of the search are dropped as well as those
    // of the parser.
    const platform::DiagnosticsRedirect quiet(unused);
    if (!ParseBoardText(BoardTextOf(clues), board)) {
        return;
    }
    TBoard solution;
    uint32_t count = 0;
    // A search that gives up returns false and leaves the sheet unchanged, as do counts other than
    // 1. The bound is on nodes and the stop flag is null, so the outcome does not depend on the
    // speed of the machine.
    if (!CountSolutions(board, 0, count, true, solution, nullptr, {nullptr, SolutionSearchNodes}) ||
        count != 1) {
        return;
    }
    sheet.solution.assign(sheet.grid.cells.size(), 0);
    for (size_t cell = 0; cell < sheet.solution.size(); ++cell) {
        const int32_t value = solution.cells[cell];
        // Black cells are negative in a board, and -1 stored directly in a uint8_t would become
        // 255; values outside 1 to 9 are stored as 0.
        sheet.solution[cell] = value >= 1 && value <= 9 ? static_cast<uint8_t>(value) : 0;
    }
}

bool IsSheetPath(const std::string& path) {
    constexpr std::string_view Extension = ".tessarine";
    // A path shorter than the extension has to leave here, since the subtraction below would point
    // before its start.
    if (path.size() < Extension.size()) {
        return false;
    }
    // The path's characters are lowered and the extension's are not, so Extension must be written
    // in lower case. The cast is needed because std::tolower does not accept negative values other
    // than EOF, which a plain char above 127 can be.
    return std::equal(
        Extension.begin(), Extension.end(), path.end() - Extension.size(),
        [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

bool IsKpzPath(const std::string& path) {
    constexpr std::string_view Extension = ".kpz";
    if (path.size() < Extension.size()) {
        return false;
    }
    // The last four characters decide: "a.KPZ" matches and "a.kpz.bak" does not.
    return std::equal(
        Extension.begin(), Extension.end(), path.end() - Extension.size(),
        [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

bool WriteSheetFile(std::string_view command, const TPuzzleSheet& sheet, const std::string& path,
                    std::ostream& out, std::ostream& err) {
    const std::string text = WritePuzzleSheet(sheet);
    if (path == "-") {
        out << text;
        return true;
    }
    std::string reason;
    if (!platform::ReplaceFile(path, text, false, &reason)) {
        err << "tessarine-cli " << command << ": cannot write " << FileNameInMessages(path, true)
            << ": " << platform::EscapedText(reason) << '\n';
        return false;
    }
    return true;
}

std::string SheetSolutionText(const TPuzzleSheet& sheet) {
    std::string text;
    for (size_t cell = 0; cell < sheet.solution.size(); ++cell) {
        text += sheet.grid.cells[cell].black ? "#" : std::to_string(sheet.solution[cell]);
        // The index of the following cell tells whether a row is complete: at width 5, cells 4 and
        // 9 end their lines.
        text += (cell + 1) % sheet.width != 0 ? ' ' : '\n';
    }
    return text;
}
