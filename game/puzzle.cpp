/*
 * Holds the board's cells, clues, solution, locked cells and pencil marks, and derives from them
 * the runs and the digit combinations each can take. A solved grid goes through InstallSolution,
 * which computes the clues and empties the cells; ready-made grids go through Install. Both end up
 * in BuildRuns, which numbers the runs, links cells to their clues and prunes combinations that no
 * crossing run supports. The candidate finder reads the live cells and these runs to tell which
 * digits still fit. Later edits to cells or clues do not rebuild the runs.
 */
#include "game/puzzle.h"

#include "engine/board.h"

#include <algorithm>
#include <vector>

namespace {
int RunCount(const CPuzzle& puzzle) {
    return static_cast<int>(puzzle.Runs().size());
}
} // namespace

// Only the pointer is kept, so the finder sees each later change of a cell without being told. The
// size is a copy and has to be attached again when the board is resized.
void CCandidateFinder::Attach(const CCellGrid* cells, int32_t gridWidth, int32_t gridHeight) {
    grid = cells;
    width = gridWidth;
    height = gridHeight;
}

// The search includes the cell itself, so a digit already written there is not a candidate for its
// own cell.
bool CCandidateFinder::IsCandidate(int digit, int x, int y) const {
    if (IsDigitInRuns(digit, x, y)) {
        return false;
    }
    return FitsDownRun(digit, x, y) && FitsAcrossRun(digit, x, y);
}

namespace {
// The digits standing in the run through the cell: walking back from the cell
// itself to the first black cell, the first row or column not examined, and on
// from the next cell to the first black cell or the edge.
uint16_t DigitsInRun(const CCellGrid& grid, int x, int y, int dx, int dy, int width, int height) {
    // Bit n stands for digit n: a run holding 2 and 5 gives 4 + 32 = 36. Empty cells add nothing.
    uint16_t digits = 0;
    auto add = [&](int i, int j) {
        const int value = grid[i][j];
        if (value >= 1 && value <= 9) {
            digits = static_cast<uint16_t>(digits | (1u << value));
        }
    };
    for (int i = x, j = y; i >= dx && j >= dy && grid[i][j] != CellBlack; i -= dx, j -= dy) {
        add(i, j);
    }
    for (int i = x + dx, j = y + dy; i < width && j < height && grid[i][j] != CellBlack;
         i += dx, j += dy) {
        add(i, j);
    }
    return digits;
}
} // namespace

// The combination index is checked against the table's capacity, not the run's count, so callers
// must stay below count themselves.
bool CCandidateFinder::CombinationHasDigit(int digit, int run, int combination) const {
    if (run < 0 || run >= RunCount(puzzle) || combination < 0 ||
        combination >= MaxRunCombinations) {
        return false;
    }
    const CRunRecord& record = puzzle.Runs()[static_cast<size_t>(run)];
    // There are only nine digits, so a longer run is not read past the ninth entry.
    const int length = std::min(record.length, 9);
    for (int p = 0; p < length; ++p) {
        if (record.combinations[static_cast<size_t>(combination)][static_cast<size_t>(p)] ==
            digit) {
            return true;
        }
    }
    return false;
}

namespace {
// True when a combination of the run holds the digit and every digit of
// required; a clue position or run index of -1 fits nothing.
bool RunFits(const CCandidateFinder& finder, const CCluePosition& clue,
             const CGrid<int32_t>& runIndex, int digit, uint16_t required) {
    if (!runIndex.Contains(clue.x, clue.y)) {
        return false;
    }
    const int run = runIndex[clue.x][clue.y];
    if (run < 0 || run >= RunCount(finder.puzzle)) {
        return false;
    }
    const int count = finder.puzzle.Runs()[static_cast<size_t>(run)].count;
    for (int j = 0; j < count; ++j) {
        // One single combination must hold the new digit and all the standing ones. If a run can
        // be 1 4 or 2 3 and a 4 stands in it, 1 fits, but 2 does not, because 2 3 lacks the 4. A
        // run with no combinations left fits nothing.
        bool all = finder.CombinationHasDigit(digit, run, j);
        for (int e = 1; e <= 9 && all; ++e) {
            if ((required >> e) & 1u) {
                all = finder.CombinationHasDigit(e, run, j);
            }
        }
        if (all) {
            return true;
        }
    }
    return false;
}
} // namespace

bool CCandidateFinder::FitsDownRun(int digit, int x, int y) const {
    if (grid == nullptr || x < 0 || x >= width || y < 0 || y >= height) {
        return false;
    }
    // The step (0, 1) walks the column, matching the down clue; the across test below uses (1, 0)
    // for the row.
    return RunFits(*this, puzzle.DownClueOf()[x][y], puzzle.DownRunIndex(), digit,
                   DigitsInRun(*grid, x, y, 0, 1, width, height));
}

bool CCandidateFinder::FitsAcrossRun(int digit, int x, int y) const {
    if (grid == nullptr || x < 0 || x >= width || y < 0 || y >= height) {
        return false;
    }
    return RunFits(*this, puzzle.AcrossClueOf()[x][y], puzzle.AcrossRunIndex(), digit,
                   DigitsInRun(*grid, x, y, 1, 0, width, height));
}

bool CCandidateFinder::IsDigitInRuns(int digit, int x, int y) const {
    // The search moves its coordinates to the cell it finds, so it is given copies.
    int i = x;
    int j = y;
    return FindDigitInRuns(digit, i, j);
}

// On success x and y become the position of the digit found; on failure they are unchanged. The
// column is searched before the row, so a digit present in both is reported in the column.
bool CCandidateFinder::FindDigitInRuns(int digit, int& x, int& y) const {
    if (grid == nullptr || x < 0 || x >= width || y < 0 || y >= height) {
        return false;
    }
    const CCellGrid& cells = *grid;
    if (cells[x][y] == CellBlack || digit < 1 || digit > 9) {
        return false;
    }
    // Up from the cell itself to row 1, down to the last row, left from the
    // cell itself to column 1, right to the last column; each walk stops at a
    // black cell.
    for (int j = y; j >= 1 && cells[x][j] != CellBlack; --j) {
        if (cells[x][j] == digit) {
            y = j;
            return true;
        }
    }
    for (int j = y + 1; j < height && cells[x][j] != CellBlack; ++j) {
        if (cells[x][j] == digit) {
            y = j;
            return true;
        }
    }
    for (int i = x; i >= 1 && cells[i][y] != CellBlack; --i) {
        if (cells[i][y] == digit) {
            x = i;
            return true;
        }
    }
    for (int i = x + 1; i < width && cells[i][y] != CellBlack; ++i) {
        if (cells[i][y] == digit) {
            x = i;
            return true;
        }
    }
    return false;
}

// The combination table must exist before any BuildRuns call looks up a run in it. The empty board
// gives the grids and the finder a valid state from the start.
CPuzzle::CPuzzle() {
    m_combinationStrings.BuildCombinationStrings();
    Resize(0, 0);
}

// Direction 0 adds up the cells below (x, y), any other value those to its right. The starting
// cell is not counted, and empty cells add 0.
int CPuzzle::SumRun(int direction, int x, int y) const {
    int total = 0;
    if (direction == 0) {
        for (int j = y + 1; j < m_height && m_cells[x][j] != CellBlack; ++j) {
            total += m_cells[x][j];
        }
    } else {
        for (int i = x + 1; i < m_width && m_cells[i][y] != CellBlack; ++i) {
            total += m_cells[i][y];
        }
    }
    return total;
}

// Finds the index of the across run a cell belongs to by walking left to the black cell that heads
// it. The result is -1 when there is no cell to the left or the cell reached heads no recorded
// run.
int CPuzzle::AcrossRunOf(int x, int y) const {
    int i = x - 1;
    if (i < 0) {
        return -1;
    }
    while (i > 0 && m_cells[i][y] != CellBlack) {
        --i;
    }
    return m_acrossRun[i][y];
}

// The same walk as AcrossRunOf, upwards to the head of the down run.
int CPuzzle::DownRunOf(int x, int y) const {
    int j = y - 1;
    if (j < 0) {
        return -1;
    }
    while (j > 0 && m_cells[x][j] != CellBlack) {
        --j;
    }
    return m_downRun[x][j];
}

// Takes every digit standing in the row's run from the sum, the cell's own included: with a sum of
// 16 and 9 and 3 written, 4 remains. The result is negative when the digits exceed the sum. Column
// 0 is not counted.
int CPuzzle::RemainingAcrossSum(int sum, int x, int y) const {
    int total = 0;
    for (int i = x; i >= 1 && m_cells[i][y] != CellBlack; --i) {
        total += m_cells[i][y];
    }
    for (int i = x + 1; i < m_width && m_cells[i][y] != CellBlack; ++i) {
        total += m_cells[i][y];
    }
    return sum - total;
}

int CPuzzle::RemainingDownSum(int sum, int x, int y) const {
    int total = 0;
    for (int j = y; j >= 1 && m_cells[x][j] != CellBlack; --j) {
        total += m_cells[x][j];
    }
    for (int j = y + 1; j < m_height && m_cells[x][j] != CellBlack; ++j) {
        total += m_cells[x][j];
    }
    return sum - total;
}

// Expects the solved digits in the cells and leaves the cells empty, so it can be run only once
// for a solution; a second run would overwrite the stored solution with blanks.
void CPuzzle::ComputeClueSums() {
    // The engine's row-major grid of the solved cells.
    const auto rows = static_cast<uint32_t>(m_height);
    const auto columns = static_cast<uint32_t>(m_width);
    std::vector<int32_t> values(static_cast<size_t>(rows) * columns);
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            // The engine marks black cells with a different value than the board, so they are
            // translated on the way.
            values[static_cast<size_t>(y * m_width + x)] =
                m_cells[x][y] == CellBlack ? CellUnfillable : m_cells[x][y];
        }
    }
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            m_acrossSum[x][y] = 0;
            m_downSum[x][y] = 0;
            if (m_cells[x][y] != CellBlack) {
                continue;
            }
            const auto clue = [&](TDirection direction) {
                return static_cast<int32_t>(SolvedRunClue(rows, columns, values.data(),
                                                          static_cast<uint32_t>(y * m_width + x),
                                                          direction)
                                                .sum);
            };
            m_acrossSum[x][y] = clue(TDirection::Across);
            m_downSum[x][y] = clue(TDirection::Down);
        }
    }
    // This comes after the sums because it erases the digits they are computed from. Each digit is
    // copied to the solution before its cell is cleared.
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            m_solution[x][y] = m_cells[x][y];
            if (m_cells[x][y] != CellBlack) {
                m_cells[x][y] = 0;
            }
        }
    }
}

// Needs the black cells and clue sums in place. Every positive sum should head at least one white
// cell: one that heads none ends the building at once, before later runs are recorded and before
// any pruning. ClearOrphanClues puts such sums to 0.
void CPuzzle::BuildRuns() {
    m_runCount = 0;
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            // A clue cell with both sums heads two runs and counts twice. Recording below uses the
            // same tests, so k stays within the arrays.
            m_runCount += (m_downSum[x][y] > 0 ? 1 : 0) + (m_acrossSum[x][y] > 0 ? 1 : 0);
            m_acrossRun[x][y] = -1;
            m_downRun[x][y] = -1;
            m_acrossClueOf[x][y] = {};
            m_downClueOf[x][y] = {};
        }
    }
    m_runs = std::make_unique<CRunRecord[]>(static_cast<size_t>(m_runCount));
    m_runsFull = std::make_unique<CRunRecord[]>(static_cast<size_t>(m_runCount));

    // Fills record k for the run the clue cell heads in a direction; false when
    // the clue heads no cell at all, which ends the building.
    int k = 0;
    auto record = [&](int x, int y, int sum, uint8_t direction) {
        int length = 0;
        if (direction == 0) {
            // For a clue in row 0 with white cells in rows 1 and 2 and a black one in row 3, the
            // length becomes 2.
            while (y + length + 1 < m_height && m_cells[x][y + length + 1] != CellBlack) {
                ++length;
            }
        } else {
            while (x + length + 1 < m_width && m_cells[x + length + 1][y] != CellBlack) {
                ++length;
            }
        }
        CRunRecord& run = m_runs[static_cast<size_t>(k)];
        run = CRunRecord{};
        run.x = x;
        run.y = y;
        run.sum = sum;
        run.length = length;
        run.direction = direction;
        run.count = m_combinationStrings.Combinations(length, sum, run.combinations);
        // Copied before the pruning, so m_runsFull keeps all combinations while m_runs loses some.
        // Index k means the same run in both.
        m_runsFull[static_cast<size_t>(k)] = run;
        (direction == 0 ? m_downRun : m_acrossRun)[x][y] = k;
        // Runs of one cell (published puzzles have them) and of 9 cells and
        // more are recorded too: stopping at them would leave every later run
        // without its record.
        if (length < 1) {
            return false;
        }
        ++k;
        return true;
    };

    // Runs are numbered column by column, and where one cell heads two, the down run comes first.
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            if (m_downSum[x][y] > 0 && !record(x, y, m_downSum[x][y], 0)) {
                return;
            }
            if (m_acrossSum[x][y] > 0 && !record(x, y, m_acrossSum[x][y], 1)) {
                return;
            }
            // The walk starts at the cell itself, so a black cell is its own clue position. When
            // no black cell is met, the position keeps its default.
            int left = x;
            while (left >= 0 && m_cells[left][y] != CellBlack) {
                --left;
            }
            if (left >= 0) {
                m_acrossClueOf[x][y] = {left, y};
            }
            int up = y;
            while (up >= 0 && m_cells[x][up] != CellBlack) {
                --up;
            }
            if (up >= 0) {
                m_downClueOf[x][y] = {x, up};
            }
        }
    }
    // Dropping a combination from one run can leave a crossing run's combination without support,
    // so the passes repeat until one removes nothing. This ends because counts only fall.
    while (PruneCombinations() != 0) {
    }
}

// Makes one pass over the runs, down first and then across, and returns how many combinations it
// dropped. A combination stays only if, at each crossing, some combination of the other run shares
// a digit with it. This is a coarse filter: it does not check that all the crossings can be met
// together.
int CPuzzle::PruneCombinations() {
    auto sharesDigit = [](const CRunRecord& a, int j, const CRunRecord& b, int m) {
        // Only entries within the run's length are digits of the combination; comparing the unused
        // ones could report a match that is not there.
        const int lengthA = std::min(a.length, 9);
        const int lengthB = std::min(b.length, 9);
        for (int p = 0; p < lengthA; ++p) {
            for (int q = 0; q < lengthB; ++q) {
                if (a.combinations[static_cast<size_t>(j)][static_cast<size_t>(p)] ==
                    b.combinations[static_cast<size_t>(m)][static_cast<size_t>(q)]) {
                    return true;
                }
            }
        }
        return false;
    };

    int removed = 0;
    for (uint8_t direction = 0; direction <= 1; ++direction) {
        for (int i = 0; i < m_runCount; ++i) {
            CRunRecord& run = m_runs[static_cast<size_t>(i)];
            if (run.direction != direction) {
                continue;
            }
            for (int p = 0; p < run.length; ++p) {
                // The run's cells start one past its clue: for a down clue at (3, 0), p = 0 is the
                // cell (3, 1), crossed by the across run through it.
                const int cross = direction == 0 ? AcrossRunOf(run.x, run.y + p + 1)
                                                 : DownRunOf(run.x + p + 1, run.y);
                // A cell that no recorded run crosses puts no limit on this one.
                if (cross < 0 || cross >= m_runCount) {
                    continue;
                }
                const CRunRecord& other = m_runs[static_cast<size_t>(cross)];
                for (int j = 0; j < run.count; ++j) {
                    bool supported = false;
                    // A crossing run with no combinations supports none, so an impossible clue
                    // empties its neighbours too, pass by pass.
                    for (int m = 0; m < other.count && !supported; ++m) {
                        supported = sharesDigit(run, j, other, m);
                    }
                    if (!supported) {
                        // Closes the gap so that the valid combinations remain the first count
                        // entries. The one moved into slot j is not tested at this crossing now,
                        // but since something was removed, BuildRuns makes another pass that tests
                        // it.
                        for (int later = j + 1; later < run.count; ++later) {
                            run.combinations[static_cast<size_t>(later - 1)] =
                                run.combinations[static_cast<size_t>(later)];
                        }
                        --run.count;
                        ++removed;
                    }
                }
            }
        }
    }
    return removed;
}

// Zeroes the sums that head no run, as they would stop BuildRuns early. It changes only the sums;
// the runs have to be built afterwards.
void CPuzzle::ClearOrphanClues() {
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            if (m_cells[x][y] != CellBlack) {
                // A clue cell erased while writing in keeps its sums; they head
                // no run and would otherwise become run records of a white cell.
                m_acrossSum[x][y] = 0;
                m_downSum[x][y] = 0;
                continue;
            }
            if (x == m_width - 1 || m_cells[x + 1][y] == CellBlack) {
                m_acrossSum[x][y] = 0;
            }
            if (y == m_height - 1 || m_cells[x][y + 1] == CellBlack) {
                m_downSum[x][y] = 0;
            }
        }
    }
}

// Replaces every grid, so cells, clues, marks and locks are lost. The run records are not touched
// and describe the former board until BuildRuns is called.
void CPuzzle::Resize(int gridWidth, int gridHeight) {
    m_width = gridWidth;
    m_height = gridHeight;
    // A board of no cells still answers for the cursor's home cell (1, 1).
    const int columns = std::max(gridWidth, 1) + 1;
    // The grids are one column and one row larger than the board: a board of 10 by 8 gets 11 by 9,
    // and one of 0 by 0 gets 2 by 2, which makes (1, 1) a valid index.
    const int rows = std::max(gridHeight, 1) + 1;
    m_cells = CCellGrid(columns, rows);
    m_solution = CCellGrid(columns, rows);
    m_locked = CCellGrid(columns, rows);
    m_acrossSum = CGrid<int32_t>(columns, rows);
    m_downSum = CGrid<int32_t>(columns, rows);
    m_acrossRun = CGrid<int32_t>(columns, rows);
    m_downRun = CGrid<int32_t>(columns, rows);
    m_acrossClueOf = CGrid<CCluePosition>(columns, rows);
    m_downClueOf = CGrid<CCluePosition>(columns, rows);
    m_marks = CMarkGrid(columns, rows);
    // The finder keeps its own copy of the size, so without this it would go on checking against
    // the former board.
    m_candidateFinder.Attach(&m_cells, m_width, m_height);
}

// The cells must hold the complete solution. The order is fixed: the sums come from the digits,
// the runs from the sums. Afterwards the player's cells are empty and only the black ones are
// locked.
void CPuzzle::InstallSolution() {
    ComputeClueSums();
    BuildRuns();
    LockBlackCells();
}

// Sums and solution are taken as given, not recomputed, and the cells may already hold entries.
// The given grids must cover the stated width and height. Resizing comes first because it clears
// everything, and the runs come last because they are read from the copied cells and sums.
void CPuzzle::Install(const CPuzzleGrids& grids) {
    Resize(grids.width, grids.height);
    m_sizeIndex = grids.sizeIndex;
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            m_locked[x][y] = grids.locked[x][y];
            m_cells[x][y] = grids.cells[x][y];
            m_marks[x][y] = grids.marks[x][y];
            m_solution[x][y] = grids.solution[x][y];
            m_acrossSum[x][y] = grids.acrossSum[x][y];
            m_downSum[x][y] = grids.downSum[x][y];
        }
    }
    BuildRuns();
}

// Writes the value without checking position or range, and leaves marks, locks and runs alone.
void CPuzzle::SetCell(int x, int y, int8_t value) {
    m_cells[x][y] = value;
}

// The cell turns black whatever it held. Its new sums take part in runs only after the next
// BuildRuns.
void CPuzzle::SetClue(int x, int y, int32_t acrossSum, int32_t downSum) {
    m_cells[x][y] = CellBlack;
    m_acrossSum[x][y] = acrossSum;
    m_downSum[x][y] = downSum;
}

// A slot out of range is ignored, but the position is not checked.
void CPuzzle::SetMark(int x, int y, int slot, bool on) {
    if (slot < 0 || slot >= MarkSlots) {
        return;
    }
    m_marks[x][y][static_cast<size_t>(slot)] = on ? 1 : 0;
}

void CPuzzle::ClearMarks(int x, int y) {
    m_marks[x][y].fill(0);
}

void CPuzzle::ClearMarksAll() {
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            m_marks[x][y].fill(0);
        }
    }
}

// Replaces slots 1 to 9, the player's own marks included, by what the finder allows for the digits
// standing now; slot 0 is left as it is. The runs must be built beforehand. Row 0 and column 0 are
// skipped.
void CPuzzle::ComputeMarks() {
    for (int x = 1; x < m_width; ++x) {
        for (int y = 1; y < m_height; ++y) {
            for (int digit = 1; digit <= 9; ++digit) {
                m_marks[x][y][static_cast<size_t>(digit)] =
                    m_candidateFinder.IsCandidate(digit, x, y) ? 1 : 0;
            }
        }
    }
}

// Copies only the board's area, so the source must be at least that large. The solution, the locks
// and the marks stay.
void CPuzzle::PutCells(const CCellGrid& cells) {
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            m_cells[x][y] = cells[x][y];
        }
    }
}

// This overwrites the player's entries, so whoever wants them back must keep a copy first and
// return it through PutCells.
void CPuzzle::PutSolutionInCells() {
    PutCells(m_solution);
}

// Assigns whole grids, size included, while the board's width and height stay, so they must come
// from a board of the same size. The finder still points at the same cell grid. Runs are not
// rebuilt, even if the sums differ.
void CPuzzle::RestoreEntries(const CCellGrid& cells, const CMarkGrid& marks,
                             const CGrid<int32_t>& acrossSum, const CGrid<int32_t>& downSum) {
    m_cells = cells;
    m_marks = marks;
    m_acrossSum = acrossSum;
    m_downSum = downSum;
}

// Goes back to the state last locked and wipes all marks. After LockBlackCells that is the empty
// puzzle; after LockCells it includes the digits that stood then.
void CPuzzle::RestoreLockedCells() {
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            m_cells[x][y] = m_locked[x][y];
            m_marks[x][y].fill(0);
        }
    }
}

// Digits now on the board become part of what RestoreLockedCells returns to.
void CPuzzle::LockCells() {
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            m_locked[x][y] = m_cells[x][y];
        }
    }
}

// Digits are deliberately recorded as 0 here, so a later restore clears them.
void CPuzzle::LockBlackCells() {
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            m_locked[x][y] = m_cells[x][y] == CellBlack ? CellBlack : 0;
        }
    }
}

// Black cells lose their lock as well, so a RestoreLockedCells right after this would empty the
// whole board, clue cells included.
void CPuzzle::UnlockAllCells() {
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            m_locked[x][y] = 0;
        }
    }
}
