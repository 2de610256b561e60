#include "tools/cli/puzzle_input.h"

#include "engine/grid_text_variants.h"
#include "engine/puzzle_address.h"
#include "tools/cli/commands.h"

#include <filesystem>
#include <sstream>

namespace {

// Board text starts with the two numbers of its dimensions; grid text never does.
bool LooksLikeBoardText(const std::string& text) {
    std::istringstream lines(text);
    std::string first;
    std::getline(lines, first);
    std::istringstream tokens(first);
    std::string token;
    int count = 0;
    while (tokens >> token) {
        if (token.find_first_not_of("0123456789") != std::string::npos) {
            return false;
        }
        ++count;
    }
    return count == 2;
}

bool ReadProgramGrid(const std::string& text, TGridText& grid, std::string& error) {
    std::istringstream in(text);
    return ReadGridText(in, grid, error);
}

} // namespace

const std::string_view InputFormatHelp =
    "  --input-format F   how FILE is written; F is one of\n"
    "                       auto         (default) found from the text, as below\n"
    "                       grid         the grid format of this program only\n"
    "                       address      a puzzle address, \"...kakuro/COLS/ROWS/BODY\"\n"
    "                       down-across  grid text as published sets write it: \"x\",\n"
    "                                    \"X\", \"-\" or \"#\" a black cell, \"0\", \".\" or\n"
    "                                    \"_\" a white one, a clue cell \"DOWN\\ACROSS\"\n"
    "                                    or \"DOWN/ACROSS\"; cells separated by blanks,\n"
    "                                    by \",\" or by \"|\"\n"
    "                       across-down  the same with clues \"ACROSS\\DOWN\" or\n"
    "                                    \"ACROSS/DOWN\"\n"
    "                     auto takes a sheet (a .tessarine file) by its clues, a text\n"
    "                     holding \"kakuro/\" as an address, then the grid format, then\n"
    "                     down-across. A text separating cells with both \",\" and \"|\",\n"
    "                     or marking clues with both \"\\\" and \"/\", is refused as\n"
    "                     ambiguous.\n";

bool ReadInputFormat(std::string_view name, TInputFormat& format) {
    struct TName {
        std::string_view name;
        TInputFormat format;
    };
    static constexpr TName names[] = {
        {"auto", TInputFormat::Detect},
        {"board", TInputFormat::Board},
        {"grid", TInputFormat::Grid},
        {"address", TInputFormat::Address},
        {"down-across", TInputFormat::DownAcross},
        {"across-down", TInputFormat::AcrossDown},
    };
    for (const TName& entry : names) {
        if (entry.name == name) {
            format = entry.format;
            return true;
        }
    }
    return false;
}

bool ReadPuzzleInput(const std::string& text, TInputFormat format, bool boardTextTaken,
                     TPuzzleInput& input, std::string& error) {
    input.sheet.reset();
    if (format == TInputFormat::Detect && LooksLikePuzzleSheet(text)) {
        TPuzzleSheet sheet;
        if (!ReadPuzzleSheet(text, sheet, error)) {
            return false;
        }
        input.boardText = false;
        input.grid = sheet.grid;
        for (TGridCell& cell : input.grid.cells) {
            cell.digit = 0;
        }
        input.sheet = std::move(sheet);
        return true;
    }
    if (format == TInputFormat::Detect) {
        if (boardTextTaken && LooksLikeBoardText(text)) {
            format = TInputFormat::Board;
        } else if (text.find("kakuro/") != std::string::npos) {
            format = TInputFormat::Address;
        } else {
            TGridText grid;
            std::string unused;
            if (ReadProgramGrid(text, grid, unused)) {
                input.boardText = false;
                input.grid = std::move(grid);
                return true;
            }
            format = TInputFormat::DownAcross;
        }
    }
    input.boardText = format == TInputFormat::Board;
    if (format == TInputFormat::Board) {
        if (!boardTextTaken) {
            error = "this command reads no board text";
            return false;
        }
        input.board = SplitBoardText(text);
        return true;
    }
    if (format == TInputFormat::Grid) {
        return ReadProgramGrid(text, input.grid, error);
    }
    if (format == TInputFormat::Address) {
        return ReadPuzzleAddress(text, input.grid, error);
    }
    const TClueOrder order =
        format == TInputFormat::AcrossDown ? TClueOrder::AcrossDown : TClueOrder::DownAcross;
    return ReadGridTextVariant(text, order, input.grid, error);
}

bool ReadPuzzleSourceText(std::string_view command, const std::string& source, std::istream& in,
                          std::ostream& err, std::string& text) {
    std::error_code unused;
    if (source.find("kakuro/") != std::string::npos && !std::filesystem::exists(source, unused)) {
        text = source;
        return true;
    }
    return ReadInputText(command, source, in, err, text);
}
