#pragma once

#include "game/cell_grid.h"
#include "game/combination_strings.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

// Cell bytes of the game's grids, addressed [x][y] with x the column.
inline constexpr int8_t CellBlack = 111; // the character o: a black or clue cell

// The boards the game holds: from 2 to 50 columns and, apart, rows.
inline constexpr int MinGameSide = 2;
inline constexpr int MaxGameSide = 50;
inline constexpr int MarkSlots = 10; // byte d is the mark of digit d; byte 0 belongs to none
inline constexpr int MaxRunCombinations = 12;

using CCellGrid = CGrid<int8_t>;
using CMarkGrid = CGrid<std::array<uint8_t, MarkSlots>>;

// A cell of the game's grids, column first.
struct CGridCell {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const CGridCell&) const = default;
};

struct CCluePosition {
    int32_t x = -1;
    int32_t y = -1;
};

// One run of the puzzle with its candidate digit combinations.
struct CRunRecord {
    int32_t x = 0;         // column of the clue cell heading the run
    int32_t y = 0;         // row of that clue cell
    int32_t sum = 0;       // the clue
    int32_t length = 0;    // white cells in the run
    int32_t count = 0;     // valid entries of combinations, 0 to 12
    uint8_t direction = 0; // 0 down, 1 across
    // Entry j holds the digits of combination j in increasing order in its
    // first length places.
    std::array<std::array<int32_t, 9>, MaxRunCombinations> combinations{};
};

// The grids a puzzle is put on the board from, each of width x height cells
// at least: those of a puzzle file, of a sheet or of the game kept between runs.
struct CPuzzleGrids {
    int32_t width = 0;  // columns
    int32_t height = 0; // rows
    int32_t sizeIndex = 0;
    CCellGrid locked{};
    CCellGrid cells{};
    CMarkGrid marks{};
    CCellGrid solution{};
    CGrid<int32_t> acrossSum{};
    CGrid<int32_t> downSum{};
};

class CPuzzle;

// Answers digit-in-run questions on the grid it is pointed at and computes the
// automatic pencil marks.
class CCandidateFinder {
public:
    explicit CCandidateFinder(const CPuzzle& owner) : puzzle(owner) {}

    // Points the finder at a grid, after every new puzzle.
    void Attach(const CCellGrid* cells, int32_t gridWidth, int32_t gridHeight);

    // A cell whose clue position or run index is -1 (no black cell above it or
    // to its left, which an opened file can bring) fits no digit.
    bool IsCandidate(int digit, int x, int y) const;
    bool FitsDownRun(int digit, int x, int y) const;
    bool FitsAcrossRun(int digit, int x, int y) const;
    bool CombinationHasDigit(int digit, int run, int combination) const;
    // True when the digit stands in the cell itself or in one of its two runs.
    bool IsDigitInRuns(int digit, int x, int y) const;
    // Like IsDigitInRuns; on a match replaces y (column walks) or x (row walks)
    // by the position where the digit stands.
    bool FindDigitInRuns(int digit, int& x, int& y) const;

    const CCellGrid* grid = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    const CPuzzle& puzzle;
};

// The puzzle on the board: its grids (the cells as played, the solution, the
// locked cells, the clues and the player's pencil marks), its runs with the
// digit combinations each still allows, and the queries on them. The grids
// have one spare column and row beyond the board that read as empty. The
// game's flows change the puzzle only through the operations below.
class CPuzzle {
public:
    CPuzzle();
    // The candidate finder points into the puzzle.
    CPuzzle(const CPuzzle&) = delete;
    CPuzzle& operator=(const CPuzzle&) = delete;

    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }
    // The size class the board's fonts are chosen by.
    int32_t SizeIndex() const { return m_sizeIndex; }
    const CCellGrid& Cells() const { return m_cells; }
    const CCellGrid& Solution() const { return m_solution; }
    const CCellGrid& Locked() const { return m_locked; }
    const CGrid<int32_t>& AcrossSums() const { return m_acrossSum; }
    const CGrid<int32_t>& DownSums() const { return m_downSum; }
    const CMarkGrid& Marks() const { return m_marks; }
    // The index of the run a clue cell heads in each direction, -1 for none;
    // the clue cell heading each white cell's runs.
    const CGrid<int32_t>& AcrossRunIndex() const { return m_acrossRun; }
    const CGrid<int32_t>& DownRunIndex() const { return m_downRun; }
    const CGrid<CCluePosition>& AcrossClueOf() const { return m_acrossClueOf; }
    const CGrid<CCluePosition>& DownClueOf() const { return m_downClueOf; }
    // The runs with the combinations still possible, and with all of them.
    std::span<const CRunRecord> Runs() const {
        return {m_runs.get(), m_runs ? static_cast<size_t>(m_runCount) : 0};
    }
    std::span<const CRunRecord> AllRunCombinations() const {
        return {m_runsFull.get(), m_runsFull ? static_cast<size_t>(m_runCount) : 0};
    }
    const CCandidateFinder& CandidateFinder() const { return m_candidateFinder; }

    // Queries on the grid; callers pass cells of the board.
    int SumRun(int direction, int x, int y) const; // direction 0 down, otherwise across
    // The run index stored at the clue cell found walking left (up) from the
    // cell's neighbour; -1 for a cell in column (row) 0.
    int AcrossRunOf(int x, int y) const;
    int DownRunOf(int x, int y) const;
    int RemainingAcrossSum(int sum, int x, int y) const;
    int RemainingDownSum(int sum, int x, int y) const;

    // Empties every grid and sizes it to gridWidth columns and gridHeight
    // rows, with the spare column and row; the finder follows.
    void Resize(int gridWidth, int gridHeight);
    void SetSizeIndex(int32_t sizeIndex) { m_sizeIndex = sizeIndex; }
    // Makes the solved grid standing in the cells the puzzle: clue sums and
    // solution, empty white cells, runs, locked black cells.
    void InstallSolution();
    // Puts the grids on the board as they are and builds their runs.
    void Install(const CPuzzleGrids& grids);
    // The clues and the solution from the solved grid in the cells, whose
    // white cells are then emptied.
    void ComputeClueSums();
    // The run records and indices from the clues, pruned until no
    // combination lacks the support of a crossing run.
    void BuildRuns();
    // Drops each combination no combination of a crossing run shares a digit
    // with; returns how many were dropped.
    int PruneCombinations();
    // Clears the clues of white cells and of clue cells that head no cell.
    void ClearOrphanClues();

    // The player's entries, one cell at a time.
    void SetCell(int x, int y, int8_t value);
    // Makes the cell a clue cell with these sums.
    void SetClue(int x, int y, int32_t acrossSum, int32_t downSum);
    void SetMark(int x, int y, int slot, bool on);
    void ClearMarks(int x, int y);
    void ClearMarksAll();
    // The automatic pencil marks: every digit the cell's runs still allow.
    void ComputeMarks();
    // The board's cells, from another grid of the board or from the solution.
    void PutCells(const CCellGrid& cells);
    void PutSolutionInCells();
    // The entries as a move left them, for Undo and Redo: grids of this board.
    void RestoreEntries(const CCellGrid& cells, const CMarkGrid& marks,
                        const CGrid<int32_t>& acrossSum, const CGrid<int32_t>& downSum);

    // The locked cells: the board back to them with no marks; the cells as
    // they stand locked; only the black cells locked; nothing locked.
    void RestoreLockedCells();
    void LockCells();
    void LockBlackCells();
    void UnlockAllCells();

private:
    CCombinationStrings m_combinationStrings;
    std::unique_ptr<CRunRecord[]> m_runs;
    std::unique_ptr<CRunRecord[]> m_runsFull;
    int32_t m_runCount = 0;
    CCandidateFinder m_candidateFinder{*this};
    CCellGrid m_cells{};
    CCellGrid m_solution{};
    CCellGrid m_locked{};
    CGrid<int32_t> m_acrossSum{};
    CGrid<int32_t> m_downSum{};
    CGrid<int32_t> m_acrossRun{};
    CGrid<int32_t> m_downRun{};
    CGrid<CCluePosition> m_acrossClueOf{};
    CGrid<CCluePosition> m_downClueOf{};
    CMarkGrid m_marks{};
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_sizeIndex = 0;
};
