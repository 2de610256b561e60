#include "generator/template.h"

#include "platform/diagnostics.h"

#include <algorithm>
#include <ostream>
#include <utility>

namespace {

constexpr int LayoutAttempts = 100;
// A black is given up after this many failed draws in a row (the 102nd fails).
constexpr uint32_t DrawRetryLimit = 100;
// Breaking up a long run counts every failed draw but tests DrawRetryLimit only
// when the drawn cell itself would leave a short run. Draws refused for the
// row-1 cell or for the partner alone could otherwise go on forever.
constexpr uint32_t BreakUpHangLimit = 100000;
constexpr int FillAttemptsPerPass = 100;
constexpr uint32_t LongRun = 10;

} // namespace

bool TTemplate::Generate(uint32_t rowCount, uint32_t columnCount, uint32_t blackTarget,
                         TRandom& random) {
    for (int attempt = 0; attempt < LayoutAttempts; ++attempt) {
        if (GenerateOnce(rowCount, columnCount, blackTarget, random)) {
            LinkTemplateRuns();
            return true;
        }
    }
    return false;
}

bool TTemplate::GenerateOnce(uint32_t rowCount, uint32_t columnCount, uint32_t blackTarget,
                             TRandom& random) {
    rows = rowCount;
    columns = columnCount;
    cellCount = rowCount * columnCount;
    blackCount = 0;
    cells.assign(cellCount, TemplateWhite);
    for (uint32_t k = 0; k < columns; ++k) {
        SetCell(0, k, TemplateBlack);
    }
    for (uint32_t r = 0; r < rows; ++r) {
        SetCell(r, 0, TemplateBlack);
    }

    // Wide grids get a few blacks in the first row and column of the playable
    // area; the row quota is drawn first.
    int32_t rowQuota = 0;
    int32_t columnQuota = 0;
    if (rows >= 13) {
        rowQuota = static_cast<int32_t>(RandomBelow(random, rows / 5) + rows / 5 + 1);
    }
    if (columns >= 13) {
        columnQuota = static_cast<int32_t>(RandomBelow(random, columns / 5) + columns / 5 + 1);
    }
    if (!PlaceFirstLineBlacks(TDirection::Across, rowQuota, columnQuota, random) ||
        !PlaceFirstLineBlacks(TDirection::Down, columnQuota, rowQuota, random)) {
        return false;
    }

    platform::DiagnosticsOut() << "\n\n";

    if ((columns >= LongRun && !BreakUpLongRuns(TDirection::Across, random)) ||
        (rows >= LongRun && !BreakUpLongRuns(TDirection::Down, random))) {
        return false;
    }

    if (HasIsland()) {
        platform::DiagnosticsErr() << "Debug: Found island so returning false" << std::endl;
        return FailWithDump(false);
    }

    FillTowards(blackTarget, random);
    return true;
}

void TTemplate::Blacken(TCellPos cell) {
    SetCell(cell.r, cell.k, TemplateBlack);
    ++blackCount;
}

void TTemplate::Whiten(TCellPos cell) {
    SetCell(cell.r, cell.k, TemplateWhite);
    --blackCount;
}

// Blackens a white cell and its partner. When the partner would leave a one-cell
// run, or with keepConnected when either black cuts white cells off, the cells
// turn white again and the result is false.
bool TTemplate::BlackenWithPartner(TCellPos cell, bool keepConnected) {
    Blacken(cell);
    if (keepConnected && HasIsland()) {
        Whiten(cell);
        return false;
    }
    if (IsOwnPartner(cell)) {
        return true;
    }
    const TCellPos partner = PartnerOf(cell);
    if (CreatesShortRun(partner.r, partner.k)) {
        Whiten(cell);
        return false;
    }
    Blacken(partner);
    if (keepConnected && HasIsland()) {
        Whiten(cell);
        Whiten(partner);
        return false;
    }
    return true;
}

// Places up to quota blacks in row 1 (Across) or column 1 (Down), each with its
// partner, which is placed without tests. A row-1 black whose partner lands in
// column 1 counts towards the column quota.
bool TTemplate::PlaceFirstLineBlacks(TDirection direction, int32_t& quota, int32_t& otherQuota,
                                     TRandom& random) {
    const bool inRow = direction == TDirection::Across;
    for (int32_t placed = 0; placed < quota; ++placed) {
        if (LongestRun(direction, 1) < 3) {
            return true;
        }
        TCellPos cell;
        uint32_t failedDraws = 0;
        for (;;) {
            cell = At(direction, 1, RandomBelow(random, (inRow ? columns : rows) - 1) + 1);
            if (IsWhite(cell) && !CreatesShortRun(cell.r, cell.k)) {
                break;
            }
            if (failedDraws > DrawRetryLimit) {
                platform::DiagnosticsErr()
                    << "Internal error: Too many retries trying to add black to "
                    << (inRow ? "row" : "col") << "=1 during template generation." << std::endl;
                return FailWithDump(true);
            }
            ++failedDraws;
        }
        Blacken(cell);
        if (IsOwnPartner(cell)) {
            continue;
        }
        Blacken(PartnerOf(cell));
        if (inRow && columns - cell.k == 1) {
            --otherQuota;
        }
    }
    return true;
}

// Breaks every white run of 10 or more cells in the rows (Across) or columns
// (Down) of the upper or left half, each black with its partner.
bool TTemplate::BreakUpLongRuns(TDirection direction, TRandom& random) {
    const bool inRows = direction == TDirection::Across;
    const uint32_t lineCount = inRows ? rows : columns;
    for (uint32_t line = 1; line <= lineCount / 2; ++line) {
        uint32_t first = 0;
        uint32_t last = 0;
        while (FindLongRun(direction, line, first, last)) {
            uint32_t tries = 0;
            for (;;) {
                if (tries > BreakUpHangLimit) {
                    platform::DiagnosticsErr()
                        << "Internal error: Too many retries trying to break up "
                        << (inRows ? "rows (row=" : "cols (col=") << line
                        << ") during template generation." << std::endl;
                    return FailWithDump(true);
                }
                const uint32_t pos = first + RandomBelow(random, last - first + 1);
                const TCellPos cell = At(direction, line, pos);
                // A black in the second line would leave the first line's cell beside
                // it as a one-cell run across the lines; that cell turns black first.
                const TCellPos firstLine = At(direction, 1, pos);
                if (line == 2 && IsWhite(firstLine) &&
                    (CreatesShortRun(firstLine.r, firstLine.k) ||
                     !BlackenWithPartner(firstLine, false))) {
                    ++tries;
                    continue;
                }
                if (CreatesShortRun(cell.r, cell.k)) {
                    if (tries > DrawRetryLimit) {
                        platform::DiagnosticsErr()
                            << "Internal error: Too many retries trying to break up "
                            << (inRows ? "rows (row=" : "cols (col=") << line
                            << ") during template generation." << std::endl;
                        return FailWithDump(true);
                    }
                    ++tries;
                    continue;
                }
                if (BlackenWithPartner(cell, false)) {
                    break;
                }
                ++tries;
            }
        }
    }
    return true;
}

// Adds symmetric pairs of blacks at random until the target is reached or a
// pass of attempts brings nothing.
void TTemplate::FillTowards(uint32_t blackTarget, TRandom& random) {
    while (blackCount < blackTarget) {
        bool placed = false;
        for (int attempt = 0; attempt < FillAttemptsPerPass && !placed; ++attempt) {
            const uint32_t r = RandomBelow(random, rows - 1) + 1;
            const uint32_t k = RandomBelow(random, columns - 1) + 1;
            placed = IsWhite(r, k) && !CreatesShortRun(r, k) && BlackenWithPartner({r, k}, true);
        }
        if (!placed) {
            return;
        }
    }
}

bool TTemplate::FailWithDump(bool endMarker) {
    DumpTemplate();
    if (endMarker) {
        platform::DiagnosticsOut() << "[End error dump]" << std::endl;
    }
    return false;
}

void TTemplate::LinkTemplateRuns() {
    swapWindows.clear();
    swapWindowStarts.assign(1, 0);
    for (uint32_t cell = 0; cell < cellCount; ++cell) {
        FindSwapWindows(cell / columns, cell % columns, false);
        swapWindowStarts.push_back(static_cast<uint32_t>(swapWindows.size()));
        FindSwapWindows(cell % columns, cell / columns, true);
        swapWindowStarts.push_back(static_cast<uint32_t>(swapWindows.size()));
    }

    cellRuns.resize(cellCount);
    for (uint32_t r = 0; r < rows; ++r) {
        for (uint32_t k = 0; k < columns; ++k) {
            if (IsWhite(r, k)) {
                continue;
            }
            const uint32_t black = r * columns + k;
            uint32_t length = 0;
            while (k + length + 1 < columns && IsWhite(r, k + length + 1)) {
                ++length;
            }
            if (length > 0) {
                CreateRun(black, length, TDirection::Across);
            }
            length = 0;
            while (r + length + 1 < rows && IsWhite(r + length + 1, k)) {
                ++length;
            }
            if (length > 0) {
                CreateRun(black, length, TDirection::Down);
            }
        }
    }
}

// The windows depend on the blacks alone, which no filling changes, so they are
// worked out once per layout. A window reaches out from pos while both lines
// are open there and nothing black stands between them; the first position that
// fails ends it. The other lines are those of the cell's run.
void TTemplate::FindSwapWindows(uint32_t line, uint32_t pos, bool acrossHalf) {
    const uint32_t lineCount = acrossHalf ? columns : rows;
    const uint32_t posCount = acrossHalf ? rows : columns;
    const auto black = [&](uint32_t atLine, uint32_t atPos) {
        return acrossHalf ? IsBlack(atPos, atLine) : IsBlack(atLine, atPos);
    };

    uint32_t top = line;
    while (top > 1 && !black(top - 1, pos)) {
        --top;
    }
    uint32_t bottom = line;
    while (bottom + 1 < lineCount && !black(bottom + 1, pos)) {
        ++bottom;
    }
    for (uint32_t other = top; other <= bottom; ++other) {
        if (other == line) {
            continue;
        }
        const auto open = [&](uint32_t atPos) {
            if (black(other, atPos)) {
                return false;
            }
            const uint32_t from = other < line ? other + 1 : line;
            const uint32_t to = other < line ? line : other - 1;
            for (uint32_t between = from; between <= to; ++between) {
                if (black(between, atPos)) {
                    return false;
                }
            }
            return true;
        };
        uint32_t low = pos;
        while (low > 1 && open(low - 1)) {
            --low;
        }
        uint32_t high = pos;
        while (high + 1 < posCount && open(high + 1)) {
            ++high;
        }
        swapWindows.push_back({other, low, high});
    }
}

bool TTemplate::CreateRun(uint32_t blackCell, uint32_t length, TDirection direction) {
    if (cells[blackCell] == TemplateWhite) {
        return false;
    }
    const uint32_t step = direction == TDirection::Across ? 1 : columns;
    const auto slot = static_cast<size_t>(direction);
    runs.push_back(std::make_unique<TTemplateRun>(TTemplateRun{blackCell + step, length}));
    TTemplateRun* run = runs.back().get();
    for (uint32_t j = 1; j <= length; ++j) {
        const uint64_t i = blackCell + static_cast<uint64_t>(j) * step;
        if (i >= cellCount || cells[i] == TemplateBlack || cellRuns[i][slot] != nullptr) {
            return false;
        }
        cellRuns[i][slot] = run;
    }
    return true;
}

bool TTemplate::CreatesShortRun(uint32_t r, uint32_t k) const {
    // Row 0 and column 0 are black cells; the bottom and right edges act as blacks.
    if (r >= 2 && IsWhite(r - 1, k) && IsBlack(r - 2, k)) {
        return true;
    }
    if (r + 2 <= rows && IsWhite(r + 1, k) && (r + 2 == rows || IsBlack(r + 2, k))) {
        return true;
    }
    if (k >= 2 && IsWhite(r, k - 1) && IsBlack(r, k - 2)) {
        return true;
    }
    return k + 2 <= columns && IsWhite(r, k + 1) && (k + 2 == columns || IsBlack(r, k + 2));
}

uint32_t TTemplate::LongestRun(TDirection direction, uint32_t line) const {
    const uint32_t end = direction == TDirection::Across ? columns : rows;
    uint32_t longest = 0;
    uint32_t current = 0;
    for (uint32_t pos = 1; pos < end; ++pos) {
        current = IsWhite(At(direction, line, pos)) ? current + 1 : 0;
        longest = std::max(longest, current);
    }
    return longest;
}

bool TTemplate::FindLongRun(TDirection direction, uint32_t line, uint32_t& firstPos,
                            uint32_t& lastPos) const {
    const uint32_t end = direction == TDirection::Across ? columns : rows;
    uint32_t first = 0;
    uint32_t last = 0;
    for (uint32_t pos = 1; pos < end; ++pos) {
        if (IsWhite(At(direction, line, pos))) {
            first = first == 0 ? pos : first;
            last = pos;
        } else if (first != 0) {
            if (last - first >= LongRun - 1) {
                break;
            }
            first = last = 0;
        }
    }
    firstPos = first;
    lastPos = last;
    return last - first >= LongRun - 1;
}

bool TTemplate::HasIsland() {
    std::vector<TCellPos> stack;
    for (uint32_t r = 1; r < rows && stack.empty(); ++r) {
        for (uint32_t k = 1; k < columns; ++k) {
            if (IsWhite(r, k)) {
                stack.push_back({r, k});
                break;
            }
        }
    }
    if (stack.empty()) {
        return true;
    }
    // The starting cell is marked only when a neighbour reaches it, so a lone
    // white cell counts as an island.
    const auto reach = [&](uint32_t r, uint32_t k) {
        if (IsWhite(r, k)) {
            SetCell(r, k, TemplateReached);
            stack.push_back({r, k});
        }
    };
    while (!stack.empty()) {
        const TCellPos cell = stack.back();
        stack.pop_back();
        if (cell.k + 1 < columns) {
            reach(cell.r, cell.k + 1);
        }
        if (cell.k > 1) {
            reach(cell.r, cell.k - 1);
        }
        if (cell.r + 1 < rows) {
            reach(cell.r + 1, cell.k);
        }
        if (cell.r > 1) {
            reach(cell.r - 1, cell.k);
        }
    }
    bool island = false;
    for (uint32_t r = 1; r < rows; ++r) {
        for (uint32_t k = 1; k < columns; ++k) {
            if (IsWhite(r, k)) {
                island = true;
            } else if (Cell(r, k) == TemplateReached) {
                SetCell(r, k, TemplateWhite);
            }
        }
    }
    return island;
}

void TTemplate::DumpTemplate() const {
    for (uint32_t r = 0; r < rows; ++r) {
        for (uint32_t k = 0; k < columns; ++k) {
            platform::DiagnosticsOut() << (Cell(r, k) == TemplateBlack ? "* " : ". ");
        }
        platform::DiagnosticsOut() << "(" << LongestRunInRow(r) << ")" << std::endl;
    }
}
