#pragma once

#include "engine/board.h"
#include "generator/random.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// Template cell values.
inline constexpr int32_t TemplateWhite = 0;
inline constexpr int32_t TemplateBlack = -1;
inline constexpr int32_t TemplateReached = -2; // white, reached by HasIsland; only while it runs

// Where the swap test of a cell compares its line with another line of its run:
// the other line, and the stretch of positions along both lines, around the
// cell's position, in which both are open with nothing black between them.
struct TSwapWindow {
    uint32_t otherLine = 0;
    uint32_t low = 0;
    uint32_t high = 0;
};

// One run of white cells of a template. Its direction is the cellRuns slot that
// refers to it.
struct TTemplateRun {
    uint32_t first = 0; // the cell right of, or below, the black cell that starts it
    uint32_t length = 0;
};

// The black-and-white layout of a puzzle about to be made: row 0 and column 0
// black, the playable area (rows and columns 1 on) symmetric under a half turn,
// no one-cell runs, no runs above 9 cells, all white cells connected.
class TTemplate {
public:
    TTemplate() = default;
    TTemplate(const TTemplate&) = delete;
    TTemplate& operator=(const TTemplate&) = delete;
    TTemplate(TTemplate&&) = default; // the run records stay where the links point
    TTemplate& operator=(TTemplate&&) = default;

    // Up to 100 layout attempts, drawing from random; on the first success links
    // the runs.
    bool Generate(uint32_t rowCount, uint32_t columnCount, uint32_t blackTarget, TRandom& random);
    // One layout attempt; on failure it has printed its reason.
    bool GenerateOnce(uint32_t rowCount, uint32_t columnCount, uint32_t blackTarget,
                      TRandom& random);

    // Links every white cell to its runs and works out the swap windows.
    void LinkTemplateRuns();
    bool CreateRun(uint32_t blackCell, uint32_t length, TDirection direction);

    // Whether blackening (r, k) would leave a one-cell white run beside it.
    bool CreatesShortRun(uint32_t r, uint32_t k) const;
    // The longest white run of the playable area along row line (Across) or
    // column line (Down).
    uint32_t LongestRun(TDirection direction, uint32_t line) const;
    uint32_t LongestRunInRow(uint32_t r) const { return LongestRun(TDirection::Across, r); }
    uint32_t LongestRunInColumn(uint32_t k) const { return LongestRun(TDirection::Down, k); }
    // The first white run of 10 or more cells along the line, with its first and
    // last column (Across) or row (Down).
    bool FindLongRun(TDirection direction, uint32_t line, uint32_t& first, uint32_t& last) const;
    bool FindLongRunInRow(uint32_t r, uint32_t& firstColumn, uint32_t& lastColumn) const {
        return FindLongRun(TDirection::Across, r, firstColumn, lastColumn);
    }
    bool FindLongRunInColumn(uint32_t k, uint32_t& firstRow, uint32_t& lastRow) const {
        return FindLongRun(TDirection::Down, k, firstRow, lastRow);
    }
    // True when the white cells are not all connected, or there is none.
    bool HasIsland();
    void DumpTemplate() const;

    int32_t Cell(uint32_t r, uint32_t k) const { return cells[r * columns + k]; }
    TTemplateRun* DownRun(uint32_t cell) const { return cellRuns[cell][0]; }
    TTemplateRun* AcrossRun(uint32_t cell) const { return cellRuns[cell][1]; }
    // The swap windows of a cell: with acrossHalf false its row against the other
    // rows of its down run, otherwise its column against the other columns of its
    // across run. Lines are rows or columns and positions run along them.
    std::span<const TSwapWindow> SwapWindows(uint32_t cell, bool acrossHalf) const {
        const size_t slot = static_cast<size_t>(cell) * 2 + (acrossHalf ? 1 : 0);
        return std::span<const TSwapWindow>(swapWindows)
            .subspan(swapWindowStarts[slot], swapWindowStarts[slot + 1] - swapWindowStarts[slot]);
    }

    uint32_t rows = 0;
    uint32_t columns = 0;
    uint32_t cellCount = 0;
    uint32_t blackCount = 0; // blacks of the playable area; row 0 and column 0 not counted
    std::vector<int32_t> cells;
    // Per cell: [0] its down run, [1] its across run; null where it has none.
    std::vector<std::array<TTemplateRun*, 2>> cellRuns;
    std::vector<std::unique_ptr<TTemplateRun>> runs; // owned, in creation order
    // The windows of every cell, cell by cell, the vertical half first; the
    // windows of slot cell * 2 + half start at swapWindowStarts[slot].
    std::vector<TSwapWindow> swapWindows;
    std::vector<uint32_t> swapWindowStarts;

private:
    struct TCellPos {
        uint32_t r = 0;
        uint32_t k = 0;
    };
    // The cell at position pos along row line (Across) or column line (Down).
    static TCellPos At(TDirection direction, uint32_t line, uint32_t pos) {
        return direction == TDirection::Across ? TCellPos{line, pos} : TCellPos{pos, line};
    }
    TCellPos PartnerOf(TCellPos cell) const { return {rows - cell.r, columns - cell.k}; }

    bool IsWhite(uint32_t r, uint32_t k) const { return Cell(r, k) == TemplateWhite; }
    bool IsWhite(TCellPos cell) const { return IsWhite(cell.r, cell.k); }
    bool IsBlack(uint32_t r, uint32_t k) const { return Cell(r, k) == TemplateBlack; }
    void SetCell(uint32_t r, uint32_t k, int32_t value) { cells[r * columns + k] = value; }
    bool IsOwnPartner(TCellPos cell) const {
        return rows - cell.r == cell.r && columns - cell.k == cell.k;
    }
    // Blacken a white cell of the playable area, or whiten it again, counting it.
    void Blacken(TCellPos cell);
    void Whiten(TCellPos cell);
    bool BlackenWithPartner(TCellPos cell, bool keepConnected);
    bool PlaceFirstLineBlacks(TDirection direction, int32_t& quota, int32_t& otherQuota,
                              TRandom& random);
    bool BreakUpLongRuns(TDirection direction, TRandom& random);
    void FillTowards(uint32_t blackTarget, TRandom& random);
    bool FailWithDump(bool endMarker);
    void FindSwapWindows(uint32_t line, uint32_t pos, bool acrossHalf);
};
