/*
 * Turns board text into a board and back. For reading, SplitBoardText cuts a file's text into
 * lines, and ParseLines takes them in a fixed order: dimensions, black cells, constraint lines,
 * then a check that the runs cover the whole board. The first problem found is reported and ends
 * the reading. For writing, WriteBoardText collects the black cells and the runs they head, and
 * JoinBoardText makes one string of the lines.
 */
#include "engine/board_text.h"

#include "platform/diagnostics.h"

#include <cstdio>
#include <limits>
#include <ostream>

namespace {

// Reads unsigned decimal numbers from a line in the manner of "%u": blanks
// before a number are skipped. A number that does not fit in 32 bits, or a
// sign, counts as no number, so outside text can never wrap around.
class TNumberScanner {
public:
    explicit TNumberScanner(const std::wstring& line) : m_line(line) {}

    // Moves on and sets value only when it succeeds. After a failure the position stands at the
    // text that is no number, or at the end of the line, and AtEnd tells the two apart.
    bool Read(uint32_t& value) {
        SkipBlanks();
        size_t position = m_position;
        if (position >= m_line.size() || !IsDigit(At(position))) {
            return false;
        }
        uint64_t number = 0;
        while (position < m_line.size() && IsDigit(At(position))) {
            number = number * 10 + static_cast<uint64_t>(At(position) - '0');
            // Checked after each digit, so the 64-bit number itself cannot overflow however many
            // digits follow: 4294967295 is accepted, 4294967296 is not.
            if (number > std::numeric_limits<uint32_t>::max()) {
                return false;
            }
            ++position;
        }
        m_position = position;
        value = static_cast<uint32_t>(number);
        return true;
    }

    // Whether nothing but blanks and numbers is left: what follows a line's own
    // numbers is ignored, so long as it is numbers, and text there means a
    // line that is not what it seems.
    bool OnlyNumbersLeft() {
        uint32_t ignored = 0;
        while (Read(ignored)) {
        }
        return AtEnd();
    }

    // Whether nothing but blanks is left.
    bool AtEnd() {
        SkipBlanks();
        return m_position >= m_line.size();
    }

private:
    // The format is plain ASCII; only the low 8 bits of a character count.
    char At(size_t position) const { return static_cast<char>(m_line[position] & 0xFF); }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static bool IsBlank(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }
    void SkipBlanks() {
        while (m_position < m_line.size() && IsBlank(At(m_position))) {
            ++m_position;
        }
    }

    // A reference, so the line must outlive the scanner.
    const std::wstring& m_line;
    size_t m_position = 0;
};

// Returns false in every case, so that a caller can report and give up in one statement.
bool Fail(const char* message) {
    platform::DiagnosticsErr() << message << '\n';
    return false;
}

bool Fail(const char* message, uint64_t number) {
    platform::DiagnosticsErr() << message << number << '\n';
    return false;
}

// Reads one constraint line completely and checks its ranges before it touches the board. position
// counts from 0 and serves only to name a line whose index cannot be read.
bool ReadConstraintLine(const std::wstring& line, size_t position, TBoard& board) {
    TNumberScanner scanner(line);
    uint32_t index = 0;
    if (!scanner.Read(index)) {
        return Fail("invalid input format for constraint index ", position + 1);
    }
    uint32_t downSum = 0;
    uint32_t downLength = 0;
    uint32_t acrossSum = 0;
    uint32_t acrossLength = 0;
    if (!scanner.Read(downSum) || !scanner.Read(downLength) || !scanner.Read(acrossSum) ||
        !scanner.Read(acrossLength) || !scanner.OnlyNumbersLeft()) {
        return Fail("invalid input format for constraint index ", index);
    }
    if (index >= board.cellCount) {
        return Fail("constraint index out of range ", index);
    }
    // A run holds different digits from 1 to 9, so it has at most nine cells and a sum of at most
    // 1 + 2 + ... + 9 = 45.
    constexpr uint32_t MaxSum = 45;
    constexpr uint32_t MaxLength = 9;
    if (downSum > MaxSum || acrossSum > MaxSum || downLength > MaxLength ||
        acrossLength > MaxLength) {
        return Fail("inconsistent data for constraint index ", index);
    }
    // A direction without a clue comes as 0 0 and adds a run of no cells, which no cell refers to.
    // The first call makes the cell unfillable, which the second one accepts.
    if (!board.AddRun(index, downSum, downLength, TDirection::Down)) {
        return Fail("overflowing (down?) run or misplaced constraint cell ", index);
    }
    if (!board.AddRun(index, acrossSum, acrossLength, TDirection::Across)) {
        return Fail("overflowing (right?) run or misplaced constraint cell ", index);
    }
    return true;
}

bool ParseLines(const std::wstring& dimensions, const std::wstring& unfillable,
                const std::wstring* constraints, size_t constraintCount, TBoard& board) {
    TNumberScanner dimensionScanner(dimensions);
    uint32_t rows = 0;
    uint32_t columns = 0;
    if (!dimensionScanner.Read(rows) || !dimensionScanner.Read(columns) ||
        !dimensionScanner.OnlyNumbersLeft()) {
        return Fail("invalid dimensions line");
    }
    if (rows < 2 || columns < 2) {
        return Fail("invalid dimensions (must be at least 2 in each direction)");
    }
    if (rows > MaxBoardSide || columns > MaxBoardSide) {
        platform::DiagnosticsErr()
            << "invalid dimensions (at most " << MaxBoardSide << " in each direction)\n";
        return false;
    }
    // Comes after the limits on the sides, which keep the product of rows and columns at 10000 or
    // less.
    board.Init(rows, columns);

    TNumberScanner unfillableScanner(unfillable);
    uint32_t index = 0;
    while (unfillableScanner.Read(index)) {
        if (index >= board.cellCount) {
            return Fail("unfillable cell index out of range ", index);
        }
        // Black cells are marked before any run is added, so that AddRun refuses a run that would
        // cross one.
        board.cells[index] = CellUnfillable;
    }
    // The loop above ends at the first thing that is no number; only the end of the line is a
    // proper stop.
    if (!unfillableScanner.AtEnd()) {
        return Fail("invalid unfillable cells line");
    }

    for (size_t line = 0; line < constraintCount; ++line) {
        // A constraint cell need not be in the list of unfillable cells, since AddRun marks it as
        // well.
        if (!ReadConstraintLine(constraints[line], line, board)) {
            return false;
        }
    }

    // Each cell must now be black or lie in both a down run and an across run. A cell that only a
    // down run reaches is refused here, as CellCandidates would find no digit for it.
    for (uint32_t cell = 0; cell < board.cellCount; ++cell) {
        const int32_t value = board.cells[cell];
        if (value == CellUncovered) {
            return Fail("uncovered cell ", cell);
        }
        if (value != CellUnfillable && value != CellEmpty) {
            return Fail("invalid TBoard initialization");
        }
        if (value == CellEmpty && (!board.DownRun(cell) || !board.AcrossRun(cell))) {
            return Fail("incompletely covered cell ", cell);
        }
    }
    return true;
}

} // namespace

bool ParseBoardText(const std::wstring& dimensions, const std::wstring& unfillable,
                    const std::wstring* constraints, int constraintCount, TBoard& board) {
    // A negative count would become a huge one as size_t, so it is turned into 0 first.
    const size_t lineCount = constraintCount > 0 ? static_cast<size_t>(constraintCount) : 0;
    return ParseLines(dimensions, unfillable, constraints, lineCount, board);
}

bool ParseBoardText(const TBoardText& text, TBoard& board) {
    return ParseLines(text.dimensions, text.unfillable, text.constraints.data(),
                      text.constraints.size(), board);
}

namespace {

std::wstring Widen(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// The run that a constraint cell heads in one direction: the run of the white
// cell next to it in that direction, which can only have started there.
const TRun* HeadedRun(const TBoard& board, uint32_t cell, TDirection direction) {
    // Looks where AddRun puts the first cell of a run: with 10 columns, cell 12 has 22 below it
    // and 13 across. Below the last row the index passes the end of the board, which means no run.
    const uint64_t next =
        static_cast<uint64_t>(cell) + (direction == TDirection::Down ? board.columns : 1);
    if (next >= board.cellCount || board.cells[next] == CellUnfillable) {
        return nullptr;
    }
    const auto neighbour = static_cast<uint32_t>(next);
    return direction == TDirection::Down ? board.DownRun(neighbour) : board.AcrossRun(neighbour);
}

} // namespace

TBoardText WriteBoardText(uint32_t rows, uint32_t columns, std::span<const uint32_t> unfillable,
                          std::span<const TConstraintLine> constraints) {
    TBoardText text;
    // Five numbers of up to ten digits, four spaces and the closing zero take 55 characters, so
    // the longest line fits.
    char line[64];
    std::snprintf(line, sizeof line, "%u %u", rows, columns);
    text.dimensions = Widen(line);
    std::string cells;
    for (const uint32_t cell : unfillable) {
        cells += std::to_string(cell);
        cells += ' ';
    }
    text.unfillable = Widen(cells);
    for (const TConstraintLine& constraint : constraints) {
        std::snprintf(line, sizeof line, "%u %u %u %u %u", constraint.cell, constraint.downSum,
                      constraint.downLength, constraint.acrossSum, constraint.acrossLength);
        text.constraints.push_back(Widen(line));
    }
    return text;
}

// Uses only the black cells and the clues of the runs, so digits already placed do not change the
// text.
TBoardText WriteBoardText(const TBoard& board) {
    std::vector<uint32_t> unfillable;
    std::vector<TConstraintLine> constraints;
    for (uint32_t cell = 0; cell < board.cellCount; ++cell) {
        if (board.cells[cell] != CellUnfillable) {
            continue;
        }
        unfillable.push_back(cell);
        const TRun* const down = HeadedRun(board, cell, TDirection::Down);
        const TRun* const across = HeadedRun(board, cell, TDirection::Across);
        // A black cell that heads no run appears in the unfillable line only.
        if (!down && !across) {
            continue;
        }
        constraints.push_back({cell, down ? down->sum : 0u, down ? down->length : 0u,
                               across ? across->sum : 0u, across ? across->length : 0u});
    }
    return WriteBoardText(board.rows, board.columns, unfillable, constraints);
}

TBoardText SplitBoardText(std::string_view text) {
    std::vector<std::wstring> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.emplace_back(line.begin(), line.end());
        // Drops the line together with its "\n". A last line without one takes all the remaining
        // text, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    const auto isBlank = [](const std::wstring& line) {
        return line.find_first_not_of(L" \t\r\v\f") == std::wstring::npos;
    };
    // Only blank lines at the end go. One further up must stay, because a line's place decides its
    // meaning: an empty second line says that no black cells are listed.
    while (!lines.empty() && isBlank(lines.back())) {
        lines.pop_back();
    }

    TBoardText board;
    if (!lines.empty()) {
        board.dimensions = std::move(lines[0]);
    }
    if (lines.size() > 1) {
        board.unfillable = std::move(lines[1]);
    }
    for (size_t line = 2; line < lines.size(); ++line) {
        board.constraints.push_back(std::move(lines[line]));
    }
    return board;
}

std::string JoinBoardText(const TBoardText& text) {
    std::string joined;
    const auto append = [&joined](const std::wstring& line) {
        for (const wchar_t c : line) {
            // The low 8 bits give back the byte that SplitBoardText widened, even if its char was
            // negative.
            joined += static_cast<char>(c & 0xFF);
        }
        joined += '\n';
    };
    append(text.dimensions);
    // Written even when empty, so that the constraints start on the third line, where
    // SplitBoardText looks for them.
    append(text.unfillable);
    for (const std::wstring& line : text.constraints) {
        append(line);
    }
    return joined;
}
