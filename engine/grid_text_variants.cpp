/*
 * Reads a grid written in any of several notations. One separator and one clue mark are settled
 * for the whole text before any line is cut, so a comma on one line decides how all of them are
 * split. SplitLine then cuts each line into tokens and ReadCell turns each token into a cell. The
 * tokens are views into the caller's text and are used up before the next line is split. The grid
 * is built locally and handed over once every line has passed.
 */
#include "engine/grid_text_variants.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t MaxClueSum = 45;
constexpr std::string_view Blanks = " \t\v\f\r";

enum class TSideResult { Read, NotASum, OutOfRange };

// One side of a clue: empty (absent, 0) or a decimal sum.
TSideResult ReadSide(std::string_view text, int32_t& sum) {
    sum = 0;
    // An empty side passes this test, since no character fails it, and then goes through the rest
    // with no digits to read, giving 0.
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return TSideResult::NotASum;
    }
    const size_t first = std::min(text.find_first_not_of('0'), text.size());
    // Only the digits after leading zeros count: "045" is 45, while "123" is out of range without
    // being converted.
    if (text.size() - first > 2) {
        return TSideResult::OutOfRange;
    }
    for (const char c : text.substr(first)) {
        sum = sum * 10 + (c - '0');
    }
    return sum <= MaxClueSum ? TSideResult::Read : TSideResult::OutOfRange;
}

bool ReadCell(std::string_view token, char mark, TClueOrder order, TGridCell& cell,
              std::string& reason) {
    cell = TGridCell();
    // A lone clue mark matches none of these characters and goes on to the clue form, where two
    // absent sides make a black cell without clue.
    if (token.size() == 1) {
        const char c = token[0];
        if (c == 'x' || c == 'X' || c == '-' || c == '#') {
            cell.black = true;
            return true;
        }
        if (c == '0' || c == '.' || c == '_') {
            return true;
        }
        if (c >= '1' && c <= '9') {
            cell.digit = c - '0';
            return true;
        }
    }
    const size_t at = token.find(mark);
    if (at != std::string_view::npos && token.find(mark, at + 1) == std::string_view::npos) {
        int32_t first = 0;
        int32_t second = 0;
        // The sides are read into locals because their meaning depends on the order. It also keeps
        // the cell at its defaults when a side is refused.
        const TSideResult before = ReadSide(token.substr(0, at), first);
        const TSideResult after = ReadSide(token.substr(at + 1), second);
        if (before == TSideResult::Read && after == TSideResult::Read) {
            cell.black = true;
            // With AcrossDown, "17/4" gives down 4 and across 17; with DownAcross it gives down 17
            // and across 4.
            cell.downSum = order == TClueOrder::DownAcross ? first : second;
            cell.acrossSum = order == TClueOrder::DownAcross ? second : first;
            return true;
        }
        // The range message needs both sides to be numeric; with anything else in the token, it is
        // reported as an unknown cell.
        if (before != TSideResult::NotASum && after != TSideResult::NotASum) {
            reason = "clue sum above 45 in \"" + std::string(token) + "\"";
            return false;
        }
    }
    reason = "unknown cell \"" + std::string(token) + "\"";
    return false;
}

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(Blanks);
    // Text of blanks alone has no first or last character to measure between, so it is answered
    // before the subtraction.
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// The cells of one line; false with the reason for an empty or blank-holding
// cell between separators.
bool SplitLine(std::string_view line, char separator, std::vector<std::string_view>& tokens,
               std::string& reason) {
    // The caller passes the same vector for every line, so the tokens of the previous line must go
    // first.
    tokens.clear();
    if (separator == ' ') {
        size_t at = 0;
        // A stretch of blanks counts as one separator, so this form cannot produce an empty cell.
        // The carriage return is among the blanks, which lets lines ending in one read normally.
        while ((at = line.find_first_not_of(Blanks, at)) != std::string_view::npos) {
            const size_t end = std::min(line.find_first_of(Blanks, at), line.size());
            tokens.push_back(line.substr(at, end - at));
            at = end;
        }
        return true;
    }
    std::string_view rest = Trimmed(line);
    // A blank line succeeds with no tokens, which the caller takes as no row.
    if (rest.empty()) {
        return true;
    }
    // One separator is dropped at each end: "|5|6|" becomes "5|6". In "||5" the second bar remains
    // and the line is refused for an empty cell.
    if (rest.front() == separator) {
        rest.remove_prefix(1);
    }
    // A line holding a single separator is empty by now, and the last character of an empty view
    // must not be read.
    if (!rest.empty() && rest.back() == separator) {
        rest.remove_suffix(1);
    }
    while (true) {
        const size_t end = rest.find(separator);
        const std::string_view token = Trimmed(rest.substr(0, end));
        if (token.empty()) {
            reason = std::string("an empty cell between two \"") + separator + "\"";
            return false;
        }
        // The token is already trimmed, so a blank found here lies between characters, as in "1
        // 2,3".
        if (token.find_first_of(Blanks) != std::string_view::npos) {
            reason = "blanks inside the cell \"" + std::string(token) + "\"";
            return false;
        }
        tokens.push_back(token);
        // This must come before the prefix is removed: adding 1 to npos wraps to 0, and the last
        // cell would be read over and over.
        if (end == std::string_view::npos) {
            return true;
        }
        rest.remove_prefix(end + 1);
    }
}

} // namespace

bool ReadGridTextVariant(std::string_view text, TClueOrder order, TGridText& grid,
                         std::string& error) {
    const bool commas = text.find(',') != std::string_view::npos;
    const bool bars = text.find('|') != std::string_view::npos;
    if (commas && bars) {
        error = "the text separates cells both with \",\" and with \"|\"";
        return false;
    }
    const bool backslashes = text.find('\\') != std::string_view::npos;
    const bool slashes = text.find('/') != std::string_view::npos;
    if (backslashes && slashes) {
        error = "the text marks clues both with \"\\\" and with \"/\"";
        return false;
    }
    // A text with neither commas nor bars is split at blanks. Likewise the backslash is the mark
    // when no slash occurs, even if the text has no clues at all.
    const char separator = commas ? ',' : bars ? '|' : ' ';
    const char mark = slashes ? '/' : '\\';

    TGridText read;
    std::vector<std::string_view> tokens;
    size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without a line feed takes all that is left, which ends the loop. A line feed
        // at the very end leaves nothing behind it, so it adds no further line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        std::string reason;
        if (!SplitLine(line, separator, tokens, reason)) {
            error = "line " + std::to_string(lineNumber) + ": " + reason;
            return false;
        }
        if (tokens.empty()) {
            continue; // blank lines hold no row
        }
        for (const std::string_view token : tokens) {
            TGridCell cell;
            if (!ReadCell(token, mark, order, cell, reason)) {
                error = "line " + std::to_string(lineNumber) + ": " + reason;
                return false;
            }
            // Cells are added before the row's width is checked; a mismatch discards the whole
            // local grid, so no partial row gets out.
            read.cells.push_back(cell);
        }
        if (read.rows == 0) {
            read.columns = static_cast<uint32_t>(tokens.size());
        } else if (tokens.size() != read.columns) {
            error = "line " + std::to_string(lineNumber) + ": " + std::to_string(tokens.size()) +
                    " cells where the first row has " + std::to_string(read.columns);
            return false;
        }
        ++read.rows;
    }
    if (read.rows == 0) {
        error = "no rows";
        return false;
    }
    grid = std::move(read);
    return true;
}
