/*
 * Builds the model of cells and runs that a search works on, and keeps both in step as digits come
 * and go. Init sizes the arrays, and AddRun then marks cells and links them to their runs by
 * index. After that PlaceDigit updates a cell together with the placed sets of its runs, from
 * which CellCandidates works out what still fits. BuildFromTemplate takes the same path from a
 * filled grid, with SolvedRunClue supplying the clues.
 */
#include "engine/board.h"

#include "engine/combinations.h"

#include <cassert>

namespace {

constexpr size_t RunSlot(TDirection direction) {
    return static_cast<size_t>(direction);
}

} // namespace

void TBoard::Init(uint32_t rowCount, uint32_t columnCount) {
    rows = rowCount;
    columns = columnCount;
    cellCount = rowCount * columnCount;
    cells.assign(cellCount, CellUncovered);
    runs.clear();
    cellRuns.assign(cellCount, {NoRun, NoRun});
}

bool TBoard::AddRun(uint32_t cell, uint32_t sum, uint32_t length, TDirection direction) {
    // A white cell cannot head a run. A cell already made unfillable can, so one cell may head a
    // run in each direction.
    if (cell >= cellCount || cells[cell] == CellEmpty) {
        return false;
    }
    cells[cell] = CellUnfillable;
    const auto run = static_cast<uint32_t>(runs.size());
    runs.push_back(TRun{length, sum, TDigitSet()});
    const size_t slot = RunSlot(direction);
    // 64 bits, so that a long run cannot wrap around to the top of the board.
    const uint64_t step = direction == TDirection::Across ? 1 : columns;
    uint64_t index = cell;
    for (uint32_t k = 0; k < length; ++k) {
        // Across follows the index and not the row: with 10 columns, a run of 2 from cell 18 takes
        // 19 and 20, unless 20 is unfillable.
        index += step;
        if (index >= cellCount) {
            return false;
        }
        if (cells[index] == CellUnfillable || cellRuns[index][slot] != NoRun) {
            return false;
        }
        cellRuns[index][slot] = run;
        cells[index] = CellEmpty;
    }
    return true;
}

bool TBoard::PlaceDigit(uint32_t cell, unsigned digit) {
    assert(cell < cellCount && digit <= 9);
    TRun* const down = DownRun(cell);
    TRun* const across = AcrossRun(cell);
    // Both runs are checked before either is changed, so a refusal leaves nothing to undo.
    if ((down && down->placed.Has(digit)) || (across && across->placed.Has(digit))) {
        return false;
    }
    const auto old = static_cast<unsigned>(cells[cell]);
    assert(old <= 9);
    // 0 stands for "no digit" and never enters a placed set.
    for (TRun* run : {down, across}) {
        if (!run) {
            continue;
        }
        if (old != 0) {
            run->placed.Remove(old);
        }
        if (digit != 0) {
            run->placed.Add(digit);
        }
    }
    cells[cell] = static_cast<int32_t>(digit);
    return true;
}

TDigitSet TBoard::CellCandidates(uint32_t cell) const {
    const TRun* const down = DownRun(cell);
    const TRun* const across = AcrossRun(cell);
    // Black cells and cells covered in one direction only have no candidates.
    if (!down || !across) {
        return TDigitSet();
    }
    return RunCandidates(down->sum, down->length, down->placed) &
           RunCandidates(across->sum, across->length, across->placed);
}

// Adds up digits until a black cell or the edge: 3 and 9 before a black cell give sum 12, length
// 2.
TRunClue SolvedRunClue(uint32_t rowCount, uint32_t columnCount, const int32_t* values,
                       uint32_t cell, TDirection direction) {
    const uint32_t row = cell / columnCount;
    const uint32_t column = cell % columnCount;
    TRunClue clue;
    if (direction == TDirection::Across) {
        for (uint32_t c = column + 1;
             c < columnCount && values[row * columnCount + c] != CellUnfillable; ++c) {
            clue.sum += static_cast<uint32_t>(values[row * columnCount + c]);
            ++clue.length;
        }
    } else {
        for (uint32_t r = row + 1;
             r < rowCount && values[r * columnCount + column] != CellUnfillable; ++r) {
            clue.sum += static_cast<uint32_t>(values[r * columnCount + column]);
            ++clue.length;
        }
    }
    return clue;
}

void TBoard::BuildFromTemplate(uint32_t rowCount, uint32_t columnCount, const int32_t* values) {
    Init(rowCount, columnCount);
    for (uint32_t i = 0; i < rowCount * columnCount; ++i) {
        if (values[i] != CellUnfillable) {
            continue;
        }
        cells[i] = CellUnfillable;
        for (const TDirection direction : {TDirection::Across, TDirection::Down}) {
            const TRunClue clue = SolvedRunClue(rowCount, columnCount, values, i, direction);
            // Digits are at least 1, so a sum of 0 means that no white cell follows. Otherwise the
            // length ends the run just before the next black cell.
            if (clue.sum != 0) {
                AddRun(i, clue.sum, clue.length, direction);
            }
        }
    }
}
