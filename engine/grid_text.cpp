/*
 * Converts grids between their typed text and TGridGrid cells, and derives a board text from those
 * cells. For reading, ReadGridText cuts each line into tokens and passes them to ReadGridCell,
 * which leaves the two sides of a clue to ReadClueSum. WriteGridText goes the other way through
 * Token, and BoardTextOf measures how far each clue runs before calling WriteBoardText. The cells
 * lie row after row, so BoardTextOf needs rows * columns of them to index correctly.
 */
#include "engine/grid_text.h"

#include <algorithm>
#include <istream>
#include <sstream>
#include <string_view>

namespace {

constexpr int32_t MaxClueSum = 45;

enum class TClueResult { Read, NotAClue, OutOfRange };

// One side of a clue: empty (absent, 0) or a decimal sum.
TClueResult ReadClueSum(std::string_view text, int32_t& sum) {
    sum = 0;
    if (text.empty()) {
        return TClueResult::Read;
    }
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return TClueResult::NotAClue;
    }
    // Leading zeros aside, three digits already exceed any sum.
    const size_t first = std::min(text.find_first_not_of('0'), text.size());
    // For zeros alone the search finds nothing and the minimum turns that into the text's size, so
    // "00" reads as 0. "017" reads as 17, while "100" is refused before the loop, which therefore
    // handles at most two digits and cannot overflow.
    if (text.size() - first > 2) {
        return TClueResult::OutOfRange;
    }
    for (const char c : text.substr(first)) {
        sum = sum * 10 + (c - '0');
    }
    return sum <= MaxClueSum ? TClueResult::Read : TClueResult::OutOfRange;
}

} // namespace

// The fixed one-character forms are tried before the clue form. The cell is reset first, but after
// a failure it may hold a sum from one side of the clue, so callers should use it only on success.
bool ReadGridCell(const std::string& token, TGridCell& cell, std::string& reason) {
    cell = TGridCell();
    if (token == "#") {
        cell.black = true;
        return true;
    }
    if (token == ".") {
        return true;
    }
    if (token.size() == 1 && token[0] >= '1' && token[0] <= '9') {
        cell.digit = token[0] - '0';
        return true;
    }
    const size_t slash = token.find('\\');
    // Exactly one backslash makes a clue; "1\2\3" falls through to the unknown cell message.
    if (slash != std::string::npos && token.find('\\', slash + 1) == std::string::npos) {
        const std::string_view text(token);
        const TClueResult down = ReadClueSum(text.substr(0, slash), cell.downSum);
        const TClueResult across = ReadClueSum(text.substr(slash + 1), cell.acrossSum);
        if (down == TClueResult::Read && across == TClueResult::Read) {
            // A lone "\" has both sides absent and becomes a black cell without clue, the same
            // cell as "#".
            cell.black = true;
            return true;
        }
        // Both sides being read was handled above, so here at least one numeric side is too large.
        // "46\3" gets this message, but "46\x" is reported as an unknown cell.
        if (down != TClueResult::NotAClue && across != TClueResult::NotAClue) {
            reason = "clue sum above 45 in \"" + token + "\"";
            return false;
        }
    }
    reason = "unknown cell \"" + token + "\"";
    return false;
}

namespace {

std::string Token(const TGridCell& cell) {
    if (!cell.black) {
        return cell.digit == 0 ? "." : std::to_string(cell.digit);
    }
    if (cell.downSum == 0 && cell.acrossSum == 0) {
        return "#";
    }
    std::string token;
    if (cell.downSum != 0) {
        token += std::to_string(cell.downSum);
    }
    // The backslash is written even when one side is absent, because its position tells down from
    // across: "17\" against "\17".
    token += '\\';
    if (cell.acrossSum != 0) {
        token += std::to_string(cell.acrossSum);
    }
    return token;
}

} // namespace

bool ReadGridText(std::istream& in, TGridText& grid, std::string& error) {
    TGridText read;
    std::string line;
    size_t lineNumber = 0;
    while (std::getline(in, line)) {
        // Blank lines are counted too, so that the number in an error matches the line in the
        // text.
        ++lineNumber;
        std::istringstream tokens(line);
        std::string token;
        size_t rowCells = 0;
        while (tokens >> token) {
            TGridCell cell;
            std::string reason;
            if (!ReadGridCell(token, cell, reason)) {
                error = "line " + std::to_string(lineNumber) + ": " + reason;
                return false;
            }
            read.cells.push_back(cell);
            ++rowCells;
        }
        if (rowCells == 0) {
            continue; // blank lines hold no row
        }
        if (read.rows == 0) {
            // The first line with cells fixes the width that later rows must match.
            read.columns = static_cast<uint32_t>(rowCells);
        } else if (rowCells != read.columns) {
            error = "line " + std::to_string(lineNumber) + ": " + std::to_string(rowCells) +
                    " cells where the first row has " + std::to_string(read.columns);
            return false;
        }
        ++read.rows;
    }
    // The loop ends on a read error just as it does at the end of the text. Without this check, a
    // grid cut short by such an error could pass as complete.
    if (in.bad()) {
        error = "the text cannot be read";
        return false;
    }
    if (read.rows == 0) {
        error = "no rows";
        return false;
    }
    // The result is handed over only here, so a failed read leaves the caller's grid unchanged.
    grid = std::move(read);
    return true;
}

std::string WriteGridText(const TGridText& grid) {
    std::vector<std::string> tokens;
    tokens.reserve(grid.cells.size());
    size_t width = 0;
    for (const TGridCell& cell : grid.cells) {
        tokens.push_back(Token(cell));
        // The widest token must be known before any padding, hence a separate pass before the text
        // is put together.
        width = std::max(width, tokens.back().size());
    }
    std::string text;
    for (size_t k = 0; k < tokens.size(); ++k) {
        // The test for zero columns comes first to avoid a division by zero; each token then gets
        // a line of its own.
        const bool rowStart = grid.columns == 0 || k % grid.columns == 0;
        if (!rowStart) {
            text += ' ';
        }
        text.append(width - tokens[k].size(), ' ');
        text += tokens[k];
        if (grid.columns == 0 || (k + 1) % grid.columns == 0) {
            text += '\n';
        }
    }
    return text;
}

TBoardText BoardTextOf(const TGridText& grid) {
    // The bounds are checked before the index is formed, so a clue on the bottom or right edge
    // ends its run without reading past the cells.
    const auto white = [&](uint32_t row, uint32_t column) {
        return row < grid.rows && column < grid.columns &&
               !grid.cells[row * grid.columns + column].black;
    };
    std::vector<uint32_t> unfillable;
    std::vector<TConstraintLine> constraints;
    for (uint32_t row = 0; row < grid.rows; ++row) {
        for (uint32_t column = 0; column < grid.columns; ++column) {
            const uint32_t index = row * grid.columns + column;
            const TGridCell& cell = grid.cells[index];
            if (!cell.black) {
                continue;
            }
            // Every black cell is listed here, clue cells included, in increasing order of index
            // because the scan goes row by row.
            unfillable.push_back(index);
            if (cell.downSum == 0 && cell.acrossSum == 0) {
                continue;
            }
            TConstraintLine& line = constraints.emplace_back();
            line.cell = index;
            if (cell.downSum != 0) {
                line.downSum = static_cast<uint32_t>(cell.downSum);
                // The length so far also gives the next cell to test. With a clue in row 0, white
                // cells in rows 1 and 2 and a black one in row 3, the loop stops at length 2.
                while (white(row + line.downLength + 1, column)) {
                    ++line.downLength;
                }
            }
            if (cell.acrossSum != 0) {
                line.acrossSum = static_cast<uint32_t>(cell.acrossSum);
                while (white(row, column + line.acrossLength + 1)) {
                    ++line.acrossLength;
                }
            }
        }
    }
    return WriteBoardText(grid.rows, grid.columns, unfillable, constraints);
}
