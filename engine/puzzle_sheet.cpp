/*
 * Reads and writes a puzzle sheet, a text of lines with a header, a grid, optional sections the
 * size of the grid, and an end line. Reading first splits the text into numbered lines of tokens;
 * the header reader and then the section reader walk that list with one index, next. The grid has
 * to come before the other sections, because their cells are checked against its black cells. All
 * values collect in a local sheet that replaces the caller's only on success. Writing keeps the
 * order the reader needs and leaves out sections that hold nothing.
 */
#include "engine/puzzle_sheet.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
// ReadSections uses the position of a name in this list as the index of its "already seen" flag.
constexpr std::array<std::string_view, 4> SectionNames = {"grid", "solution", "locked", "marks"};
constexpr std::string_view EndLine = "end";

// The tokens are views into the text being read, so a TLine must not outlive it. SplitLines stores
// only lines with at least one token, which is why later code takes tokens[0] without a check.
struct TLine {
    size_t number = 0; // counted from 1
    std::vector<std::string_view> tokens;
};

std::string At(size_t line) {
    return "line " + std::to_string(line) + ": ";
}

// Blanks are spaces and tabs, and several in a row count as one separator. An empty or blank line
// gives no tokens.
std::vector<std::string_view> SplitAtBlanks(std::string_view line) {
    std::vector<std::string_view> tokens;
    size_t start = 0;
    while (true) {
        start = line.find_first_not_of(" \t", start);
        if (start == std::string_view::npos) {
            return tokens;
        }
        // The last token has no blank behind it. The search then returns npos, which min turns
        // into the end of the line.
        const size_t stop = std::min(line.find_first_of(" \t", start), line.size());
        tokens.push_back(line.substr(start, stop - start));
        start = stop;
    }
}

// The lines that hold tokens, numbered as a text editor numbers them.
bool SplitLines(std::string_view text, std::vector<TLine>& lines, std::string& error) {
    size_t number = 0;
    while (!text.empty()) {
        // Blank lines are counted though they are not stored, so that messages name the right
        // line.
        ++number;
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // The last line may lack its line break. end + 1 would then lie past the end of the text,
        // hence the min.
        text.remove_prefix(std::min(end + 1, text.size()));
        // The '\r' of a "\r\n" ending goes before the checks, or it would be reported as a control
        // byte and count towards the length.
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (line.size() > MaxPuzzleSheetLineBytes) {
            error =
                At(number) + "longer than " + std::to_string(MaxPuzzleSheetLineBytes) + " bytes";
            return false;
        }
        const auto control = std::find_if(line.begin(), line.end(), [](char c) {
            // Without the cast, bytes from 0x80 up would be negative where char is signed and
            // would pass for control bytes.
            const auto byte = static_cast<unsigned char>(c);
            return (byte < 0x20 && byte != '\t') || byte == 0x7F;
        });
        if (control != line.end()) {
            static constexpr char Hex[] = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(*control);
            error = At(number) + "the control byte 0x" + Hex[byte >> 4] + Hex[byte & 15];
            return false;
        }
        TLine read{number, SplitAtBlanks(line)};
        if (!read.tokens.empty()) {
            lines.push_back(std::move(read));
        }
    }
    return true;
}

// Takes digits only, so signs, blanks and "12x" are refused. value may have been changed even when
// the result is false.
bool ReadNumber(std::string_view token, size_t line, uint32_t& value, std::string& error) {
    const char* last = token.data() + token.size();
    const auto [stop, result] = std::from_chars(token.data(), last, value);
    // This test comes first so that the next one can blame the size alone: "4294967296" is all
    // digits but one more than 32 bits hold.
    if (token.empty() ||
        !std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        error = At(line) + "\"" + std::string(token) + "\" is not a decimal number";
        return false;
    }
    if (result != std::errc() || stop != last) {
        error = At(line) + "the number " + std::string(token) + " does not fit 32 bits";
        return false;
    }
    return true;
}

// Lets ReadRows tell a section that stops early from a row with a wrong number of cells.
bool IsKeywordLine(const TLine& line) {
    const std::string_view first = line.tokens.front();
    return first == EndLine ||
           std::find(SectionNames.begin(), SectionNames.end(), first) != SectionNames.end();
}

// The cells of the lines after the section's name: height lines of width
// cells each. read gets each token with its cell's index and its line.
template <typename TReadCell>
bool ReadRows(const std::vector<TLine>& lines, size_t& next, std::string_view section,
              const TPuzzleSheet& sheet, std::string& error, TReadCell readCell) {
    // next moves on with each row read. After success it is the line behind the section, which may
    // be the end of the list.
    for (uint32_t row = 0; row < sheet.height; ++row, ++next) {
        const std::string rows =
            " after " + std::to_string(row) + " of " + std::to_string(sheet.height) + " rows";
        if (next == lines.size()) {
            error = "the text ends" + rows + " of the " + std::string(section);
            return false;
        }
        if (IsKeywordLine(lines[next])) {
            error = At(lines[next].number) + "the " + std::string(section) + " ends" + rows;
            return false;
        }
        const TLine& line = lines[next];
        if (line.tokens.size() != sheet.width) {
            error = At(line.number) + std::to_string(line.tokens.size()) +
                    " cells where the size says " + std::to_string(sheet.width);
            return false;
        }
        for (uint32_t column = 0; column < sheet.width; ++column) {
            // readCell sets error itself when it returns false. Its index runs row by row, the
            // same order as in sheet.grid.cells.
            if (!readCell(line.tokens[column], row * sheet.width + column, line.number)) {
                return false;
            }
        }
    }
    return true;
}

// A cell of the solution, locked or marks section: "#" exactly where the grid
// has a black cell.
bool BlackAgrees(std::string_view token, bool black, size_t line, std::string_view section,
                 std::string& error) {
    // Both directions count: a "#" on a white cell is as wrong as a digit on a black one.
    if ((token == "#") == black) {
        return true;
    }
    error = At(line) + "\"" + std::string(token) + "\" in the " + std::string(section) +
            " where the grid has a " + (black ? "black" : "white") + " cell";
    return false;
}

bool IsDigit(std::string_view token) {
    return token.size() == 1 && token[0] >= '1' && token[0] <= '9';
}

// Needs the grid to be read already. A white cell must have a digit here, "." is refused, so 0 in
// the result marks black cells only.
bool ReadSolution(std::string_view token, size_t cell, size_t line, TPuzzleSheet& sheet,
                  std::string& error) {
    const bool black = sheet.grid.cells[cell].black;
    if (!BlackAgrees(token, black, line, "solution", error)) {
        return false;
    }
    if (!black && !IsDigit(token)) {
        error = At(line) + "unknown cell \"" + std::string(token) + "\" in the solution";
        return false;
    }
    sheet.solution[cell] = black ? 0 : static_cast<uint8_t>(token[0] - '0');
    return true;
}

bool ReadLocked(std::string_view token, size_t cell, size_t line, TPuzzleSheet& sheet,
                std::string& error) {
    const bool black = sheet.grid.cells[cell].black;
    if (!BlackAgrees(token, black, line, "locked cells", error)) {
        return false;
    }
    if (!black && token != "." && !IsDigit(token)) {
        error = At(line) + "unknown cell \"" + std::string(token) + "\" in the locked cells";
        return false;
    }
    // 0 stands for a black cell as well as for a white one without a locked digit; the grid tells
    // them apart.
    sheet.locked[cell] = black || token == "." ? 0 : static_cast<uint8_t>(token[0] - '0');
    return true;
}

// Packs the digits of a token into bits, with bit d for digit d: "135" becomes 2 + 8 + 32 = 42.
// Both "#" and "." give 0.
bool ReadMarks(std::string_view token, size_t cell, size_t line, TPuzzleSheet& sheet,
               std::string& error) {
    const bool black = sheet.grid.cells[cell].black;
    if (!BlackAgrees(token, black, line, "marks", error)) {
        return false;
    }
    uint16_t marks = 0;
    if (!black && token != ".") {
        // Starting from '0' makes the one comparison below refuse a zero and anything under it,
        // and later also repeated and falling digits.
        char last = '0';
        for (const char c : token) {
            if (c <= last || c > '9') {
                error = At(line) + "the marks \"" + std::string(token) +
                        "\" are not digits 1 to 9 in increasing order";
                return false;
            }
            marks = static_cast<uint16_t>(marks | (1u << (c - '0')));
            last = c;
        }
    }
    sheet.marks[cell] = marks;
    return true;
}

// Every run that has a clue adds up to it in the solution, without a digit twice.
bool SolutionFitsClues(const TPuzzleSheet& sheet, const std::vector<size_t>& rowLines,
                       std::string& error) {
    const auto at = [&](uint32_t x, uint32_t y) { return size_t{y} * sheet.width + x; };
    // Walks right or down from the clue cell at x, y until a black cell or the edge. Bit d of seen
    // says that digit d has occurred: 7 and 9 under a clue of 16 give the bits 128 and 512 and the
    // total 16, while a second 7 finds its bit set.
    const auto runFits = [&](uint32_t x, uint32_t y, bool across, int32_t clue) {
        uint32_t seen = 0;
        int32_t total = 0;
        for (uint32_t cx = x + (across ? 1 : 0), cy = y + (across ? 0 : 1);
             cx < sheet.width && cy < sheet.height && !sheet.grid.cells[at(cx, cy)].black;
             cx += across ? 1 : 0, cy += across ? 0 : 1) {
            const uint8_t digit = sheet.solution[at(cx, cy)];
            if ((seen & (1u << digit)) != 0) {
                // The line is that of the clue's own row within the solution section, for down
                // runs too, and the column is the clue's, counted from 1.
                error = At(rowLines[y]) + "the solution repeats the digit " +
                        std::to_string(digit) + " in the run " + (across ? "across" : "down") +
                        " from column " + std::to_string(x + 1);
                return false;
            }
            seen |= 1u << digit;
            total += digit;
        }
        // seen is 0 when no white cell follows the clue. Such a clue has no run to check and
        // passes.
        if (seen != 0 && total != clue) {
            error = At(rowLines[y]) + "the solution's run " + (across ? "across" : "down") +
                    " from column " + std::to_string(x + 1) + " adds up to " +
                    std::to_string(total) + ", not " + std::to_string(clue);
            return false;
        }
        return true;
    };
    for (uint32_t y = 0; y < sheet.height; ++y) {
        for (uint32_t x = 0; x < sheet.width; ++x) {
            const TGridCell& cell = sheet.grid.cells[at(x, y)];
            // A sum of 0 means no clue in that direction, so that run is not checked, not even for
            // repeated digits.
            if (cell.black && ((cell.acrossSum > 0 && !runFits(x, y, true, cell.acrossSum)) ||
                               (cell.downSum > 0 && !runFits(x, y, false, cell.downSum)))) {
                return false;
            }
        }
    }
    return true;
}

// The lines before "grid": "size" first, then any of the others once each.
bool ReadHeader(const std::vector<TLine>& lines, size_t& next, TPuzzleSheet& sheet,
                std::string& error) {
    // The caller must make sure that lines is not empty.
    const TLine& first = lines.front();
    // The number is checked too, because blank lines are not in the list: a first line that comes
    // after a blank one is refused.
    if (first.number != 1 || first.tokens[0] != PuzzleSheetMagic) {
        error = At(first.number) + "not a Tessarine puzzle: the first line is not \"" +
                std::string(PuzzleSheetMagic) + " " + std::to_string(PuzzleSheetVersion) + "\"";
        return false;
    }
    uint32_t version = 0;
    // The count comes before the number is read, since tokens[1] may not exist.
    if (first.tokens.size() != 2) {
        error = At(1) + "the first line holds the format's name and its version only";
        return false;
    }
    if (!ReadNumber(first.tokens[1], 1, version, error)) {
        return false;
    }
    if (version != PuzzleSheetVersion) {
        error = At(1) + "version " + std::to_string(version) + " of the format" +
                (version > PuzzleSheetVersion ? " is newer than this program reads (" +
                                                    std::to_string(PuzzleSheetVersion) + ")"
                                              : " does not exist");
        return false;
    }
    next = 1;
    if (next == lines.size() || lines[next].tokens[0] != "size") {
        error = next == lines.size() ? std::string("the text ends after its first line")
                                     : At(lines[next].number) + "\"size WIDTH HEIGHT\" expected";
        return false;
    }
    // 0 seconds and either mark setting are valid values, so the values cannot show whether their
    // line has been read. The origin is optional in the sheet and shows it by itself.
    bool seenTime = false;
    bool seenMarks = false;
    // Starts at the size line itself. Leaving the loop at "grid" is what guarantees that the grid
    // is the first section ReadSections meets.
    for (; next < lines.size() && lines[next].tokens[0] != "grid"; ++next) {
        const TLine& line = lines[next];
        const std::string_view key = line.tokens[0];
        const auto values = [&](size_t count) {
            // The key is a token as well, hence the + 1.
            if (line.tokens.size() == count + 1) {
                return true;
            }
            error = At(line.number) + "\"" + std::string(key) + "\" takes " +
                    std::to_string(count) + (count == 1 ? " value" : " values");
            return false;
        };
        const auto once = [&](bool seen) {
            if (!seen) {
                return true;
            }
            error = At(line.number) + "a second \"" + std::string(key) + "\" line";
            return false;
        };
        if (key == "size") {
            // Index 1 is the size line checked above, so any other index is a repeat. The tests
            // must run in this order, as the token count has to be right before tokens[1] and
            // tokens[2] are used.
            if (!once(next != 1) || !values(2) ||
                !ReadNumber(line.tokens[1], line.number, sheet.width, error) ||
                !ReadNumber(line.tokens[2], line.number, sheet.height, error)) {
                return false;
            }
            // The limits hold before ReadSections allocates its cells, and they keep row * width
            // within range in ReadRows.
            for (const auto& [name, side] :
                 {std::pair{"width", sheet.width}, std::pair{"height", sheet.height}}) {
                if (side < MinSheetSide || side > MaxSheetSide) {
                    error = At(line.number) + "the " + name + " " + std::to_string(side) +
                            " is not from " + std::to_string(MinSheetSide) + " to " +
                            std::to_string(MaxSheetSide);
                    return false;
                }
            }
        } else if (key == "time") {
            if (!once(seenTime) || !values(1) ||
                !ReadNumber(line.tokens[1], line.number, sheet.seconds, error)) {
                return false;
            }
            seenTime = true;
        } else if (key == "origin") {
            // Filled on the side, so the sheet gets an origin only once both numbers and the level
            // are accepted.
            TSheetOrigin origin;
            if (!once(sheet.origin.has_value()) || !values(2) ||
                !ReadNumber(line.tokens[1], line.number, origin.level, error) ||
                !ReadNumber(line.tokens[2], line.number, origin.seed, error)) {
                return false;
            }
            if (origin.level < 1 || origin.level > 3) {
                error = At(line.number) + "the level " + std::to_string(origin.level) +
                        " is not from 1 to 3";
                return false;
            }
            sheet.origin = origin;
        } else if (key == "automatic-marks") {
            if (!once(seenMarks) || !values(1)) {
                return false;
            }
            if (line.tokens[1] != "on" && line.tokens[1] != "off") {
                error = At(line.number) + "\"automatic-marks\" is \"on\" or \"off\"";
                return false;
            }
            sheet.automaticMarks = line.tokens[1] == "on";
            seenMarks = true;
        } else {
            error = At(line.number) + (IsKeywordLine(line)
                                           ? "\"" + std::string(key) + "\" before the grid"
                                           : "unknown line \"" + std::string(key) + "\"");
            return false;
        }
    }
    if (next == lines.size()) {
        error = "the text ends before its grid";
        return false;
    }
    return true;
}

// The sections, "grid" first, each of the others at most once, then "end".
bool ReadSections(const std::vector<TLine>& lines, size_t next, TPuzzleSheet& sheet,
                  std::string& error) {
    const size_t cells = size_t{sheet.width} * sheet.height;
    sheet.grid = TGridText{sheet.height, sheet.width, std::vector<TGridCell>(cells)};
    // Locked cells and marks get their full size even when their sections are absent. The solution
    // is sized only when its section appears, so an empty one means that there is none.
    sheet.locked.assign(cells, 0);
    sheet.marks.assign(cells, 0);
    // The line on which each solution row stands, so that SolutionFitsClues can name it after all
    // rows are read.
    std::vector<size_t> solutionLines(sheet.height);
    std::array<bool, SectionNames.size()> seen{};
    for (; next < lines.size(); ++next) {
        const TLine& line = lines[next];
        const std::string_view key = line.tokens[0];
        if (key == EndLine) {
            break;
        }
        const auto name = std::find(SectionNames.begin(), SectionNames.end(), key);
        if (name == SectionNames.end() || line.tokens.size() != 1) {
            error = At(line.number) + (name == SectionNames.end()
                                           ? "unknown line \"" + std::string(key) + "\""
                                           : "\"" + std::string(key) + "\" stands on its own");
            return false;
        }
        const auto index = static_cast<size_t>(name - SectionNames.begin());
        if (seen[index]) {
            error = At(line.number) + "a second \"" + std::string(key) + "\" section";
            return false;
        }
        seen[index] = true;
        // Steps from the name to the first row, where ReadRows expects to begin.
        ++next;
        bool read = false;
        if (key == "grid") {
            read = ReadRows(
                lines, next, key, sheet, error,
                [&](std::string_view token, size_t cell, size_t number) {
                    std::string reason;
                    if (!ReadGridCell(std::string(token), sheet.grid.cells[cell], reason)) {
                        // ReadGridCell gives a reason without a place, so the line number is put
                        // in front here.
                        error = At(number) + reason;
                        return false;
                    }
                    return true;
                });
        } else if (key == "solution") {
            sheet.solution.assign(cells, 0);
            read = ReadRows(lines, next, key, sheet, error,
                            [&](std::string_view token, size_t cell, size_t number) {
                                // Dividing the index by the width gives the row: with 10 columns,
                                // cell 23 is in row 2. The cells of a row all store the same
                                // number.
                                solutionLines[cell / sheet.width] = number;
                                return ReadSolution(token, cell, number, sheet, error);
                            }) &&
                   SolutionFitsClues(sheet, solutionLines, error);
        } else if (key == "locked") {
            read = ReadRows(lines, next, "locked cells", sheet, error,
                            [&](std::string_view token, size_t cell, size_t number) {
                                return ReadLocked(token, cell, number, sheet, error);
                            });
        } else {
            read = ReadRows(lines, next, key, sheet, error,
                            [&](std::string_view token, size_t cell, size_t number) {
                                return ReadMarks(token, cell, number, sheet, error);
                            });
        }
        if (!read) {
            return false;
        }
        --next; // the loop steps onto the line after the section
    }
    // The loop either broke at the "end" line or ran out of lines.
    if (next == lines.size()) {
        error = "the text ends without its \"end\" line";
        return false;
    }
    if (lines[next].tokens.size() != 1) {
        error = At(lines[next].number) + "\"end\" stands on its own";
        return false;
    }
    // Blank lines after "end" are not in the list, so they are allowed; only further tokens are an
    // error.
    if (next + 1 != lines.size()) {
        error = At(lines[next + 1].number) + "text after the \"end\" line";
        return false;
    }
    return true;
}

// Rows of tokens, each right-aligned in columns of the widest token's width.
std::string AlignedRows(const std::vector<std::string>& tokens, uint32_t columns) {
    size_t width = 0;
    for (const std::string& token : tokens) {
        width = std::max(width, token.size());
    }
    std::string text;
    for (size_t k = 0; k < tokens.size(); ++k) {
        if (k % columns != 0) {
            text += ' ';
        }
        text.append(width - tokens[k].size(), ' ');
        text += tokens[k];
        if ((k + 1) % columns == 0) {
            text += '\n';
        }
    }
    return text;
}

} // namespace

// Locked cells and marks start at 0, one entry for each grid cell. The solution stays empty, which
// WritePuzzleSheet takes as no section to write.
TPuzzleSheet PuzzleSheetOfGrid(const TGridText& grid) {
    TPuzzleSheet sheet;
    sheet.width = grid.columns;
    sheet.height = grid.rows;
    sheet.grid = grid;
    sheet.locked.assign(grid.cells.size(), 0);
    sheet.marks.assign(grid.cells.size(), 0);
    return sheet;
}

// Looks at the start of the text only. A true result does not promise that ReadPuzzleSheet accepts
// the rest, or even the version.
bool LooksLikePuzzleSheet(std::string_view text) {
    if (text.starts_with(ByteOrderMark)) {
        text.remove_prefix(ByteOrderMark.size());
    }
    return text.starts_with(PuzzleSheetMagic);
}

bool ReadPuzzleSheet(std::string_view text, TPuzzleSheet& sheet, std::string& error) {
    // Checked before anything is split, so the work on an oversized text stays small. A byte order
    // mark counts towards the limit.
    if (text.size() > MaxPuzzleSheetBytes) {
        error = "longer than " + std::to_string(MaxPuzzleSheetBytes) + " bytes";
        return false;
    }
    // Left in place, the mark would be part of the first token, and the first line would not
    // match.
    if (text.starts_with(ByteOrderMark)) {
        text.remove_prefix(ByteOrderMark.size());
    }
    std::vector<TLine> lines;
    if (!SplitLines(text, lines, error)) {
        return false;
    }
    if (lines.empty()) {
        error = "the text is empty";
        return false;
    }
    // Receives all values, so the caller's sheet stays as it was if either step fails.
    TPuzzleSheet read;
    size_t next = 0;
    if (!ReadHeader(lines, next, read, error) || !ReadSections(lines, next, read, error)) {
        return false;
    }
    sheet = std::move(read);
    return true;
}

// Checks nothing: width, height and the section arrays have to match the grid's cells already.
// Time and the mark setting are written even at their defaults, the origin only if there is one.
std::string WritePuzzleSheet(const TPuzzleSheet& sheet) {
    std::string text = std::string(PuzzleSheetMagic) + " " + std::to_string(PuzzleSheetVersion) +
                       "\nsize " + std::to_string(sheet.width) + " " +
                       std::to_string(sheet.height) + "\ntime " + std::to_string(sheet.seconds) +
                       "\n";
    if (sheet.origin) {
        text += "origin " + std::to_string(sheet.origin->level) + " " +
                std::to_string(sheet.origin->seed) + "\n";
    }
    text += std::string("automatic-marks ") + (sheet.automaticMarks ? "on" : "off") + "\n";
    // The next name or "end" is appended directly, so the grid text has to finish with a line
    // break.
    text += "grid\n" + WriteGridText(sheet.grid);

    const auto section = [&](std::string_view name, const auto& values, auto token) {
        // True for an empty array as well, so a missing solution is left out. Leaving out locked
        // cells or marks that are all 0 loses nothing, since ReadSections fills them with 0.
        if (std::all_of(values.begin(), values.end(), [](auto value) { return value == 0; })) {
            return;
        }
        std::vector<std::string> tokens;
        for (size_t cell = 0; cell < values.size(); ++cell) {
            // The grid decides about "#", whatever value the array holds there, because
            // BlackAgrees demands it on reading.
            tokens.push_back(sheet.grid.cells[cell].black ? "#" : token(values[cell]));
        }
        text += std::string(name) + "\n" + AlignedRows(tokens, sheet.width);
    };
    const auto digitOrDot = [](uint8_t digit) {
        return digit == 0 ? std::string(".") : std::to_string(digit);
    };
    section("solution", sheet.solution, digitOrDot);
    section("locked", sheet.locked, digitOrDot);
    section("marks", sheet.marks, [](uint16_t marks) {
        std::string token;
        // Going upwards gives the digits in the increasing order ReadMarks insists on: 42 comes
        // out as "135".
        for (char digit = '1'; digit <= '9'; ++digit) {
            if ((marks & (1u << (digit - '0'))) != 0) {
                token += digit;
            }
        }
        return token.empty() ? std::string(".") : token;
    });
    return text + std::string(EndLine) + "\n";
}
