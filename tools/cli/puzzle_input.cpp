/*
 * Turns the names of --input-format into TInputFormat values and fetches the text of a puzzle
 * source. That text is either the argument itself, when it looks like an address, or whatever
 * ReadInputText reads; neither function here parses it.
 */
#include "tools/cli/puzzle_input.h"

#include "tools/cli/commands.h"

#include <filesystem>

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
    // Names are compared exactly, so "Grid" is refused. For a name not in the table, format keeps
    // the value it had.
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

bool ReadPuzzleSourceText(std::string_view command, const std::string& source, std::istream& in,
                          std::ostream& err, std::string& text) {
    std::error_code unused;
    // A path may run through a folder named kakuro, so an existing file wins over the address
    // reading. The overload with an error code does not throw: if the lookup fails, for instance
    // because the address is too long for a file name, the argument counts as an address.
    if (source.find("kakuro/") != std::string::npos && !std::filesystem::exists(source, unused)) {
        text = source;
        return true;
    }
    return ReadInputText(command, source, in, err, text);
}
