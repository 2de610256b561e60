#include "tools/cli/sheet_input.h"

#include "platform/escaped_text.h"
#include "platform/files.h"
#include "tools/cli/commands.h"

#include <algorithm>
#include <ostream>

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

bool IsSheetPath(const std::string& path) {
    constexpr std::string_view Extension = ".tessarine";
    if (path.size() < Extension.size()) {
        return false;
    }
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
        text += (cell + 1) % sheet.width != 0 ? ' ' : '\n';
    }
    return text;
}
