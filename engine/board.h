#pragma once

#include "engine/digit_set.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Cell values of a TBoard.
inline constexpr int32_t CellUncovered = -2;  // not yet declared unfillable or covered by runs
inline constexpr int32_t CellUnfillable = -1; // a black cell or a constraint cell
inline constexpr int32_t CellEmpty = 0;       // a white cell without a digit; 1 to 9 are digits

enum class TDirection { Down = 0, Across = 1 };

// One run of white cells: its length, its clue and the digits now standing in it.
// A run knows neither its constraint cell nor its cells.
struct TRun {
    uint32_t length = 0;
    uint32_t sum = 0;
    TDigitSet placed;
};

// The clue of a black cell of a solved grid in one direction: the sum and the
// count of the digits that follow it, below it (Down) or to its right (Across),
// up to the next black cell or the edge. values holds rowCount * columnCount
// cells, row-major, CellUnfillable for black and 1 to 9 for a white cell's digit.
struct TRunClue {
    uint32_t sum = 0;
    uint32_t length = 0;
};
TRunClue SolvedRunClue(uint32_t rowCount, uint32_t columnCount, const int32_t* values,
                       uint32_t cell, TDirection direction);

// The solver's model of a puzzle: row-major cells (index = row * columns + column)
// and, per cell, its down run and its across run. A copy is a board of its own:
// a digit placed in it changes nothing in the board it was copied from, so
// copies may be searched on other threads.
class TBoard {
public:
    // Gives the board its size once; every cell becomes CellUncovered, without runs.
    void Init(uint32_t rowCount, uint32_t columnCount);

    // Makes the cell a constraint cell and attaches a new run to the length cells
    // below it (Down) or following it in index order (Across). False when the cell
    // already lies in a run, or a run cell is past the board, unfillable or already
    // has a run of this direction; the changes made up to the failure stay.
    bool AddRun(uint32_t cell, uint32_t sum, uint32_t length, TDirection direction);

    // Writes a digit into a white cell, or clears it with 0, keeping both runs'
    // placed sets right. False, with nothing changed, when the digit already
    // stands in either run (so placing the cell's own digit again fails).
    bool PlaceDigit(uint32_t cell, unsigned digit);

    // The digits still possible in an empty cell: the candidates of its down run
    // intersected with those of its across run. Needs BuildCombinationTables.
    TDigitSet CellCandidates(uint32_t cell) const;

    // Builds the unfillable cells and runs of a filled template: values holds
    // rowCount * columnCount cells, -1 for black and 1 to 9 for a white cell's
    // digit. The white cells are left at 0.
    void BuildFromTemplate(uint32_t rowCount, uint32_t columnCount, const int32_t* values);

    // The cell's run in a direction (slot 0 down, 1 across); nullptr for none.
    // Adding a run may move the others: hold no run across AddRun.
    TRun* RunOf(uint32_t cell, size_t slot) {
        return cellRuns[cell][slot] == NoRun ? nullptr : &runs[cellRuns[cell][slot]];
    }
    const TRun* RunOf(uint32_t cell, size_t slot) const {
        return cellRuns[cell][slot] == NoRun ? nullptr : &runs[cellRuns[cell][slot]];
    }
    TRun* DownRun(uint32_t cell) { return RunOf(cell, 0); }
    TRun* AcrossRun(uint32_t cell) { return RunOf(cell, 1); }
    const TRun* DownRun(uint32_t cell) const { return RunOf(cell, 0); }
    const TRun* AcrossRun(uint32_t cell) const { return RunOf(cell, 1); }

    uint32_t rows = 0;
    uint32_t columns = 0;
    uint32_t cellCount = 0;
    std::vector<int32_t> cells;
    static constexpr uint32_t NoRun = 0xFFFFFFFFu;
    std::vector<TRun> runs;
    // Per cell: [0] its down run, [1] its across run, as indices into runs;
    // NoRun where it has none.
    std::vector<std::array<uint32_t, 2>> cellRuns;
};
