/*
 * Turns the text of a puzzle address into a grid of clue and white cells, and such a grid back
 * into text. Reading eats the text from the front: two side lengths, then a body whose inner cells
 * decide which outside sums have to follow them. The result is built in a local grid and handed
 * over once the last character is accounted for. Writing first refuses grids the text cannot
 * express, then emits the same parts in the same order, so both directions must keep to one
 * character table and one cell order.
 */
#include "engine/puzzle_address.h"

#include <charconv>
#include <vector>

namespace {

// The sum characters end here: 'Z' is 20 + 25 = 45, which is also 1 + 2 + ... + 9, the most that
// different digits can add up to.
constexpr int32_t MaxSum = 45;
// One character carries at most this many white cells, since 'k' + 16 - 1 is 'z'.
constexpr int32_t LongestCount = 16;
constexpr std::string_view Puzzle = "kakuro/";

// The value of a sum character, or -1 for a character that is none.
int32_t SumValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'j') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'Z') {
        return c - 'A' + 20;
    }
    // Small letters from k on end up here too. That keeps them free for WhiteCount, so one
    // character is enough to tell a white run from a clue.
    return -1;
}

// The inverse of SumValue, for sums from 0 to 45: 27 gives 'A' + 7 = 'H'. It does not check the
// range; WritePuzzleAddress refuses other sums before calling it.
char SumCharacter(int32_t sum) {
    if (sum < 10) {
        return static_cast<char>('0' + sum);
    }
    if (sum < 20) {
        return static_cast<char>('a' + sum - 10);
    }
    return static_cast<char>('A' + sum - 20);
}

// The number of white cells a count character stands for, or 0.
int32_t WhiteCount(char c) {
    return c >= 'k' && c <= 'z' ? c - 'k' + 1 : 0;
}

// Names a character for an error message. Blanks, control bytes and bytes above 0x7e are given in
// hexadecimal, so that the message stays one readable line.
std::string Shown(char c) {
    if (c >= 0x21 && c <= 0x7e) {
        return std::string("\"") + c + "\"";
    }
    static const char hex[] = "0123456789ABCDEF";
    // Where char is signed, a byte from 0x80 up is negative and would index before the start of
    // hex.
    const auto byte = static_cast<unsigned char>(c);
    return std::string("the byte 0x") + hex[byte >> 4] + hex[byte & 15];
}

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    // Some character is not blank at this point, so the search from the back succeeds as well.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Reads "NUMBER/" at the front of text into value, within 1 to MaxAddressSide.
bool ReadSide(std::string_view& text, const char* name, uint32_t& value, std::string& error) {
    const size_t slash = text.find('/');
    const std::string_view number = text.substr(0, slash);
    const char* const end = number.data() + number.size();
    // On overflow from_chars still steps over all the digits and leaves value alone. stop == end
    // then means a plain number that is too large, which gets the range message, while "12x" gets
    // the message about a missing side.
    const auto [stop, failure] = std::from_chars(number.data(), end, value);
    const bool tooLarge = failure == std::errc::result_out_of_range && stop == end;
    if (slash == std::string_view::npos || number.empty() ||
        (failure != std::errc() && !tooLarge) || stop != end) {
        error = std::string("the address has no ") + name + " (\"kakuro/COLS/ROWS/BODY\")";
        return false;
    }
    if (tooLarge || value < 1 || value > MaxAddressSide) {
        error = std::string("the ") + name + " " + std::string(number) + " is not from 1 to " +
                std::to_string(MaxAddressSide);
        return false;
    }
    // Moves past the slash, so the next call starts at the next number. On failure text keeps its
    // front.
    text.remove_prefix(slash + 1);
    return true;
}

} // namespace

bool ReadPuzzleAddress(std::string_view text, TGridText& grid, std::string& error) {
    text = Trimmed(text);
    const size_t start = text.find(Puzzle);
    if (start == std::string_view::npos) {
        error = "not a cross-sum puzzle address: no \"kakuro/\" in it";
        return false;
    }
    text.remove_prefix(start + Puzzle.size());
    uint32_t columns = 0;
    uint32_t rows = 0;
    // The order matters: the width comes first in the text, and the second call continues where
    // the first one stopped.
    if (!ReadSide(text, "width", columns, error) || !ReadSide(text, "height", rows, error)) {
        return false;
    }
    const std::string_view body = text;
    const size_t cellCount = static_cast<size_t>(columns) * rows;

    // Everything goes into this grid, so that a failure halfway through the body leaves the
    // caller's grid untouched.
    TGridText read;
    read.rows = rows + 1;
    read.columns = columns + 1;
    read.cells.resize(static_cast<size_t>(read.rows) * read.columns);
    // Maps the inner cell k, counted row by row, to its place in the larger grid. With 3 columns,
    // k = 4 is inner row 1, column 1, so it lands at (1 + 1) * 4 + 1 + 1 = 10.
    const auto inner = [&](size_t k) -> TGridCell& {
        return read.cells[(k / columns + 1) * read.columns + k % columns + 1];
    };
    for (uint32_t column = 0; column < read.columns; ++column) {
        read.cells[column].black = true;
    }
    for (uint32_t row = 0; row < read.rows; ++row) {
        read.cells[row * read.columns].black = true;
    }

    size_t at = 0;
    size_t cell = 0;
    // Captures cell by reference, so the message gives the count reached at the moment of the
    // call.
    const auto bodyEnds = [&] {
        error = "the body ends after " + std::to_string(cell) + " of " + std::to_string(cellCount) +
                " cells";
        return false;
    };
    // at is the position in the body and cell the next inner cell to fill. Each pass consumes one
    // or two characters and at least one cell.
    while (cell < cellCount) {
        if (at == body.size()) {
            return bodyEnds();
        }
        const char c = body[at];
        if (const int32_t count = WhiteCount(c); count > 0) {
            // A run may go on over the end of a row, but not past the last cell. With 3 columns,
            // "n" covers 4 cells: the first row and one cell of the second.
            if (cell + static_cast<size_t>(count) > cellCount) {
                error = "the white cells at character " + std::to_string(at + 1) +
                        " of the body run past the last of " + std::to_string(cellCount) + " cells";
                return false;
            }
            // White cells are only skipped, which leaves them in the state resize gave them.
            cell += static_cast<size_t>(count);
            ++at;
            continue;
        }
        // Whatever is not a run must be a clue cell. It turns black before its sums are checked,
        // which does no harm because a failure drops the whole grid.
        TGridCell& clue = inner(cell);
        clue.black = true;
        if (c == '.') {
            ++at;
            ++cell;
            continue;
        }
        if (SumValue(c) < 0) {
            error = "character " + std::to_string(at + 1) + " of the body, " + Shown(c) +
                    ", is neither a cell nor a sum";
            return false;
        }
        if (at + 1 == body.size()) {
            error = "the body ends inside the clue of cell " + std::to_string(cell + 1) + " of " +
                    std::to_string(cellCount);
            return false;
        }
        const int32_t across = SumValue(body[at + 1]);
        if (across < 0) {
            error = "character " + std::to_string(at + 2) + " of the body, " + Shown(body[at + 1]) +
                    ", is not a sum";
            return false;
        }
        // The down sum comes first: "3a" is 3 down and 10 across. "00" is accepted as well and
        // gives the same cell as ".".
        clue.downSum = SumValue(c);
        clue.acrossSum = across;
        at += 2;
        ++cell;
    }

    // The outside sums: above the columns, then left of the rows, that start white.
    std::vector<TGridCell*> outside;
    for (uint32_t column = 0; column < columns; ++column) {
        // The pointers stay valid because read.cells is not resized again before they are used.
        if (!inner(column).black) {
            outside.push_back(&read.cells[column + 1]);
        }
    }
    // Entries before this index take a down sum, those from it on an across sum.
    const size_t downCount = outside.size();
    for (uint32_t row = 0; row < rows; ++row) {
        if (!inner(static_cast<size_t>(row) * columns).black) {
            outside.push_back(&read.cells[(row + 1) * read.columns]);
        }
    }
    // at continues right behind the inner cells. On a board of 2 by 2 white cells the body "n4637"
    // puts 4 and 6 above the columns, then 3 and 7 left of the rows.
    for (size_t k = 0; k < outside.size(); ++k, ++at) {
        if (at == body.size()) {
            error = "the body ends after " + std::to_string(k) + " of " +
                    std::to_string(outside.size()) + " sums outside the board";
            return false;
        }
        const int32_t sum = SumValue(body[at]);
        if (sum < 0) {
            error = "character " + std::to_string(at + 1) + " of the body, " + Shown(body[at]) +
                    ", is not a sum";
            return false;
        }
        (k < downCount ? outside[k]->downSum : outside[k]->acrossSum) = sum;
    }
    // Leftover characters are an error, so a body that is too long for its stated size is not cut
    // short silently.
    if (at != body.size()) {
        const size_t extra = body.size() - at;
        error = "the body goes on for " + std::to_string(extra) +
                (extra == 1 ? " character" : " characters") + " after its last sum";
        return false;
    }
    grid = std::move(read);
    return true;
}

bool WritePuzzleAddress(const TGridText& grid, std::string& address, std::string& error) {
    // The cell count must match the sides, because the lambda at below indexes without a check of
    // its own.
    if (grid.rows < 2 || grid.columns < 2 || grid.rows > MaxBoardSide ||
        grid.columns > MaxBoardSide ||
        grid.cells.size() != static_cast<size_t>(grid.rows) * grid.columns) {
        error = "an address holds grids of 2 to " + std::to_string(MaxBoardSide) + " cells a side";
        return false;
    }
    const auto at = [&](uint32_t row, uint32_t column) -> const TGridCell& {
        return grid.cells[static_cast<size_t>(row) * grid.columns + column];
    };
    const auto refuse = [&](uint32_t row, uint32_t column, const char* why) {
        error = "row " + std::to_string(row) + " column " + std::to_string(column) + ": " + why;
        return false;
    };
    // All cells are checked before any text is made, so address keeps its old value on failure.
    // Rows and columns in the messages count from 0, with the clue row and clue column as 0.
    for (uint32_t row = 0; row < grid.rows; ++row) {
        for (uint32_t column = 0; column < grid.columns; ++column) {
            const TGridCell& cell = at(row, column);
            if ((row == 0 || column == 0) && !cell.black) {
                return refuse(row, column, "the top row and the left column must be black");
            }
            if (cell.downSum < 0 || cell.downSum > MaxSum || cell.acrossSum < 0 ||
                cell.acrossSum > MaxSum) {
                return refuse(row, column, "a sum outside 0 to 45");
            }
            if (row == 0 && cell.acrossSum != 0) {
                return refuse(row, column, "the top row holds down sums only");
            }
            if (column == 0 && cell.downSum != 0) {
                return refuse(row, column, "the left column holds across sums only");
            }
            // An outside sum is written only next to a white cell. Any other one would be lost
            // from the address, so the grid is refused.
            if (row == 0 && cell.downSum != 0 && at(1, column).black) {
                return refuse(row, column, "a down sum over a black cell");
            }
            if (column == 0 && cell.acrossSum != 0 && at(row, 1).black) {
                return refuse(row, column, "an across sum before a black cell");
            }
        }
    }

    const uint32_t columns = grid.columns - 1;
    const uint32_t rows = grid.rows - 1;
    std::string body;
    int32_t whites = 0;
    // Writes the pending run as one character. whites must not exceed 16 here, or the character
    // would lie beyond 'z'.
    const auto flush = [&] {
        if (whites > 0) {
            body += static_cast<char>('k' + whites - 1);
            whites = 0;
        }
    };
    for (uint32_t row = 1; row <= rows; ++row) {
        for (uint32_t column = 1; column <= columns; ++column) {
            const TGridCell& cell = at(row, column);
            if (!cell.black) {
                // A full run is written at once. whites is not reset at the end of a row, so 20
                // white cells in sequence become "z" and "n", 16 + 4, wherever the rows break.
                if (++whites == LongestCount) {
                    flush();
                }
                continue;
            }
            // The run before a clue has to come out first, or the cells would change their order.
            flush();
            if (cell.downSum == 0 && cell.acrossSum == 0) {
                body += '.';
            } else {
                // A missing sum still takes its place as '0': no down sum and 12 across is "0c".
                body += SumCharacter(cell.downSum);
                body += SumCharacter(cell.acrossSum);
            }
        }
    }
    // White cells at the end of the board have no clue behind them to trigger this.
    flush();
    // These two loops must pick the same cells in the same order as the reader does. A white cell
    // without an outside sum gives "0", which keeps the later sums in step.
    for (uint32_t column = 1; column <= columns; ++column) {
        if (!at(1, column).black) {
            body += SumCharacter(at(0, column).downSum);
        }
    }
    for (uint32_t row = 1; row <= rows; ++row) {
        if (!at(row, 1).black) {
            body += SumCharacter(at(row, 0).acrossSum);
        }
    }
    address = "https://puzz.link/p?kakuro/" + std::to_string(columns) + "/" + std::to_string(rows) +
              "/" + body;
    return true;
}
