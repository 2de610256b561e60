// The solution count behind CountSolutions: the same answers as the plain search
// in index order, reached by propagating what each run still allows.
//
// Each empty cell holds a domain of digits. A run keeps the digits of the
// combinations of its sum and length that contain its placed digits and leave
// every empty cell of the run a digit; its cells lose every other digit, a cell
// left with one digit takes it, and a digit that the run needs and only one cell
// can take goes there. At the root, once that is done, each run whose cells
// are all searched also keeps in a cell only the digits that some permutation
// of some combination left puts there, which settles most published puzzles
// without a branch. This runs to a fixed point before every branch, on the
// cell with the fewest digits; past the first hundred nodes, fewest digits for
// how often its runs have failed, so that a long search turns to where its
// failures come from. Independent parts of the board are counted one
// by one and their counts multiplied. When there is more than one completion,
// the smallest (the one the plain search keeps) comes from a walk over the
// cells in index order that gives each the smallest digit the rest of the part
// can still be completed with, each such question answered by the same search
// for one completion, its failure weights started afresh; a completion found
// on the way shows which digits need no question. A question that outlasts
// its first run also bounds the cells where the runs leave each band of whole
// rows or columns that reaches an edge of the board, whose digits there add up
// to a total the clues fix: that refutes most of the questions answered "no"
// within a few thousand nodes, which the runs alone take up to millions of
// nodes to learn. The count itself does without it, so that the nodes it
// takes stay as they were.
//
// The search is a loop over an explicit stack of branch points, and every
// change of a domain, a cell's digit or a run's live combinations is written to
// a trail that backtracking replays, so that nothing is allocated after the
// set-up of a call. That set-up reuses the storage of the calls before it on the
// same thread, and allocates only when a board needs more.
#include "engine/board.h"
#include "engine/combinations.h"
#include "engine/solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <span>
#include <vector>

namespace {

constexpr uint16_t AllDigits = 0x3FE;
constexpr uint32_t NoCell = std::numeric_limits<uint32_t>::max();
// A search branches on the cell with the fewest digits; one that has taken this
// many nodes weighs the digits against how often the cell's runs have failed.
constexpr uint64_t PlainBranchingNodes = 100;
// The nodes of the first run of a search that starts again from its root.
constexpr uint64_t FirstRunNodes = 256;

uint16_t DigitBit(unsigned digit) {
    return static_cast<uint16_t>(1u << digit);
}

unsigned DigitCount(uint16_t domain) {
    return TDigitSet(domain).Count();
}

// The sum of the digits of each digit set.
constexpr std::array<uint8_t, 1024> DigitSums = [] {
    std::array<uint8_t, 1024> sums{};
    for (unsigned bits = 2; bits < sums.size(); ++bits) {
        sums[bits] = static_cast<uint8_t>(sums[bits & (bits - 1)] + std::countr_zero(bits));
    }
    return sums;
}();

// Per digit set its smallest digit in the low half and its largest in the
// high half, so that one sum adds up both over many cells.
constexpr std::array<uint32_t, 1024> DigitBounds = [] {
    std::array<uint32_t, 1024> bounds{};
    for (unsigned bits = 2; bits < bounds.size(); ++bits) {
        bounds[bits] = static_cast<uint32_t>(std::countr_zero(bits)) |
                       (static_cast<uint32_t>(std::bit_width(bits) - 1) << 16);
    }
    return bounds;
}();

struct TSearchRun {
    std::span<const uint16_t> combinations; // of the run's sum and length, at most 12
    // The combinations that may still fit, bit k for combinations[k]. One that
    // fails to fit fails for good on the way down, as the domains only shrink.
    uint16_t live = 0;
    uint32_t sum = 0;
    // Its cells in TPropagatingSearch::m_runCells, the ones without a digit first:
    // a cell that takes a digit moves behind them and is back in place when
    // backtracking hands its digit back, as that happens in reverse order.
    uint32_t firstCell = 0;
    uint32_t cellCount = 0; // its cells that the search fills
    uint32_t freeCount = 0; // of those, the ones without a digit now
    uint16_t placed = 0;    // the digits standing in the run now
    uint8_t side = 0;       // its index in the m_cellRuns entries of its cells
    // The cells searched are all that the run lacks. Otherwise (empty cells left
    // out before the start index, or a run with fewer cells than its length) the
    // run's digits need only be part of a combination.
    bool exact = false;
    bool queued = false;
    bool exactQueued = false;
};

enum class TChange : uint8_t {
    Domain,      // a cell's domain narrowed
    Digit,       // a cell took the one digit of its domain
    Combinations // a run's live combinations dwindled
};

// One change, undone when the search backtracks past it.
struct TTrailEntry {
    uint32_t index;  // the cell or the run
    uint16_t before; // the domain or the live combinations before the change
    TChange change;
};

struct TBranchPoint {
    uint32_t cell;
    uint16_t untried;   // digits of the cell not tried yet
    uint32_t trailMark; // the trail's length before the first try
};

class TPropagatingSearch {
public:
    // Sets the search up for the board's empty cells from startIndex on,
    // reusing the storage of the searches before.
    void Start(const TBoard& board, uint32_t startIndex, const TSearchLimit& limit);

    // The number of completions, 0, 1 or 2 (more than one). With smallest, the
    // smallest completion is then held for WriteSolution. Stopped() tells
    // whether the limit cut it short, the count then meaning nothing.
    uint32_t Count(bool smallest);
    bool Stopped() const { return m_stopped; }
    void WriteSolution(TBoard& solution) const;
    uint64_t Nodes() const { return m_nodes; }
    uint64_t ExactNarrowings() const { return m_exactNarrowings; }

private:
    bool TotalsAgree(const TBoard& board);
    void FindRegions(const TBoard& board);
    bool ReviseRegions();
    void Rebound(uint32_t cell, uint16_t from, uint16_t to);
    void AllowRegions();
    void ListCellBands();
    void SumBands();
    bool Propagate();
    bool Revise(uint32_t run);
    bool ReviseExactly(uint32_t id);
    void Narrow(uint32_t cell, uint16_t domain, uint32_t reviewer);
    bool TakeDigit(uint32_t cell, unsigned digit);
    void Enqueue(uint32_t run);
    bool Fail();
    void UndoTo(size_t mark);
    uint32_t SearchPart(std::span<const uint32_t> cells, uint32_t wanted);
    uint32_t SearchRun(std::span<const uint32_t> cells, uint32_t wanted, uint32_t held,
                       uint64_t end, bool& complete);
    void WalkToSmallest(std::span<const uint32_t> cells);
    uint32_t BranchCell(std::span<const uint32_t> cells) const;
    void FindParts();

    // Per searched cell, in increasing board index.
    std::vector<uint32_t> m_boardIndex;
    std::vector<std::array<uint32_t, 2>> m_cellRuns;
    std::vector<std::array<uint32_t, 2>> m_cellPlaces; // its places in those runs' cells
    std::vector<uint16_t> m_domains;
    std::vector<uint8_t> m_digits; // 0 while the cell has none
    std::vector<uint8_t> m_solution;

    std::vector<TSearchRun> m_runs;
    std::vector<uint32_t> m_runCells;
    bool m_possible = true; // false when a searched cell lacks a run
    // The set-up's view of the board's runs.
    std::vector<std::array<uint32_t, 2>> m_runsOfBoardCell;
    std::vector<const TRun*> m_boardRuns;
    std::vector<uint8_t> m_runAcross; // per run: 1 for an across run
    // The groups of runs joined by shared cells, for TotalsAgree.
    std::vector<uint32_t> m_groupOf;
    std::vector<int64_t> m_groupBalance;
    std::vector<uint8_t> m_groupOpen;
    // Bands of whole rows or whole columns: the digits of a band's cells add up
    // to its across sums and to its down sums alike, so the cells of the runs
    // that leave the band add up to a known total within it. Per band its
    // searched cells there, in m_regionCells from m_regionStarts[band], and that
    // total less the digits placed before the search.
    std::vector<uint32_t> m_regionCells;
    std::vector<uint32_t> m_regionStarts;
    std::vector<int32_t> m_regionTotals;
    // Per band the sum of its cells' smallest digits in the low half and of
    // their largest in the high half, kept in step with every change of a
    // domain while the bands are revised; per searched cell the bands it is
    // in, from m_cellBandStarts[cell].
    std::vector<uint32_t> m_bandBounds;
    std::vector<uint32_t> m_cellBandStarts;
    std::vector<uint32_t> m_cellBands;
    bool m_bandsTracked = false;
    bool m_regions = false;        // whether Propagate also revises the bands
    bool m_regionsAllowed = false; // whether SearchPart may have it do so
    // Found only for a walk to the smallest completion, on the board of Start.
    const TBoard* m_board = nullptr;
    bool m_regionsFound = false;
    std::vector<uint32_t> m_firstLine; // per run, for FindRegions
    std::vector<uint32_t> m_lastLine;
    std::vector<uint32_t> m_searchedCell; // per board cell: its searched cell, or NoCell

    std::vector<uint32_t> m_queue; // ring of the runs to revise, a power of two long
    size_t m_queueMask = 0;
    size_t m_queueHead = 0;
    size_t m_queueSize = 0;
    std::vector<uint32_t> m_exactQueue; // the runs to revise exactly once the others are done
    size_t m_exactHead = 0;
    size_t m_exactSize = 0;
    std::vector<TTrailEntry> m_trail; // as long as the longest path can need
    size_t m_trailSize = 0;
    std::vector<TBranchPoint> m_branches;

    // The independent parts of the cells still open after the first propagation.
    std::vector<uint32_t> m_partCells;
    std::vector<uint32_t> m_partStarts;
    std::vector<uint32_t> m_partOf; // per cell, NoCell while it has a digit
    std::vector<uint32_t> m_pending;
    std::vector<uint32_t> m_severalWays; // the parts with more than one completion

    uint64_t m_nodes = 0;
    uint64_t m_exactNarrowings = 0;
    const TSearchLimit* m_limit = nullptr;
    bool m_stopped = false;
    std::vector<uint32_t> m_weights; // per run: how often its revision failed, plus one
    // Whether the exact runs are also revised exactly, once the cheaper
    // revisions are done: at the root, where it saves branching on published
    // puzzles, not at every node, where it costs more than it saves.
    bool m_exactRuns = false;
};

void TPropagatingSearch::Start(const TBoard& board, uint32_t startIndex,
                               const TSearchLimit& limit) {
    m_limit = &limit;
    m_stopped = false;
    m_exactRuns = false;
    m_boardIndex.clear();
    m_cellRuns.clear();
    m_possible = true;
    m_queueHead = 0;
    m_queueSize = 0;
    m_exactHead = 0;
    m_exactSize = 0;
    m_trailSize = 0;
    m_nodes = 0;
    m_exactNarrowings = 0;

    // A run's cells follow one another by the run's step, so a run is the same as
    // its predecessor cell's or a new one.
    constexpr uint32_t NoRun = std::numeric_limits<uint32_t>::max();
    std::vector<std::array<uint32_t, 2>>& runOfCell = m_runsOfBoardCell;
    std::vector<const TRun*>& runs = m_boardRuns;
    runOfCell.assign(board.cellCount, {NoRun, NoRun});
    runs.clear();
    m_runAcross.clear();
    for (uint32_t cell = 0; cell < board.cellCount; ++cell) {
        for (const size_t slot : {0u, 1u}) {
            const TRun* const run = board.RunOf(cell, slot);
            if (run == nullptr) {
                continue;
            }
            const uint32_t step = slot == 0 ? board.columns : 1;
            if (cell >= step && board.RunOf(cell - step, slot) == run) {
                runOfCell[cell][slot] = runOfCell[cell - step][slot];
            } else {
                runOfCell[cell][slot] = static_cast<uint32_t>(runs.size());
                runs.push_back(run);
                m_runAcross.push_back(static_cast<uint8_t>(slot));
            }
        }
    }

    m_runs.assign(runs.size(), TSearchRun{});
    for (uint32_t cell = startIndex; cell < board.cellCount; ++cell) {
        if (board.cells[cell] != CellEmpty) {
            continue;
        }
        const std::array<uint32_t, 2> cellRuns = runOfCell[cell];
        if (cellRuns[0] == NoRun || cellRuns[1] == NoRun) {
            m_possible = false; // a cell without both runs has no candidates
            return;
        }
        m_boardIndex.push_back(cell);
        m_cellRuns.push_back(cellRuns);
        for (const size_t side : {0u, 1u}) {
            TSearchRun& run = m_runs[cellRuns[side]];
            ++run.cellCount;
            run.side = static_cast<uint8_t>(side);
        }
    }

    uint32_t first = 0;
    for (size_t id = 0; id < runs.size(); ++id) {
        TSearchRun& run = m_runs[id];
        run.combinations = CombinationMasks.Of(runs[id]->length, runs[id]->sum);
        run.sum = runs[id]->sum;
        run.live = static_cast<uint16_t>((1u << run.combinations.size()) - 1);
        run.placed = runs[id]->placed.Bits();
        run.exact = runs[id]->length == DigitCount(run.placed) + run.cellCount;
        run.firstCell = first;
        run.freeCount = run.cellCount;
        first += run.cellCount;
        run.cellCount = 0; // counted again while the cells are listed
        if (run.freeCount > MaxRunLength) {
            m_possible = false; // more cells than distinct digits
        }
    }
    m_runCells.resize(first);
    const auto cellTotal = static_cast<uint32_t>(m_boardIndex.size());
    m_cellPlaces.resize(cellTotal);
    for (uint32_t cell = 0; cell < cellTotal; ++cell) {
        for (const size_t side : {0u, 1u}) {
            TSearchRun& run = m_runs[m_cellRuns[cell][side]];
            m_cellPlaces[cell][side] = run.firstCell + run.cellCount;
            m_runCells[run.firstCell + run.cellCount++] = cell;
        }
    }
    if (!TotalsAgree(board)) {
        m_possible = false;
    }
    m_regions = false;
    m_regionsAllowed = false;
    m_board = &board;
    m_regionsFound = false;
    m_bandsTracked = false;

    m_weights.assign(m_runs.size(), 1);
    m_domains.assign(cellTotal, AllDigits);
    m_digits.assign(cellTotal, 0);
    m_solution.assign(cellTotal, 0);
    // Each run stands in the ring at most once.
    m_queueMask = std::bit_ceil(std::max<size_t>(m_runs.size(), 1)) - 1;
    m_queue.resize(m_queueMask + 1);
    m_exactQueue.resize(m_queueMask + 1);
    // Along one path a cell narrows at most 8 times and takes a digit once, and
    // a run loses live combinations at most 12 times.
    m_trail.resize(static_cast<size_t>(cellTotal) * 9 + m_runs.size() * 12);
    m_branches.reserve(cellTotal);
}

// The white cells joined by their runs make up regions whose across runs and
// down runs cover the same cells, so in any completion the across sums of a
// region add up to its down sums. Where some region's totals cannot agree
// there is no completion, however long a search would take to learn it. A
// run holding only placed digits counts with their sum, which is what it holds
// whatever its clue says. A region with a run that is not searched whole (an
// empty cell left out, or fewer cells than its length) or a cell with one run
// only says nothing.
bool TPropagatingSearch::TotalsAgree(const TBoard& board) {
    constexpr uint32_t NoRun = std::numeric_limits<uint32_t>::max();
    const auto runCount = static_cast<uint32_t>(m_runs.size());
    m_groupOf.resize(runCount);
    for (uint32_t run = 0; run < runCount; ++run) {
        m_groupOf[run] = run;
    }
    const auto group = [this](uint32_t run) {
        while (m_groupOf[run] != run) {
            run = m_groupOf[run] = m_groupOf[m_groupOf[run]];
        }
        return run;
    };
    m_groupBalance.assign(runCount, 0);
    m_groupOpen.assign(runCount, 0);
    for (uint32_t cell = 0; cell < board.cellCount; ++cell) {
        if (board.cells[cell] < CellEmpty) {
            continue;
        }
        const std::array<uint32_t, 2> runs = m_runsOfBoardCell[cell];
        if (runs[0] == NoRun || runs[1] == NoRun) {
            for (const uint32_t run : runs) {
                if (run != NoRun) {
                    m_groupOpen[group(run)] = 1;
                }
            }
            continue;
        }
        const uint32_t down = group(runs[0]);
        const uint32_t across = group(runs[1]);
        m_groupOf[down] = across;
        m_groupOpen[across] = static_cast<uint8_t>(m_groupOpen[across] | m_groupOpen[down]);
    }
    for (uint32_t id = 0; id < runCount; ++id) {
        const TSearchRun& run = m_runs[id];
        const uint32_t root = group(id);
        if (!run.exact) {
            m_groupOpen[root] = 1;
            continue;
        }
        const int64_t total = run.cellCount > 0 ? run.sum : DigitSums[run.placed];
        m_groupBalance[root] += m_runAcross[id] != 0 ? total : -total;
    }
    for (uint32_t root = 0; root < runCount; ++root) {
        if (m_groupOf[root] == root && m_groupOpen[root] == 0 && m_groupBalance[root] != 0) {
            return false;
        }
    }
    return true;
}

void TPropagatingSearch::FindRegions(const TBoard& board) {
    m_regionCells.clear();
    m_regionStarts.assign(1, 0);
    m_regionTotals.clear();
    if (!m_possible || std::any_of(m_runs.begin(), m_runs.end(),
                                   [](const TSearchRun& run) { return !run.exact; })) {
        return;
    }
    constexpr uint32_t NoRun = std::numeric_limits<uint32_t>::max();
    const auto runCount = static_cast<uint32_t>(m_runs.size());
    // As in TotalsAgree, a run of placed digits only holds their sum.
    const auto RunTotal = [this](uint32_t id) -> int64_t {
        const TSearchRun& run = m_runs[id];
        return run.cellCount > 0 ? run.sum : DigitSums[run.placed];
    };
    // Per run its first and last line across it: rows for a down run, columns
    // for an across run.
    std::vector<uint32_t>& firstLine = m_firstLine;
    std::vector<uint32_t>& lastLine = m_lastLine;
    std::vector<uint32_t>& searched = m_searchedCell;
    firstLine.assign(runCount, std::numeric_limits<uint32_t>::max());
    lastLine.assign(runCount, 0);
    searched.assign(board.cellCount, NoCell);
    for (uint32_t cell = 0; cell < m_boardIndex.size(); ++cell) {
        searched[m_boardIndex[cell]] = cell;
    }
    for (uint32_t cell = 0; cell < board.cellCount; ++cell) {
        if (board.cells[cell] >= CellEmpty &&
            (m_runsOfBoardCell[cell][0] == NoRun || m_runsOfBoardCell[cell][1] == NoRun)) {
            return; // a white cell outside a run of one side breaks the balance
        }
        for (const uint32_t side : {0u, 1u}) {
            const uint32_t run = m_runsOfBoardCell[cell][side];
            if (run != NoRun) {
                const uint32_t line = side == 0 ? cell / board.columns : cell % board.columns;
                firstLine[run] = std::min(firstLine[run], line);
                lastLine[run] = std::max(lastLine[run], line);
            }
        }
    }
    // side 0: bands of rows, whose down runs may leave them; side 1: of columns.
    for (const uint32_t side : {0u, 1u}) {
        const uint32_t lines = side == 0 ? board.rows : board.columns;
        const uint32_t across = side == 0 ? board.columns : board.rows;
        for (uint32_t first = 0; first < lines; ++first) {
            for (uint32_t last = first; last < lines; ++last) {
                // The bands that reach an edge of the board: about as strong as
                // all bands on the random fillings measured, for less work.
                if (first != 0 && last + 1 != lines) {
                    continue;
                }
                int64_t total = 0;
                const auto start = static_cast<uint32_t>(m_regionCells.size());
                for (uint32_t line = first; line <= last; ++line) {
                    for (uint32_t k = 0; k < across; ++k) {
                        const uint32_t cell =
                            side == 0 ? line * board.columns + k : k * board.columns + line;
                        if (board.cells[cell] < CellEmpty) {
                            continue;
                        }
                        const uint32_t inside = m_runsOfBoardCell[cell][1 - side];
                        const uint32_t leaving = m_runsOfBoardCell[cell][side];
                        if (k == 0 ||
                            m_runsOfBoardCell[cell - (side == 0 ? 1 : board.columns)][1 - side] !=
                                inside) {
                            total += RunTotal(inside);
                        }
                        if (firstLine[leaving] >= first && lastLine[leaving] <= last) {
                            if (line == firstLine[leaving]) {
                                total -= RunTotal(leaving);
                            }
                        } else if (searched[cell] != NoCell) {
                            m_regionCells.push_back(searched[cell]);
                        } else {
                            total -= board.cells[cell];
                        }
                    }
                }
                // With nothing leaving it TotalsAgree has looked at it; one with
                // more cells than the halves of DigitBounds can sum is left out.
                if (m_regionCells.size() == start || m_regionCells.size() - start > 7000) {
                    m_regionCells.resize(start);
                    continue;
                }
                m_regionStarts.push_back(static_cast<uint32_t>(m_regionCells.size()));
                m_regionTotals.push_back(static_cast<int32_t>(total));
            }
        }
    }
}

// A cell's domain goes from `from` to `to`: the bounds of its bands follow.
void TPropagatingSearch::Rebound(uint32_t cell, uint16_t from, uint16_t to) {
    if (!m_bandsTracked) {
        return;
    }
    // Both halves change by one addition: each half's sum stays in its range,
    // so a negative change of the low half borrows nothing that stays.
    const uint32_t change = DigitBounds[to] - DigitBounds[from];
    if (change == 0) {
        return;
    }
    for (uint32_t k = m_cellBandStarts[cell]; k < m_cellBandStarts[cell + 1]; ++k) {
        m_bandBounds[m_cellBands[k]] += change;
    }
}

// Keeps in each cell of a band only the digits that leave the band's total
// within reach of the smallest and largest digits of its other cells. Only a
// band whose total lies within 8 of a bound can lose a digit.
bool TPropagatingSearch::ReviseRegions() {
    for (size_t band = 0; band < m_regionTotals.size(); ++band) {
        const int32_t total = m_regionTotals[band];
        const auto low = static_cast<int32_t>(m_bandBounds[band] & 0xFFFF);
        const auto high = static_cast<int32_t>(m_bandBounds[band] >> 16);
        if (total < low || total > high) {
            return false;
        }
        if (total - low >= 8 && high - total >= 8) {
            continue;
        }
        const std::span<const uint32_t> cells =
            std::span<const uint32_t>(m_regionCells)
                .subspan(m_regionStarts[band], m_regionStarts[band + 1] - m_regionStarts[band]);
        for (const uint32_t cell : cells) {
            const uint16_t domain = m_domains[cell];
            if (m_digits[cell] != 0) {
                continue;
            }
            const int32_t least = std::countr_zero(domain);
            const int32_t most = static_cast<int32_t>(std::bit_width(domain)) - 1;
            // Narrowing a cell of the band has updated its bounds.
            const int32_t top =
                std::min(total - (static_cast<int32_t>(m_bandBounds[band] & 0xFFFF) - least), 9);
            const int32_t bottom =
                std::max(total - (static_cast<int32_t>(m_bandBounds[band] >> 16) - most), 1);
            const auto range =
                static_cast<uint16_t>(top < bottom ? 0 : ((2u << top) - 1) & ~((1u << bottom) - 1));
            const auto narrowed = static_cast<uint16_t>(domain & range);
            if (narrowed == domain) {
                continue;
            }
            if (narrowed == 0) {
                return false;
            }
            Narrow(cell, narrowed, NoCell);
            Enqueue(m_cellRuns[cell][1]);
            if (DigitCount(narrowed) == 1 &&
                !TakeDigit(cell, static_cast<unsigned>(std::countr_zero(narrowed)))) {
                return false;
            }
        }
    }
    return true;
}

void TPropagatingSearch::Enqueue(uint32_t run) {
    if (m_exactRuns && !m_runs[run].exactQueued && m_runs[run].exact) {
        m_runs[run].exactQueued = true;
        m_exactQueue[(m_exactHead + m_exactSize) & m_queueMask] = run;
        ++m_exactSize;
    }
    if (m_runs[run].queued) {
        return;
    }
    m_runs[run].queued = true;
    m_queue[(m_queueHead + m_queueSize) & m_queueMask] = run;
    ++m_queueSize;
}

bool TPropagatingSearch::Fail() {
    for (; m_queueSize > 0; --m_queueSize) {
        m_runs[m_queue[m_queueHead]].queued = false;
        m_queueHead = (m_queueHead + 1) & m_queueMask;
    }
    for (; m_exactSize > 0; --m_exactSize) {
        m_runs[m_exactQueue[m_exactHead]].exactQueued = false;
        m_exactHead = (m_exactHead + 1) & m_queueMask;
    }
    return false;
}

// Gives a cell a smaller domain, not empty. The run under revision needs no
// second revision for what its own narrowing takes away: the combinations that
// fitted still fit. Only a digit the cell then takes changes what the run allows.
void TPropagatingSearch::Narrow(uint32_t cell, uint16_t domain, uint32_t reviewer) {
    m_trail[m_trailSize++] = {cell, m_domains[cell], TChange::Domain};
    Rebound(cell, m_domains[cell], domain);
    m_domains[cell] = domain;
    const std::array<uint32_t, 2> runs = m_cellRuns[cell];
    Enqueue(runs[0] == reviewer ? runs[1] : runs[0]);
}

bool TPropagatingSearch::TakeDigit(uint32_t cell, unsigned digit) {
    const uint16_t bit = DigitBit(digit);
    for (const uint32_t run : m_cellRuns[cell]) {
        if ((m_runs[run].placed & bit) != 0) {
            return false;
        }
    }
    m_trail[m_trailSize++] = {cell, m_domains[cell], TChange::Digit};
    Rebound(cell, m_domains[cell], bit);
    m_domains[cell] = bit;
    m_digits[cell] = static_cast<uint8_t>(digit);
    for (const size_t side : {0u, 1u}) {
        const uint32_t id = m_cellRuns[cell][side];
        TSearchRun& run = m_runs[id];
        // Swapped with the last cell of the run without a digit.
        const uint32_t place = m_cellPlaces[cell][side];
        const uint32_t last = run.firstCell + --run.freeCount;
        const uint32_t moved = m_runCells[last];
        m_runCells[place] = moved;
        m_cellPlaces[moved][side] = place;
        m_runCells[last] = cell;
        m_cellPlaces[cell][side] = last;
        run.placed = static_cast<uint16_t>(run.placed | bit);
        Enqueue(id);
    }
    return true;
}

void TPropagatingSearch::UndoTo(size_t mark) {
    while (m_trailSize > mark) {
        const TTrailEntry entry = m_trail[--m_trailSize];
        switch (entry.change) {
        case TChange::Digit: {
            const uint16_t bit = DigitBit(m_digits[entry.index]);
            for (const uint32_t run : m_cellRuns[entry.index]) {
                m_runs[run].placed = static_cast<uint16_t>(m_runs[run].placed & ~bit);
                ++m_runs[run].freeCount;
            }
            m_digits[entry.index] = 0;
            Rebound(entry.index, m_domains[entry.index], entry.before);
            m_domains[entry.index] = entry.before;
            break;
        }
        case TChange::Domain:
            Rebound(entry.index, m_domains[entry.index], entry.before);
            m_domains[entry.index] = entry.before;
            break;
        case TChange::Combinations:
            m_runs[entry.index].live = entry.before;
            break;
        }
    }
}

bool TPropagatingSearch::Revise(uint32_t id) {
    TSearchRun& run = m_runs[id];
    // Copied, as taking a digit reorders the run's cells.
    const uint32_t openCount = run.freeCount;
    std::array<uint32_t, MaxRunLength> open; // the first openCount entries
    std::array<uint16_t, MaxRunLength> domains;
    uint16_t reachable = 0;
    for (uint32_t k = 0; k < openCount; ++k) {
        open[k] = m_runCells[run.firstCell + k];
        domains[k] = m_domains[open[k]];
        reachable = static_cast<uint16_t>(reachable | domains[k]);
    }

    const uint16_t placed = run.placed;
    uint16_t allowed = 0;
    uint16_t needed = AllDigits;
    if (run.exact && openCount <= 2) {
        // An exact run lacking at most two digits is revised from its sum alone:
        // its combinations left are its placed digits and the digits that
        // complete the sum. One that stopped fitting on the way down would not
        // fit now, so its live combinations need no update.
        const int missing = static_cast<int>(run.sum) - DigitSums[placed];
        if (openCount == 0) {
            return missing == 0;
        }
        if (openCount == 1) {
            return missing >= 1 && missing <= 9 && (domains[0] & DigitBit(missing)) != 0 &&
                   TakeDigit(open[0], static_cast<unsigned>(missing));
        }
        for (int low = std::max(1, missing - 9); low < missing - low; ++low) {
            const auto rest = static_cast<uint16_t>(DigitBit(low) | DigitBit(missing - low));
            if ((rest & (placed | ~reachable)) == 0 && (domains[0] & rest) != 0 &&
                (domains[1] & rest) != 0) {
                allowed = static_cast<uint16_t>(allowed | rest);
                needed = static_cast<uint16_t>(needed & rest);
            }
        }
        if (allowed == 0) {
            return false;
        }
    } else {
        uint16_t fitting = 0;
        for (uint16_t live = run.live; live != 0; live = static_cast<uint16_t>(live & (live - 1))) {
            const auto index = static_cast<unsigned>(std::countr_zero(live));
            const uint16_t combination = run.combinations[index];
            if ((combination & placed) != placed) {
                continue;
            }
            const auto rest = static_cast<uint16_t>(combination & ~placed);
            // An exact run must place every digit of the rest; otherwise the open
            // cells need only as many different digits of it.
            if (run.exact ? (rest & ~reachable) != 0 : DigitCount(rest & reachable) < openCount) {
                continue;
            }
            bool eachCellHasOne = true;
            for (uint32_t k = 0; k < openCount && eachCellHasOne; ++k) {
                eachCellHasOne = (domains[k] & rest) != 0;
            }
            if (eachCellHasOne) {
                fitting = static_cast<uint16_t>(fitting | (1u << index));
                allowed = static_cast<uint16_t>(allowed | rest);
                needed = static_cast<uint16_t>(needed & rest);
            }
        }
        if (fitting == 0) {
            return false;
        }
        if (fitting != run.live) {
            m_trail[m_trailSize++] = {id, run.live, TChange::Combinations};
            run.live = fitting;
        }
    }

    // Every fitting combination meets every open cell, so no domain empties.
    // Outside a revision no open cell has a single digit, so the cells that
    // take one are among those narrowed here.
    uint32_t singles = 0; // bit k for open[k]
    uint16_t once = 0;    // the digits of one cell or more, then of two or more
    uint16_t twice = 0;
    for (uint32_t k = 0; k < openCount; ++k) {
        const auto narrowed = static_cast<uint16_t>(domains[k] & allowed);
        if (narrowed != domains[k]) {
            Narrow(open[k], narrowed, id);
            domains[k] = narrowed;
            if (DigitCount(narrowed) == 1) {
                singles |= 1u << k;
            }
        }
        twice = static_cast<uint16_t>(twice | (once & narrowed));
        once = static_cast<uint16_t>(once | narrowed);
    }
    if (run.exact) {
        // A digit that every fitting combination needs and one cell alone can
        // take. The cell then takes it, which revises the run again: a digit
        // left with one cell by this narrowing is found then.
        for (auto digits = static_cast<uint16_t>(needed & ~twice); digits != 0;
             digits = static_cast<uint16_t>(digits & (digits - 1))) {
            const auto bit = static_cast<uint16_t>(digits & -digits);
            uint32_t holder = 0;
            while (holder < openCount && (domains[holder] & bit) == 0) {
                ++holder;
            }
            if (holder == openCount) {
                return false; // its cell took another such digit
            }
            if (domains[holder] != bit) {
                Narrow(open[holder], bit, id);
                domains[holder] = bit;
                singles |= 1u << holder;
            }
        }
    }
    for (; singles != 0; singles &= singles - 1) {
        const auto k = static_cast<uint32_t>(std::countr_zero(singles));
        if (!TakeDigit(open[k], static_cast<unsigned>(std::countr_zero(domains[k])))) {
            return false;
        }
    }
    return true;
}

// The digits each cell can take in some assignment of the digits of rest, one
// to each cell, every cell a digit of its adjacency: a matching of the cells to
// the digits, then the cells reachable along alternating paths, as a digit
// other than the cell's own fits exactly when the cell that holds it leads back
// to the cell. False when no such assignment exists.
bool MatchedSupports(const std::array<uint16_t, MaxRunLength>& adjacent, uint32_t count,
                     std::array<uint16_t, MaxRunLength>& supported) {
    std::array<int8_t, 10> owner;
    owner.fill(-1);
    std::array<uint8_t, MaxRunLength> match{};
    // Kuhn's augmenting paths, the visited digits as bits.
    const auto augment = [&](auto& self, uint32_t cell, uint16_t& visited) -> bool {
        for (auto digits = static_cast<uint16_t>(adjacent[cell] & ~visited); digits != 0;
             digits = static_cast<uint16_t>(digits & (digits - 1))) {
            const auto digit = static_cast<unsigned>(std::countr_zero(digits));
            if ((visited >> digit) & 1u) {
                continue; // seen further along this path
            }
            visited = static_cast<uint16_t>(visited | (1u << digit));
            if (owner[digit] < 0 || self(self, static_cast<uint32_t>(owner[digit]), visited)) {
                owner[digit] = static_cast<int8_t>(cell);
                match[cell] = static_cast<uint8_t>(digit);
                return true;
            }
        }
        return false;
    };
    for (uint32_t cell = 0; cell < count; ++cell) {
        uint16_t visited = 0;
        if (!augment(augment, cell, visited)) {
            return false;
        }
    }
    std::array<uint16_t, MaxRunLength> reach{};
    for (uint32_t cell = 0; cell < count; ++cell) {
        for (auto digits = static_cast<uint16_t>(adjacent[cell] & ~(1u << match[cell]));
             digits != 0; digits = static_cast<uint16_t>(digits & (digits - 1))) {
            reach[cell] =
                static_cast<uint16_t>(reach[cell] | (1u << owner[std::countr_zero(digits)]));
        }
    }
    for (uint32_t via = 0; via < count; ++via) {
        for (uint32_t cell = 0; cell < count; ++cell) {
            if ((reach[cell] >> via) & 1u) {
                reach[cell] = static_cast<uint16_t>(reach[cell] | reach[via]);
            }
        }
    }
    for (uint32_t cell = 0; cell < count; ++cell) {
        auto digits = static_cast<uint16_t>(1u << match[cell]);
        for (auto others = static_cast<uint16_t>(adjacent[cell] & ~digits); others != 0;
             others = static_cast<uint16_t>(others & (others - 1))) {
            const auto digit = std::countr_zero(others);
            if ((reach[owner[digit]] >> cell) & 1u) {
                digits = static_cast<uint16_t>(digits | (1u << digit));
            }
        }
        supported[cell] = digits;
    }
    return true;
}

// A run whose cells are all searched keeps in each open cell only the digits
// that some permutation of some combination left puts there.
bool TPropagatingSearch::ReviseExactly(uint32_t id) {
    TSearchRun& run = m_runs[id];
    const uint32_t openCount = run.freeCount;
    std::array<uint32_t, MaxRunLength> open;
    std::array<uint16_t, MaxRunLength> domains;
    uint16_t reachable = 0;
    for (uint32_t k = 0; k < openCount; ++k) {
        open[k] = m_runCells[run.firstCell + k];
        domains[k] = m_domains[open[k]];
        reachable = static_cast<uint16_t>(reachable | domains[k]);
    }
    const uint16_t placed = run.placed;
    std::array<uint16_t, MaxRunLength> support{};
    std::array<uint16_t, MaxRunLength> adjacent;
    std::array<uint16_t, MaxRunLength> supported;
    uint16_t fitting = 0;
    bool everything = false; // every digit of every open cell has its support
    for (uint16_t live = run.live; live != 0; live = static_cast<uint16_t>(live & (live - 1))) {
        const auto index = static_cast<unsigned>(std::countr_zero(live));
        if (everything) {
            fitting = static_cast<uint16_t>(fitting | (1u << index)); // not looked at
            continue;
        }
        const uint16_t combination = run.combinations[index];
        const auto rest = static_cast<uint16_t>(combination & ~placed);
        if ((combination & placed) != placed || (rest & ~reachable) != 0) {
            continue;
        }
        bool whole = true;
        bool eachCellHasOne = true;
        for (uint32_t k = 0; k < openCount; ++k) {
            adjacent[k] = static_cast<uint16_t>(domains[k] & rest);
            eachCellHasOne = eachCellHasOne && adjacent[k] != 0;
            whole = whole && adjacent[k] == rest;
        }
        if (!eachCellHasOne) {
            continue;
        }
        if (whole) {
            for (uint32_t k = 0; k < openCount; ++k) {
                support[k] = static_cast<uint16_t>(support[k] | rest);
            }
        } else if (MatchedSupports(adjacent, openCount, supported)) {
            for (uint32_t k = 0; k < openCount; ++k) {
                support[k] = static_cast<uint16_t>(support[k] | supported[k]);
            }
        } else {
            continue;
        }
        fitting = static_cast<uint16_t>(fitting | (1u << index));
        everything = true;
        for (uint32_t k = 0; k < openCount && everything; ++k) {
            everything = support[k] == domains[k];
        }
    }
    if (fitting == 0) {
        return false;
    }
    if (fitting != run.live) {
        m_trail[m_trailSize++] = {id, run.live, TChange::Combinations};
        run.live = fitting;
    }
    uint32_t singles = 0;
    for (uint32_t k = 0; k < openCount; ++k) {
        if (support[k] != domains[k]) {
            ++m_exactNarrowings;
            Narrow(open[k], support[k], id);
            domains[k] = support[k];
            if (DigitCount(support[k]) == 1) {
                singles |= 1u << k;
            }
        }
    }
    for (; singles != 0; singles &= singles - 1) {
        const auto k = static_cast<uint32_t>(std::countr_zero(singles));
        if (!TakeDigit(open[k], static_cast<unsigned>(std::countr_zero(domains[k])))) {
            return false;
        }
    }
    return true;
}

bool TPropagatingSearch::Propagate() {
    bool regionsDone = false;
    for (;;) {
        while (m_queueSize > 0) {
            const uint32_t run = m_queue[m_queueHead];
            m_queueHead = (m_queueHead + 1) & m_queueMask;
            --m_queueSize;
            m_runs[run].queued = false;
            if (!Revise(run)) {
                ++m_weights[run];
                return Fail();
            }
        }
        if (m_exactSize == 0) {
            // Once per propagation: a second look at the bands seldom finds more.
            if (!m_regions || regionsDone) {
                return true;
            }
            regionsDone = true;
            if (!ReviseRegions()) {
                return Fail();
            }
            if (m_queueSize == 0 && m_exactSize == 0) {
                return true;
            }
            continue;
        }
        const uint32_t run = m_exactQueue[m_exactHead];
        m_exactHead = (m_exactHead + 1) & m_queueMask;
        --m_exactSize;
        m_runs[run].exactQueued = false;
        if (m_runs[run].freeCount > 2 && !ReviseExactly(run)) {
            ++m_weights[run];
            return Fail();
        }
    }
}

uint32_t TPropagatingSearch::BranchCell(std::span<const uint32_t> cells) const {
    uint32_t best = NoCell;
    unsigned bestCount = 10;
    if (m_nodes < PlainBranchingNodes) {
        for (const uint32_t cell : cells) {
            const unsigned digits = DigitCount(m_domains[cell]);
            if (m_digits[cell] == 0 && digits < bestCount) {
                best = cell;
                bestCount = digits;
            }
        }
        return best;
    }
    // Fewest digits per failure weight: the cells of the runs that have failed
    // most often go first.
    uint32_t bestWeight = 1;
    for (const uint32_t cell : cells) {
        if (m_digits[cell] != 0) {
            continue;
        }
        const unsigned digits = DigitCount(m_domains[cell]);
        const uint32_t weight = m_weights[m_cellRuns[cell][0]] + m_weights[m_cellRuns[cell][1]];
        if (best == NoCell || uint64_t{digits} * bestWeight < uint64_t{bestCount} * weight) {
            best = cell;
            bestCount = digits;
            bestWeight = weight;
        }
    }
    return best;
}

uint32_t TPropagatingSearch::SearchPart(std::span<const uint32_t> cells, uint32_t wanted) {
    // A depth-first search that goes wrong near its root can spend millions of
    // nodes under a choice that leaves no completion, while another choice
    // leads to one at once. So each run may take a number of nodes, growing
    // from run to run, and starts again from the root once it has; the
    // failure weights it leaves guide the branching of the next run. A run
    // that ends within its nodes has seen every completion.
    // In the walk's questions the bands join in from the second run: most
    // questions end within the first, where the bands cost more than they save.
    uint32_t found = 0;
    for (uint64_t nodes = FirstRunNodes;; nodes *= 2) {
        bool complete = false;
        found = SearchRun(cells, wanted, found, m_nodes + nodes, complete);
        if (m_stopped || found == wanted || complete) {
            m_regions = false;
            m_bandsTracked = false;
            return found;
        }
        m_regions = m_regionsAllowed;
        if (m_regions && !m_bandsTracked) {
            SumBands();
        }
    }
}

// One run of SearchPart, up to the node count end. held: the completions
// already known (0 or 1, that one in m_solution); the result counts the
// different completions known afterwards, up to wanted.
uint32_t TPropagatingSearch::SearchRun(std::span<const uint32_t> cells, uint32_t wanted,
                                       uint32_t held, uint64_t end, bool& complete) {
    const size_t start = m_trailSize;
    m_branches.clear();
    uint32_t found = held;
    bool descend = true;
    complete = false;
    for (;;) {
        if (descend) {
            const uint32_t cell = BranchCell(cells);
            if (cell == NoCell) {
                if (found == 0) {
                    for (const uint32_t solved : cells) {
                        m_solution[solved] = m_digits[solved];
                    }
                    ++found;
                } else if (std::any_of(cells.begin(), cells.end(), [this](uint32_t solved) {
                               return m_solution[solved] != m_digits[solved];
                           })) {
                    ++found;
                }
                if (found == wanted) {
                    break;
                }
            } else {
                m_branches.push_back({cell, m_domains[cell], static_cast<uint32_t>(m_trailSize)});
            }
        }
        if (m_branches.empty()) {
            complete = true;
            break;
        }
        TBranchPoint& branch = m_branches.back();
        UndoTo(branch.trailMark);
        if (branch.untried == 0) {
            m_branches.pop_back();
            descend = false;
            continue;
        }
        if (m_nodes >= end) {
            break;
        }
        // One node costs at most one propagation over the board, far below the
        // time a stop may take to land.
        if (LimitReached(*m_limit, m_nodes)) {
            m_stopped = true;
            break;
        }
        const auto digit = static_cast<unsigned>(std::countr_zero(branch.untried));
        branch.untried = static_cast<uint16_t>(branch.untried & (branch.untried - 1));
        ++m_nodes;
        descend = TakeDigit(branch.cell, digit) ? Propagate() : Fail();
    }
    UndoTo(start);
    return found;
}

// m_solution holds a completion of the part. Each cell in index order keeps the
// smallest digit that still leaves a completion: the completion's own digit,
// unless a smaller one proves to leave one too, which then becomes the
// completion. The part's cells are all in index order, so this is the
// smallest completion.
void TPropagatingSearch::WalkToSmallest(std::span<const uint32_t> cells) {
    const size_t start = m_trailSize;
    // A question answered "no" after a long search is where the walk spends
    // its time, and the bands refute most of those with few branches.
    AllowRegions();
    for (const uint32_t cell : cells) {
        if (m_digits[cell] != 0) {
            continue;
        }
        // One question per smaller completion found: is there a completion
        // with any digit below the one in hand? The last answer is no.
        for (;;) {
            const auto below =
                static_cast<uint16_t>(m_domains[cell] & (DigitBit(m_solution[cell]) - 1));
            if (below == 0) {
                break;
            }
            if (LimitReached(*m_limit, m_nodes)) {
                m_stopped = true;
                UndoTo(start);
                return;
            }
            ++m_nodes;
            const size_t mark = m_trailSize;
            bool possible = false;
            if (DigitCount(below) == 1) {
                const auto digit = static_cast<unsigned>(std::countr_zero(below));
                possible = TakeDigit(cell, digit) ? Propagate() : Fail();
            } else {
                m_trail[m_trailSize++] = {cell, m_domains[cell], TChange::Domain};
                Rebound(cell, m_domains[cell], below);
                m_domains[cell] = below;
                Enqueue(m_cellRuns[cell][0]);
                Enqueue(m_cellRuns[cell][1]);
                possible = Propagate();
            }
            // The failures of other questions point away from this one's.
            std::fill(m_weights.begin(), m_weights.end(), 1);
            possible = possible && SearchPart(cells, 1) == 1;
            UndoTo(mark);
            if (m_stopped) {
                UndoTo(start);
                return;
            }
            if (!possible) {
                break;
            }
            // m_solution now holds a completion with a smaller digit here.
        }
        // The completion's digit: it fits what the cells before hold.
        TakeDigit(cell, m_solution[cell]);
        Propagate();
    }
    UndoTo(start);
}

void TPropagatingSearch::AllowRegions() {
    if (!m_regionsFound) {
        FindRegions(*m_board);
        m_regionsFound = true;
        ListCellBands();
    }
    m_regionsAllowed = !m_regionTotals.empty();
}

// Lists the bands of each searched cell.
void TPropagatingSearch::ListCellBands() {
    m_cellBandStarts.assign(m_boardIndex.size() + 2, 0);
    for (const uint32_t cell : m_regionCells) {
        ++m_cellBandStarts[cell + 2];
    }
    for (size_t cell = 0; cell < m_boardIndex.size(); ++cell) {
        m_cellBandStarts[cell + 2] += m_cellBandStarts[cell + 1];
    }
    m_cellBands.resize(m_regionCells.size());
    for (uint32_t band = 0; band + 1 < m_regionStarts.size(); ++band) {
        for (uint32_t k = m_regionStarts[band]; k < m_regionStarts[band + 1]; ++k) {
            m_cellBands[m_cellBandStarts[m_regionCells[k] + 1]++] = band;
        }
    }
    m_cellBandStarts.pop_back();
}

// Sums each band's bounds from the domains now, so that from here on every
// change of a domain updates them.
void TPropagatingSearch::SumBands() {
    m_bandBounds.assign(m_regionTotals.size(), 0);
    for (uint32_t band = 0; band < m_regionTotals.size(); ++band) {
        for (uint32_t k = m_regionStarts[band]; k < m_regionStarts[band + 1]; ++k) {
            m_bandBounds[band] += DigitBounds[m_domains[m_regionCells[k]]];
        }
    }
    m_bandsTracked = true;
}

void TPropagatingSearch::FindParts() {
    const auto cellTotal = static_cast<uint32_t>(m_boardIndex.size());
    m_partOf.assign(cellTotal, NoCell);
    m_pending.clear();
    uint32_t parts = 0;
    for (uint32_t seed = 0; seed < cellTotal; ++seed) {
        if (m_digits[seed] != 0 || m_partOf[seed] != NoCell) {
            continue;
        }
        m_partOf[seed] = parts;
        m_pending.push_back(seed);
        while (!m_pending.empty()) {
            const uint32_t cell = m_pending.back();
            m_pending.pop_back();
            for (const uint32_t id : m_cellRuns[cell]) {
                const TSearchRun& run = m_runs[id];
                for (const uint32_t other :
                     std::span<const uint32_t>(m_runCells).subspan(run.firstCell, run.cellCount)) {
                    if (m_digits[other] == 0 && m_partOf[other] == NoCell) {
                        m_partOf[other] = parts;
                        m_pending.push_back(other);
                    }
                }
            }
        }
        ++parts;
    }
    // Each part's cells in increasing index, as the index-order branching needs:
    // m_partStarts[part + 1] counts the part's cells, then marks where the next
    // of them goes, and ends at the start of the following part.
    m_partStarts.assign(parts + 2, 0);
    for (const uint32_t part : m_partOf) {
        if (part != NoCell) {
            ++m_partStarts[part + 2];
        }
    }
    for (uint32_t part = 0; part < parts; ++part) {
        m_partStarts[part + 2] += m_partStarts[part + 1];
    }
    m_partCells.resize(m_partStarts[parts + 1]);
    for (uint32_t cell = 0; cell < cellTotal; ++cell) {
        if (m_partOf[cell] != NoCell) {
            m_partCells[m_partStarts[m_partOf[cell] + 1]++] = cell;
        }
    }
    m_partStarts.pop_back();
}

uint32_t TPropagatingSearch::Count(bool smallest) {
    if (LimitReached(*m_limit, 0)) {
        m_stopped = true;
        return 0;
    }
    if (!m_possible) {
        return 0;
    }
    m_exactRuns = true;
    for (uint32_t run = 0; run < m_runs.size(); ++run) {
        if (m_runs[run].cellCount > 0) {
            Enqueue(run);
        }
    }
    const bool rootPossible = Propagate();
    m_exactRuns = false;
    if (!rootPossible) {
        return 0;
    }
    m_solution = m_digits;
    FindParts();

    const auto partCount = static_cast<uint32_t>(m_partStarts.size() - 1);
    const auto partCells = [this](uint32_t part) {
        return std::span<const uint32_t>(m_partCells)
            .subspan(m_partStarts[part], m_partStarts[part + 1] - m_partStarts[part]);
    };
    uint32_t count = 1;
    m_severalWays.clear();
    for (uint32_t part = 0; part < partCount; ++part) {
        const uint32_t found = SearchPart(partCells(part), 2);
        if (m_stopped) {
            return 0;
        }
        if (found == 0) {
            return 0;
        }
        if (found == 2) {
            count = 2;
            m_severalWays.push_back(part);
        }
    }
    if (smallest) {
        for (const uint32_t part : m_severalWays) {
            WalkToSmallest(partCells(part));
            if (m_stopped) {
                return 0;
            }
        }
    }
    return count;
}

void TPropagatingSearch::WriteSolution(TBoard& solution) const {
    for (size_t cell = 0; cell < m_boardIndex.size(); ++cell) {
        solution.cells[m_boardIndex[cell]] = m_solution[cell];
    }
}

} // namespace

bool CountSolutions(TBoard& board, uint32_t startIndex, uint32_t& count, bool keepFirst,
                    TBoard& solution, TSearchStats* stats, const TSearchLimit& limit) {
    if (count > 1) {
        return true;
    }
    const bool keep = keepFirst && count == 0;
    // Kept from call to call on each thread, so that a search allocates only when
    // it needs more than the searches before it on its thread.
    thread_local TPropagatingSearch search;
    search.Start(board, startIndex, limit);
    const uint32_t found = search.Count(keep);
    if (stats != nullptr) {
        stats->nodes += search.Nodes();
        stats->exactNarrowings += search.ExactNarrowings();
    }
    if (search.Stopped()) {
        return false;
    }
    if (found > 0 && keep) {
        solution = board;
        search.WriteSolution(solution);
    }
    count = std::min<uint32_t>(count + found, 2);
    return true;
}
