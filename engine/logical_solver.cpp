#include "engine/logical_solver.h"

#include "engine/combinations.h"

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <span>

namespace {

// A trial gives up after this many steps without a contradiction: a person
// follows a guess a few steps, not to the end of the puzzle.
constexpr uint32_t TrialStepLimit = 12;

unsigned OnlyDigit(TDigitSet set) {
    return static_cast<unsigned>(std::countr_zero(set.Bits()));
}

int DirectionIndex(TDirection direction) {
    return direction == TDirection::Down ? 0 : 1;
}

// A set of indices below a fixed bound that finds its smallest member from a
// given index on quickly: one bit per index, and one bit per word of them.
class TIndexSet {
public:
    static constexpr uint32_t None = UINT32_MAX;

    void Resize(size_t count) {
        m_words.assign((count + 63) / 64, 0);
        m_summary.assign((m_words.size() + 63) / 64, 0);
    }
    void Add(uint32_t index) {
        m_words[index >> 6] |= uint64_t{1} << (index & 63);
        m_summary[index >> 12] |= uint64_t{1} << ((index >> 6) & 63);
    }
    void Remove(uint32_t index) {
        uint64_t& word = m_words[index >> 6];
        word &= ~(uint64_t{1} << (index & 63));
        if (word == 0) {
            m_summary[index >> 12] &= ~(uint64_t{1} << ((index >> 6) & 63));
        }
    }
    void AddAll(size_t count) {
        for (uint32_t index = 0; index < count; ++index) {
            Add(index);
        }
    }
    // The smallest member at or above from; None when there is none.
    uint32_t Next(uint32_t from) const {
        size_t word = from >> 6;
        if (word >= m_words.size()) {
            return None;
        }
        const uint64_t bits = m_words[word] & (~uint64_t{0} << (from & 63));
        if (bits != 0) {
            return static_cast<uint32_t>((word << 6) + std::countr_zero(bits));
        }
        ++word;
        size_t group = word >> 6;
        if (group >= m_summary.size()) {
            return None;
        }
        uint64_t words = m_summary[group] & (~uint64_t{0} << (word & 63));
        while (words == 0) {
            if (++group >= m_summary.size()) {
                return None;
            }
            words = m_summary[group];
        }
        word = (group << 6) + static_cast<size_t>(std::countr_zero(words));
        return static_cast<uint32_t>((word << 6) + std::countr_zero(m_words[word]));
    }
    void Clear() {
        for (size_t group = 0; group < m_summary.size(); ++group) {
            for (uint64_t words = m_summary[group]; words != 0; words &= words - 1) {
                m_words[(group << 6) + static_cast<size_t>(std::countr_zero(words))] = 0;
            }
            m_summary[group] = 0;
        }
    }

private:
    std::vector<uint64_t> m_words;
    std::vector<uint64_t> m_summary;
};

// The white cells joined by their runs make up groups whose across runs and
// down runs cover the same cells, so in any solution the across sums of a
// group add up to its down sums. A group whose totals differ has no solution,
// which the techniques and the trials may take long to learn on a large board.
// The same test as the search's before it searches: a run holding only placed
// digits counts with their sum, whatever its clue says, and a group with a
// white cell outside a run of one side, or with a run whose cells are not its
// length of distinct digits and empty cells, says nothing.
bool RegionTotalsAgree(const TBoard& board) {
    const auto runCount = static_cast<uint32_t>(board.runs.size());
    std::vector<uint32_t> groupOf(runCount);
    for (uint32_t run = 0; run < runCount; ++run) {
        groupOf[run] = run;
    }
    const auto group = [&groupOf](uint32_t run) {
        while (groupOf[run] != run) {
            run = groupOf[run] = groupOf[groupOf[run]];
        }
        return run;
    };
    std::vector<uint32_t> emptyCells(runCount, 0);
    std::vector<uint8_t> sideOf(runCount, 0); // per run: 1 down, 2 across, 0 without cells
    std::vector<uint8_t> groupOpen(runCount, 0);
    for (uint32_t cell = 0; cell < board.cellCount; ++cell) {
        if (board.cells[cell] < CellEmpty) {
            continue;
        }
        const std::array<uint32_t, 2> runs = board.cellRuns[cell];
        for (const size_t slot : {0u, 1u}) {
            if (runs[slot] != TBoard::NoRun) {
                sideOf[runs[slot]] = static_cast<uint8_t>(slot + 1);
                emptyCells[runs[slot]] += board.cells[cell] == CellEmpty ? 1 : 0;
            }
        }
        if (runs[0] == TBoard::NoRun || runs[1] == TBoard::NoRun) {
            for (const uint32_t run : runs) {
                if (run != TBoard::NoRun) {
                    groupOpen[group(run)] = 1;
                }
            }
            continue;
        }
        const uint32_t down = group(runs[0]);
        const uint32_t across = group(runs[1]);
        groupOf[down] = across;
        groupOpen[across] = static_cast<uint8_t>(groupOpen[across] | groupOpen[down]);
    }
    std::vector<int64_t> balance(runCount, 0);
    for (uint32_t id = 0; id < runCount; ++id) {
        if (sideOf[id] == 0) {
            continue;
        }
        const TRun& run = board.runs[id];
        const uint32_t root = group(id);
        if (run.length != run.placed.Count() + emptyCells[id]) {
            groupOpen[root] = 1;
            continue;
        }
        int64_t total = run.sum;
        if (emptyCells[id] == 0) {
            total = 0;
            for (unsigned digit = 1; digit <= 9; ++digit) {
                total += run.placed.Has(digit) ? digit : 0;
            }
        }
        balance[root] += sideOf[id] == 2 ? total : -total;
    }
    for (uint32_t root = 0; root < runCount; ++root) {
        if (groupOf[root] == root && groupOpen[root] == 0 && balance[root] != 0) {
            return false;
        }
    }
    return true;
}

void ClearStep(TLogicalStep& step) {
    step.technique = TTechnique::SingleCandidate;
    step.clues.clear();
    step.regionClueCount = 0;
    step.cells.clear();
    step.digits = TDigitSet();
    step.placedCell = 0;
    step.placedDigit = 0;
    step.removals.clear();
    step.trialSteps = 0;
}

} // namespace

std::string_view TechniqueName(TTechnique technique) {
    switch (technique) {
    case TTechnique::SingleCandidate:
        return "single-candidate";
    case TTechnique::OneCombination:
        return "one-combination";
    case TTechnique::RunDigits:
        return "run-digits";
    case TTechnique::OnlyPlace:
        return "only-place";
    case TTechnique::CombinationRuledOut:
        return "combination-ruled-out";
    case TTechnique::RunSubset:
        return "run-subset";
    case TTechnique::RegionSum:
        return "region-sum";
    case TTechnique::ShortTrial:
        return "short-trial";
    }
    return "";
}

// The solver's board and what follows from its candidates. Every technique
// looks only at what may hold a step: the cells and runs whose candidates (or
// whose neighbours' digits) changed since it last found nothing there, and the
// regions left with one open cell. What it found nothing in stays without a
// step until one of those changes, so the first step found is the one a look
// at every cell, run and region in order would find.
//
// A trial changes the state in place and records the first change of each
// cell and run, and puts them back when it ends. A trial starts where no
// technique has anything left to look at, so that nothing else needs keeping.
struct TLogicalSolver::TState {
    struct TCombinationsSeen {
        uint32_t tableCount = 0;  // combinations of the sum and length holding the placed digits
        uint32_t viableCount = 0; // of those, the ones the cells still allow
        TDigitSet tableUnion;     // digits of the table's combinations, placed ones excluded
        TDigitSet viableUnion;
        TDigitSet viableCommon; // digits every viable combination has, placed ones excluded
    };

    // A group of whole lines: rows first to last (lines Across) or columns.
    struct TRegion {
        int lines = 0; // 0 rows, 1 columns
        uint32_t first = 0;
        uint32_t last = 0;
        bool hasLineClue = false;
        int64_t total = 0; // the lines' clues less the crossing clues lying wholly inside
    };
    // The white cells of a region that no crossing clue inside covers.
    struct TRegionOpen {
        int32_t empty = 0;
        int32_t placedSum = 0;
        uint32_t emptyXor = 0; // the empty cell, when there is one
    };
    // Where a white cell lies for the regions of one kind: its line and the
    // lines its crossing run spans (crossFirst > crossLast when it has none).
    struct TCellLines {
        uint32_t line = 0;
        uint32_t crossFirst = 1;
        uint32_t crossLast = 0;
    };

    struct TSavedCell {
        uint32_t cell;
        int32_t value;
        TDigitSet candidates;
        TDigitSet available;
    };
    struct TSavedClue {
        uint32_t clue;
        TDigitSet placed;
        TDigitSet table;
        TCombinationsSeen combinations;
    };

    // The techniques that look at a run, in the order NextSimpleStep tries them.
    enum TRunLook {
        LookOneCombination,
        LookRunDigits,
        LookOnlyPlace,
        LookRuledOut,
        LookRunSubset,
        RunLookCount
    };

    explicit TState(const TBoard& board);

    // The board
    uint32_t rows = 0;
    uint32_t columns = 0;
    std::vector<TClue> clues;                      // in order of clue cell, down before across
    std::vector<std::array<int32_t, 2>> cellClues; // per cell: [0] down, [1] across
    std::vector<std::span<const uint16_t>>
        clueMasks;                                 // the combinations of each clue's sum and length
    std::vector<TRegion> regions;                  // in the order they are looked at
    std::array<std::vector<uint32_t>, 2> regionAt; // per kind: [first * lines + last]
    std::array<uint32_t, 2> lineCount{};
    std::vector<std::array<TCellLines, 2>> cellLines; // per white cell and kind

    // What stands on it
    std::vector<int32_t> values;       // CellUnfillable, CellEmpty or a digit
    std::vector<TDigitSet> candidates; // per empty cell
    std::vector<TDigitSet> available;  // candidates & both runs' table digits; empty once placed
    std::vector<TDigitSet> placed;     // per clue
    std::vector<TDigitSet> table; // per clue: RunCandidates of its sum, length and placed digits
    std::vector<TCombinationsSeen> combinations; // per clue, when not stale
    std::vector<TRegionOpen> regionOpen;
    uint32_t deadCells = 0;      // empty cells without an available digit
    uint32_t deadClues = 0;      // clues without a viable combination
    bool totalsDisagree = false; // some group of runs cannot add up: no solution

    // Where to look
    TIndexSet staleClues;
    TIndexSet singleLooks; // cells
    std::array<TIndexSet, RunLookCount> runLooks;
    TIndexSet regionLooks; // regions with one open cell, not yet seen to hold no step

    // The limit
    TSearchLimit limit;
    uint64_t work = 0;
    bool stopped = false;

    // A trial in flight
    bool inTrial = false;
    uint32_t trialMark = 1;
    std::vector<uint32_t> cellMark;
    std::vector<uint32_t> clueMark;
    std::vector<TSavedCell> savedCells;
    std::vector<TSavedClue> savedClues;
    TLogicalStep trialStep;
    std::array<std::vector<uint32_t>, 10> cellsByChoices;
    // Per cell, the regions its trials count it in (TrialRegionsOf), made
    // when first asked for in a round of trials from the open counts at its
    // start; a board of 30 x 30 has few regions but many cells.
    std::vector<std::vector<uint32_t>> trialRegions;
    std::vector<uint32_t> trialRegionsRound; // per cell: the round its list was made in
    std::vector<uint64_t>
        trialRegionsChangedAt; // per cell: the latest change to its list's regions
    std::array<std::vector<uint32_t>, 2> roundRegions; // per kind: the regions trials count
    uint32_t trialRound = 0;
    std::vector<uint32_t> trialLooked; // regions, then their open cells
    std::vector<uint32_t> trialLookedCells;

    // What a trial that met no contradiction read: it fails again as long as
    // none of it has changed (and a node limit leaves it its region looks).
    struct TFailedTrial {
        bool failed = false;
        uint64_t ranAt = 0;
        uint32_t iterations = 0;     // steps of work it took from the solver
        uint64_t regionWork = 0;     // work of its own region looks
        std::vector<uint32_t> clues; // every cell it read lies in one of them
        std::vector<uint32_t> cells; // the open cells of the regions it looked at
        std::vector<uint32_t> regions;
        std::vector<uint32_t> placed;
    };
    std::vector<TFailedTrial> failedTrials; // per cell and digit
    uint64_t clock = 0;                     // one tick per change from outside
    std::vector<uint64_t> cellChangedAt;
    std::vector<uint64_t> clueChangedAt;
    std::vector<uint64_t> regionChangedAt;

    bool StillFails(const TFailedTrial& trial) {
        if (!trial.failed || (limit.nodeLimit != 0 && work + trial.regionWork >= limit.nodeLimit)) {
            return false;
        }
        const auto unchanged = [&](const std::vector<uint64_t>& changedAt,
                                   const std::vector<uint32_t>& items) {
            return std::all_of(items.begin(), items.end(),
                               [&](uint32_t item) { return changedAt[item] <= trial.ranAt; });
        };
        if (!unchanged(clueChangedAt, trial.clues) || !unchanged(cellChangedAt, trial.cells) ||
            !unchanged(regionChangedAt, trial.regions)) {
            return false;
        }
        // A region that has come down near one open cell since would count now.
        return std::all_of(trial.placed.begin(), trial.placed.end(), [&](uint32_t cell) {
            TrialRegionsOf(cell);
            return trialRegionsChangedAt[cell] <= trial.ranAt;
        });
    }

    void RecordFailedTrial(TFailedTrial& trial, uint32_t iterations, uint64_t regionWork) {
        trial.failed = true;
        trial.ranAt = clock;
        trial.iterations = iterations;
        trial.regionWork = regionWork;
        trial.clues.clear();
        trial.placed.clear();
        // A cell the trial changed or read lies in a run it looked at again.
        for (const TSavedClue& saved : savedClues) {
            trial.clues.push_back(saved.clue);
        }
        for (const TSavedCell& saved : savedCells) {
            if (values[saved.cell] != saved.value) {
                trial.placed.push_back(saved.cell);
            }
        }
        trial.cells = trialLookedCells;
        trial.regions = trialLooked;
    }

    bool Spend(uint64_t& counter, bool& stop, uint64_t units) const {
        if (!stop) {
            counter += units;
            stop = LimitReached(limit, counter);
        }
        return stop;
    }

    TDigitSet TableOf(int32_t clue) const {
        return clue < 0 ? TDigitSet() : table[static_cast<size_t>(clue)];
    }
    TDigitSet AvailableNow(uint32_t cell) const {
        if (values[cell] != CellEmpty) {
            return TDigitSet();
        }
        return candidates[cell] & TableOf(cellClues[cell][0]) & TableOf(cellClues[cell][1]);
    }
    bool Dead(uint32_t cell) const { return values[cell] == CellEmpty && available[cell].Empty(); }

    // Before a cell changes: a trial keeps its first state, outside trials
    // the change is stamped for the failed trials that read the cell.
    void SaveCell(uint32_t cell) {
        if (!inTrial) {
            cellChangedAt[cell] = clock;
            for (const int32_t clue : cellClues[cell]) {
                if (clue >= 0) {
                    clueChangedAt[static_cast<size_t>(clue)] = clock;
                }
            }
        } else if (cellMark[cell] != trialMark) {
            cellMark[cell] = trialMark;
            savedCells.push_back({cell, values[cell], candidates[cell], available[cell]});
        }
    }
    void SaveClue(uint32_t clue) {
        if (inTrial && clueMark[clue] != trialMark) {
            clueMark[clue] = trialMark;
            savedClues.push_back({clue, placed[clue], table[clue], combinations[clue]});
        }
    }

    // The narrowing techniques look again only once the run's combinations
    // change (RefreshCombinations): with the same combinations, fewer
    // candidates and fewer empty cells leave them fewer digits to rule out.
    void LookAgainAtClue(uint32_t clue) {
        SaveClue(clue);
        staleClues.Add(clue);
        runLooks[LookOnlyPlace].Add(clue);
        runLooks[LookRunSubset].Add(clue);
    }
    void LookAgainAtCell(uint32_t cell) {
        singleLooks.Add(cell);
        for (const int32_t clue : cellClues[cell]) {
            if (clue >= 0) {
                LookAgainAtClue(static_cast<uint32_t>(clue));
            }
        }
    }

    void RefreshAvailable(uint32_t cell) {
        const TDigitSet now = AvailableNow(cell);
        if (now == available[cell]) {
            return;
        }
        SaveCell(cell);
        const bool wasDead = Dead(cell);
        available[cell] = now;
        deadCells = deadCells - (wasDead ? 1 : 0) + (Dead(cell) ? 1 : 0);
        LookAgainAtCell(cell);
    }

    void SetCandidates(uint32_t cell, TDigitSet now) {
        if (now == candidates[cell]) {
            return;
        }
        // Fewer candidates with the same available digits give no technique a
        // step it did not have: the runs are looked at again only when those change.
        SaveCell(cell);
        candidates[cell] = now;
        RefreshAvailable(cell);
    }

    // The white cells of the regions where the cell counts as open.
    template <typename Visit>
    void ForRegionsOpenTo(uint32_t cell, Visit visit) {
        for (int kind = 0; kind < 2; ++kind) {
            const TCellLines& at = cellLines[cell][kind];
            const uint32_t count = lineCount[kind];
            const std::vector<uint32_t>& index = regionAt[kind];
            for (uint32_t first = 0; first <= at.line; ++first) {
                // A crossing run from crossFirst to crossLast covers the cell in
                // every region holding both ends.
                const uint32_t end =
                    first <= at.crossFirst && at.crossFirst <= at.crossLast ? at.crossLast : count;
                for (uint32_t last = at.line; last < end; ++last) {
                    visit(index[first * count + last]);
                }
            }
        }
    }

    // Counts a cell's change of value in the regions where it is open: in
    // every one of them, or in a trial in those it can bring down to one
    // open cell (trialRegions).
    void CountInRegions(uint32_t cell, int32_t before, int32_t value) {
        const auto count = [&](uint32_t region) {
            TRegionOpen& open = regionOpen[region];
            if (before == CellEmpty) {
                --open.empty;
                open.emptyXor ^= cell;
            }
            if (value == CellEmpty) {
                ++open.empty;
                open.emptyXor ^= cell;
            }
            open.placedSum += std::max(value, 0) - std::max(before, 0);
            if (open.empty == 1 && regions[region].hasLineClue) {
                regionLooks.Add(region);
            } else if (open.empty != 1) {
                regionLooks.Remove(region);
            }
        };
        if (inTrial) {
            const std::vector<uint32_t>& counted = TrialRegionsOf(cell);
            std::for_each(counted.begin(), counted.end(), count);
        } else {
            ForRegionsOpenTo(cell, [&](uint32_t region) {
                regionChangedAt[region] = clock;
                count(region);
            });
        }
    }

    // A trial places at most TrialStepLimit + 1 digits, so only a region with
    // two open cells and no more than one beyond that many can come down to
    // one open cell in it: the others are left uncounted while it runs.
    void BeginTrialRound() {
        ++trialRound;
        trialRegions.resize(values.size());
        trialRegionsRound.resize(values.size(), 0);
        trialRegionsChangedAt.resize(values.size(), 0);
        for (int kind = 0; kind < 2; ++kind) {
            roundRegions[kind].clear();
        }
        for (uint32_t region = 0; region < regions.size(); ++region) {
            const int32_t open = regionOpen[region].empty;
            if (open >= 2 && open <= static_cast<int32_t>(TrialStepLimit) + 2 &&
                regions[region].hasLineClue) {
                roundRegions[regions[region].lines].push_back(region);
            }
        }
    }
    // Only a cell empty when the round began is placed in its trials, and
    // outside them nothing has changed since.
    const std::vector<uint32_t>& TrialRegionsOf(uint32_t cell) {
        std::vector<uint32_t>& list = trialRegions[cell];
        if (trialRegionsRound[cell] == trialRound) {
            return list;
        }
        trialRegionsRound[cell] = trialRound;
        trialRegionsChangedAt[cell] = 0;
        list.clear();
        if (!inTrial && values[cell] != CellEmpty) {
            return list;
        }
        // The regions of ForRegionsOpenTo among the round's. Regions are
        // stamped only outside trials: the stamps hold for the round.
        for (int kind = 0; kind < 2; ++kind) {
            const TCellLines& at = cellLines[cell][kind];
            const bool crossed = at.crossFirst <= at.crossLast;
            for (const uint32_t region : roundRegions[kind]) {
                const TRegion& lines = regions[region];
                if (lines.first <= at.line && at.line <= lines.last &&
                    !(crossed && lines.first <= at.crossFirst && at.crossLast <= lines.last)) {
                    list.push_back(region);
                    trialRegionsChangedAt[cell] =
                        std::max(trialRegionsChangedAt[cell], regionChangedAt[region]);
                }
            }
        }
        return list;
    }

    void SetValue(uint32_t cell, int32_t value) {
        const int32_t before = values[cell];
        if (before == value) {
            return;
        }
        SaveCell(cell);
        const bool wasDead = Dead(cell);
        values[cell] = value;
        deadCells = deadCells - (wasDead ? 1 : 0) + (Dead(cell) ? 1 : 0);
        CountInRegions(cell, before, value);
        for (const int32_t clue : cellClues[cell]) {
            if (clue < 0) {
                continue;
            }
            const auto index = static_cast<uint32_t>(clue);
            SaveClue(index);
            RefreshTable(index);
            for (const uint32_t member : clues[index].cells) {
                RefreshAvailable(member);
            }
        }
        RefreshAvailable(cell);
        LookAgainAtCell(cell);
    }

    void RefreshTable(uint32_t clue) {
        const TClue& run = clues[clue];
        TDigitSet digits;
        for (const uint32_t cell : run.cells) {
            if (values[cell] > 0) {
                digits.Add(static_cast<unsigned>(values[cell]));
            }
        }
        placed[clue] = digits;
        // RunCandidates, read from its table.
        table[clue] =
            run.sum > MaxRunSum
                ? TDigitSet()
                : RunCandidatesBySum(static_cast<uint32_t>(run.cells.size()), digits)[run.sum];
    }

    void RefreshCombinations(uint32_t clue) {
        const TClue& run = clues[clue];
        const uint16_t placedBits = placed[clue].Bits();
        std::array<uint16_t, MaxRunLength> open{};
        size_t openCount = 0;
        uint16_t anywhere = 0;
        for (const uint32_t cell : run.cells) {
            if (values[cell] == CellEmpty) {
                // A run longer than nine has no combination: its cells do not matter.
                if (openCount == open.size()) {
                    break;
                }
                open[openCount++] = available[cell].Bits();
                anywhere |= available[cell].Bits();
            }
        }
        TCombinationsSeen seen;
        uint16_t tableUnion = 0;
        uint16_t viableUnion = 0;
        uint16_t common = TDigitSet::AllDigits().Bits();
        for (const uint16_t mask : clueMasks[clue]) {
            if ((mask & placedBits) != placedBits) {
                continue;
            }
            ++seen.tableCount;
            const auto digits = static_cast<uint16_t>(mask & ~placedBits);
            tableUnion |= digits;
            // Every open digit needs a cell, and every empty cell needs a digit.
            if ((digits & ~anywhere) != 0) {
                continue;
            }
            size_t fitting = 0;
            while (fitting < openCount && (open[fitting] & digits) != 0) {
                ++fitting;
            }
            if (fitting == openCount) {
                ++seen.viableCount;
                viableUnion |= digits;
                common &= digits;
            }
        }
        seen.tableUnion = TDigitSet(tableUnion);
        seen.viableUnion = TDigitSet(viableUnion);
        seen.viableCommon = seen.viableCount > 0 ? TDigitSet(common) : TDigitSet();
        const TCombinationsSeen& before = combinations[clue];
        if (seen.tableCount != before.tableCount || seen.viableCount != before.viableCount ||
            seen.tableUnion != before.tableUnion || seen.viableUnion != before.viableUnion ||
            seen.viableCommon != before.viableCommon) {
            for (const TRunLook look : {LookOneCombination, LookRunDigits, LookRuledOut}) {
                runLooks[look].Add(clue);
            }
        }
        deadClues = deadClues - (before.viableCount == 0 ? 1 : 0) + (seen.viableCount == 0 ? 1 : 0);
        combinations[clue] = seen;
    }

    void RefreshStaleClues() {
        for (uint32_t clue = staleClues.Next(0); clue != TIndexSet::None;
             clue = staleClues.Next(clue + 1)) {
            RefreshCombinations(clue);
        }
        staleClues.Clear();
    }

    bool HasContradiction() {
        RefreshStaleClues();
        return deadCells > 0 || deadClues > 0;
    }

    void Apply(const TLogicalStep& step) {
        if (step.placedDigit != 0) {
            SetValue(step.placedCell, static_cast<int32_t>(step.placedDigit));
            SetCandidates(step.placedCell, TDigitSet());
        }
        for (const TRemoval& removal : step.removals) {
            SetCandidates(removal.cell, candidates[removal.cell] - removal.digits);
        }
    }

    bool FindSingleCandidate(TLogicalStep& step);
    bool FindRunNarrowing(TTechnique technique, TLogicalStep& step);
    bool FindOnlyPlace(TLogicalStep& step);
    bool FindRunSubset(TLogicalStep& step);
    bool FindRunSubset(uint32_t index, TLogicalStep& step) const;
    bool FindRegionSum(TLogicalStep& step, uint64_t& counter, bool& stop);
    void RegionStep(uint32_t region, TLogicalStep& step) const;
    bool NextSimpleStep(TLogicalStep& step, uint64_t& counter, bool& stop);
    bool FindShortTrial(TLogicalStep& step);
    void BeginTrial();
    void EndTrial();
};

TLogicalSolver::TState::TState(const TBoard& board)
    : rows(board.rows), columns(board.columns), cellClues(board.cellCount, {-1, -1}),
      values(board.cellCount, CellUnfillable), candidates(board.cellCount),
      available(board.cellCount), totalsDisagree(!RegionTotalsAgree(board)),
      cellMark(board.cellCount, 0), cellChangedAt(board.cellCount, 0) {
    // A run knows neither its clue cell nor its cells: find them from the cells
    // that refer to it, in index order.
    std::map<std::pair<uint32_t, int>, TClue> byClueCell;
    std::map<const TRun*, std::pair<uint32_t, int>> keyOfRun;
    for (uint32_t cell = 0; cell < board.cellCount; ++cell) {
        if (board.cells[cell] < 0) {
            continue;
        }
        values[cell] = board.cells[cell];
        if (values[cell] == CellEmpty) {
            candidates[cell] = TDigitSet::AllDigits();
        }
        for (const TDirection direction : {TDirection::Down, TDirection::Across}) {
            const TRun* run =
                direction == TDirection::Down ? board.DownRun(cell) : board.AcrossRun(cell);
            if (!run) {
                continue;
            }
            auto known = keyOfRun.find(run);
            if (known == keyOfRun.end()) {
                const uint32_t step = direction == TDirection::Down ? board.columns : 1;
                const auto key = std::make_pair(cell - step, DirectionIndex(direction));
                known = keyOfRun.emplace(run, key).first;
                byClueCell[key] = TClue{cell - step, direction, run->sum, {}};
            }
            byClueCell[known->second].cells.push_back(cell);
        }
    }
    for (auto& [key, clue] : byClueCell) {
        const auto index = static_cast<int32_t>(clues.size());
        for (const uint32_t cell : clue.cells) {
            cellClues[cell][key.second] = index;
        }
        clues.push_back(std::move(clue));
    }

    const size_t clueCount = clues.size();
    placed.resize(clueCount);
    table.resize(clueCount);
    combinations.resize(clueCount);
    clueMark.assign(clueCount, 0);
    clueChangedAt.assign(clueCount, 0);
    for (const TClue& clue : clues) {
        clueMasks.push_back(
            CombinationMasks.Of(static_cast<uint32_t>(clue.cells.size()), clue.sum));
    }
    for (uint32_t clue = 0; clue < clueCount; ++clue) {
        RefreshTable(clue);
    }
    for (uint32_t cell = 0; cell < board.cellCount; ++cell) {
        available[cell] = AvailableNow(cell);
        deadCells += Dead(cell) ? 1 : 0;
    }
    staleClues.Resize(clueCount);
    singleLooks.Resize(board.cellCount);
    singleLooks.AddAll(board.cellCount);
    for (TIndexSet& looks : runLooks) {
        looks.Resize(clueCount);
        looks.AddAll(clueCount);
    }
    // Every combination table starts as having no viable combination.
    deadClues = static_cast<uint32_t>(clueCount);
    for (uint32_t clue = 0; clue < clueCount; ++clue) {
        RefreshCombinations(clue);
    }

    // Regions: rows (kind 0) and columns (kind 1), narrow ones first, and per
    // width rows before columns, top or left first.
    lineCount = {rows, columns};
    for (int kind = 0; kind < 2; ++kind) {
        regionAt[kind].assign(static_cast<size_t>(lineCount[kind]) * lineCount[kind], 0);
    }
    const uint32_t longest = std::max(rows, columns);
    for (uint32_t extent = 1; extent <= longest; ++extent) {
        for (int kind = 0; kind < 2; ++kind) {
            for (uint32_t first = 0; first + extent <= lineCount[kind]; ++first) {
                const uint32_t last = first + extent - 1;
                regionAt[kind][first * lineCount[kind] + last] =
                    static_cast<uint32_t>(regions.size());
                regions.push_back({kind, first, last, false, 0});
            }
        }
    }
    const auto lineOf = [this](int kind, uint32_t cell) {
        return kind == 0 ? cell / columns : cell % columns;
    };
    // The line clues of a kind run along its lines (rows hold across runs);
    // the crossing ones lie wholly inside a region when both ends do.
    for (const TClue& clue : clues) {
        const int kind = clue.direction == TDirection::Across ? 0 : 1;
        const uint32_t line = lineOf(kind, clue.cells.front());
        const uint32_t count = lineCount[kind];
        for (uint32_t first = 0; first <= line; ++first) {
            for (uint32_t last = line; last < count; ++last) {
                TRegion& region = regions[regionAt[kind][first * count + last]];
                region.hasLineClue = true;
                region.total += clue.sum;
            }
        }
        const int other = 1 - kind;
        const uint32_t from = lineOf(other, clue.cells.front());
        const uint32_t to = lineOf(other, clue.cells.back());
        const uint32_t otherCount = lineCount[other];
        for (uint32_t first = 0; first <= from; ++first) {
            for (uint32_t last = to; last < otherCount; ++last) {
                regions[regionAt[other][first * otherCount + last]].total -= clue.sum;
            }
        }
    }
    cellLines.resize(board.cellCount);
    regionOpen.resize(regions.size());
    regionChangedAt.assign(regions.size(), 0);
    regionLooks.Resize(regions.size());
    for (uint32_t cell = 0; cell < board.cellCount; ++cell) {
        if (values[cell] < 0) {
            continue;
        }
        for (int kind = 0; kind < 2; ++kind) {
            TCellLines& at = cellLines[cell][kind];
            at.line = lineOf(kind, cell);
            // Rows are crossed by the down runs, columns by the across runs.
            const int32_t crossing = cellClues[cell][kind == 0 ? 0 : 1];
            if (crossing >= 0) {
                const TClue& clue = clues[static_cast<size_t>(crossing)];
                at.crossFirst = lineOf(kind, clue.cells.front());
                at.crossLast = lineOf(kind, clue.cells.back());
            }
        }
        ForRegionsOpenTo(cell, [&](uint32_t region) {
            TRegionOpen& open = regionOpen[region];
            if (values[cell] == CellEmpty) {
                ++open.empty;
                open.emptyXor ^= cell;
            } else {
                open.placedSum += values[cell];
            }
        });
    }
    for (uint32_t region = 0; region < regions.size(); ++region) {
        if (regionOpen[region].empty == 1 && regions[region].hasLineClue) {
            regionLooks.Add(region);
        }
    }
}

bool TLogicalSolver::TState::FindSingleCandidate(TLogicalStep& step) {
    for (uint32_t cell = singleLooks.Next(0); cell != TIndexSet::None;
         cell = singleLooks.Next(cell + 1)) {
        const TDigitSet digits = available[cell];
        if (values[cell] != CellEmpty || digits.Count() != 1) {
            singleLooks.Remove(cell);
            continue;
        }
        ClearStep(step);
        step.technique = TTechnique::SingleCandidate;
        for (const int32_t clue : cellClues[cell]) {
            if (clue >= 0) {
                step.clues.push_back(static_cast<uint32_t>(clue));
            }
        }
        step.cells.push_back(cell);
        step.digits = digits;
        step.placedCell = cell;
        step.placedDigit = OnlyDigit(digits);
        return true;
    }
    return false;
}

// OneCombination, RunDigits and CombinationRuledOut all narrow a run's cells to
// the digits of its combinations; they differ in which combinations count.
bool TLogicalSolver::TState::FindRunNarrowing(TTechnique technique, TLogicalStep& step) {
    TIndexSet& looks = runLooks[technique == TTechnique::OneCombination ? LookOneCombination
                                : technique == TTechnique::RunDigits    ? LookRunDigits
                                                                        : LookRuledOut];
    for (uint32_t index = looks.Next(0); index != TIndexSet::None; index = looks.Next(index + 1)) {
        const TCombinationsSeen& seen = combinations[index];
        TDigitSet allowed;
        bool applies = false;
        switch (technique) {
        case TTechnique::OneCombination:
            applies = seen.tableCount == 1;
            allowed = seen.tableUnion;
            break;
        case TTechnique::RunDigits:
            applies = seen.tableCount >= 2;
            allowed = seen.tableUnion;
            break;
        default:
            applies = seen.viableCount != seen.tableCount && seen.viableCount != 0;
            allowed = seen.viableUnion;
            break;
        }
        bool removes = false;
        if (applies) {
            for (const uint32_t cell : clues[index].cells) {
                removes =
                    removes || (values[cell] == CellEmpty && !(candidates[cell] - allowed).Empty());
            }
        }
        if (!removes) {
            looks.Remove(index);
            continue;
        }
        ClearStep(step);
        step.technique = technique;
        step.clues.push_back(index);
        step.digits = allowed;
        for (const uint32_t cell : clues[index].cells) {
            if (values[cell] != CellEmpty) {
                continue;
            }
            step.cells.push_back(cell);
            const TDigitSet ruledOut = candidates[cell] - allowed;
            if (!ruledOut.Empty()) {
                step.removals.push_back({cell, ruledOut});
            }
        }
        return true;
    }
    return false;
}

bool TLogicalSolver::TState::FindOnlyPlace(TLogicalStep& step) {
    TIndexSet& looks = runLooks[LookOnlyPlace];
    for (uint32_t index = looks.Next(0); index != TIndexSet::None; index = looks.Next(index + 1)) {
        const TClue& clue = clues[index];
        // The digits that fit one cell only, of those every combination needs.
        uint16_t once = 0;
        uint16_t twice = 0;
        for (const uint32_t cell : clue.cells) {
            twice |= static_cast<uint16_t>(once & available[cell].Bits());
            once |= available[cell].Bits();
        }
        const auto alone =
            static_cast<uint16_t>(combinations[index].viableCommon.Bits() & once & ~twice);
        if (alone != 0) {
            const unsigned digit = OnlyDigit(TDigitSet(alone));
            uint32_t place = 0;
            for (const uint32_t cell : clue.cells) {
                if (available[cell].Has(digit)) {
                    place = cell;
                }
            }
            ClearStep(step);
            step.technique = TTechnique::OnlyPlace;
            step.clues.push_back(index);
            step.cells.push_back(place);
            step.digits.Add(digit);
            step.placedCell = place;
            step.placedDigit = digit;
            return true;
        }
        looks.Remove(index);
    }
    return false;
}

// The subsets of 2 up to all but one of the run's empty cells, smallest first
// and, of one size, in increasing order of their members read as the bits of
// a number: the first whose cells hold as many digits between them as they
// are, and whose digits some other cell still has as candidates.
bool TLogicalSolver::TState::FindRunSubset(uint32_t index, TLogicalStep& step) const {
    const TClue& clue = clues[index];
    std::array<uint32_t, MaxRunLength> empty{};
    std::array<uint16_t, MaxRunLength> digitsOf{};
    uint32_t count = 0;
    for (const uint32_t cell : clue.cells) {
        if (values[cell] == CellEmpty) {
            if (count == MaxRunLength) {
                return false;
            }
            digitsOf[count] = available[cell].Bits();
            empty[count++] = cell;
        }
    }
    // A cell with more digits than the subset has members cannot be one.
    std::array<uint32_t, 10> withDigits{};
    for (uint32_t k = 0; k < count; ++k) {
        ++withDigits[TDigitSet(digitsOf[k]).Count()];
    }
    uint32_t fitting = withDigits[0] + withDigits[1];
    for (uint32_t size = 2; size < count; ++size) {
        fitting += withDigits[size];
        if (fitting < size) {
            continue;
        }
        // Picks the members from the highest down: the highest in increasing
        // order, then the next below it, which gives the subsets in the order
        // of their bits. A subset whose digits are already too many ends there.
        uint32_t found = 0;
        const auto pick = [&](const auto& self, uint32_t below, uint32_t left, uint32_t members,
                              uint16_t digits) -> bool {
            if (left == 0) {
                if (TDigitSet(digits).Count() != size) {
                    return false;
                }
                for (uint32_t k = 0; k < count; ++k) {
                    if (!(members & (1u << k)) && (candidates[empty[k]].Bits() & digits) != 0) {
                        found = members;
                        return true;
                    }
                }
                return false;
            }
            for (uint32_t top = left - 1; top < below; ++top) {
                const auto more = static_cast<uint16_t>(digits | digitsOf[top]);
                if (TDigitSet(more).Count() <= size &&
                    self(self, top, left - 1, members | (1u << top), more)) {
                    return true;
                }
            }
            return false;
        };
        if (!pick(pick, count, size, 0, 0)) {
            continue;
        }
        TDigitSet digits;
        for (uint32_t k = 0; k < count; ++k) {
            if (found & (1u << k)) {
                digits = digits | available[empty[k]];
            }
        }
        ClearStep(step);
        step.technique = TTechnique::RunSubset;
        step.clues.push_back(index);
        step.digits = digits;
        for (uint32_t k = 0; k < count; ++k) {
            if (found & (1u << k)) {
                step.cells.push_back(empty[k]);
                continue;
            }
            const TDigitSet ruledOut = candidates[empty[k]] & digits;
            if (!ruledOut.Empty()) {
                step.removals.push_back({empty[k], ruledOut});
            }
        }
        return true;
    }
    return false;
}

bool TLogicalSolver::TState::FindRunSubset(TLogicalStep& step) {
    TIndexSet& looks = runLooks[LookRunSubset];
    for (uint32_t index = looks.Next(0); index != TIndexSet::None; index = looks.Next(index + 1)) {
        if (FindRunSubset(index, step)) {
            return true;
        }
        looks.Remove(index);
    }
    return false;
}

// The lines first to last (rows for Across, columns for Down) hold whole runs
// of that direction, so their clues add up to the region's total. The crossing
// runs that lie wholly inside account for all but the remaining cells; when one
// of those is empty, its value is what is left of the total.
void TLogicalSolver::TState::RegionStep(uint32_t index, TLogicalStep& step) const {
    const TRegion& region = regions[index];
    const TDirection lines = region.lines == 0 ? TDirection::Across : TDirection::Down;
    const auto inRegion = [&](uint32_t cell) {
        const uint32_t line = region.lines == 0 ? cell / columns : cell % columns;
        return line >= region.first && line <= region.last;
    };
    ClearStep(step);
    step.technique = TTechnique::RegionSum;
    for (uint32_t clue = 0; clue < clues.size(); ++clue) {
        if (clues[clue].direction == lines && inRegion(clues[clue].cells.front())) {
            step.clues.push_back(clue);
        }
    }
    step.regionClueCount = static_cast<uint32_t>(step.clues.size());
    const auto inside = [&](int32_t clue) {
        if (clue < 0) {
            return false;
        }
        const TClue& run = clues[static_cast<size_t>(clue)];
        return inRegion(run.cells.front()) && inRegion(run.cells.back());
    };
    for (uint32_t clue = 0; clue < clues.size(); ++clue) {
        if (clues[clue].direction != lines && inside(static_cast<int32_t>(clue))) {
            step.clues.push_back(clue);
        }
    }
    const int crossing = region.lines == 0 ? 0 : 1;
    for (uint32_t cell = 0; cell < values.size(); ++cell) {
        if (values[cell] >= 0 && inRegion(cell) && !inside(cellClues[cell][crossing])) {
            step.cells.push_back(cell);
        }
    }
    const auto digit = static_cast<unsigned>(region.total - regionOpen[index].placedSum);
    step.digits.Add(digit);
    step.placedCell = regionOpen[index].emptyXor;
    step.placedDigit = digit;
}

// Every region looked at counts one unit of work against the limit, as if
// they were looked at one by one in order up to the one that holds a step.
bool TLogicalSolver::TState::FindRegionSum(TLogicalStep& step, uint64_t& counter, bool& stop) {
    if (stop) {
        return false;
    }
    for (uint32_t index = regionLooks.Next(0); index != TIndexSet::None;
         index = regionLooks.Next(index + 1)) {
        if (inTrial) {
            trialLooked.push_back(index);
            trialLookedCells.push_back(regionOpen[index].emptyXor);
        }
        const int64_t total = regions[index].total - regionOpen[index].placedSum;
        if (total >= 1 && total <= 9 &&
            available[regionOpen[index].emptyXor].Has(static_cast<unsigned>(total))) {
            if (Spend(counter, stop, uint64_t{index} + 1)) {
                return false;
            }
            RegionStep(index, step);
            return true;
        }
        // Its total and open cell stay as they are, and the open cell's
        // candidates only shrink, until a digit goes into the region.
        regionLooks.Remove(index);
    }
    Spend(counter, stop, regions.size());
    return false;
}

bool TLogicalSolver::TState::NextSimpleStep(TLogicalStep& step, uint64_t& counter, bool& stop) {
    RefreshStaleClues();
    return FindSingleCandidate(step) || FindRunNarrowing(TTechnique::OneCombination, step) ||
           FindRunNarrowing(TTechnique::RunDigits, step) || FindOnlyPlace(step) ||
           FindRunNarrowing(TTechnique::CombinationRuledOut, step) || FindRunSubset(step) ||
           FindRegionSum(step, counter, stop);
}

void TLogicalSolver::TState::BeginTrial() {
    inTrial = true;
    ++trialMark;
    savedCells.clear();
    savedClues.clear();
    trialLooked.clear();
    trialLookedCells.clear();
}

void TLogicalSolver::TState::EndTrial() {
    for (auto saved = savedCells.rbegin(); saved != savedCells.rend(); ++saved) {
        const uint32_t cell = saved->cell;
        if (values[cell] != saved->value) {
            CountInRegions(cell, values[cell], saved->value);
        }
        deadCells -= Dead(cell) ? 1 : 0;
        values[cell] = saved->value;
        candidates[cell] = saved->candidates;
        available[cell] = saved->available;
        deadCells += Dead(cell) ? 1 : 0;
    }
    for (auto saved = savedClues.rbegin(); saved != savedClues.rend(); ++saved) {
        const uint32_t clue = saved->clue;
        deadClues -= combinations[clue].viableCount == 0 ? 1 : 0;
        placed[clue] = saved->placed;
        table[clue] = saved->table;
        combinations[clue] = saved->combinations;
        deadClues += combinations[clue].viableCount == 0 ? 1 : 0;
    }
    // The trial began where nothing was left to look at.
    staleClues.Clear();
    singleLooks.Clear();
    for (TIndexSet& looks : runLooks) {
        looks.Clear();
    }
    regionLooks.Clear();
    inTrial = false;
}

bool TLogicalSolver::TState::FindShortTrial(TLogicalStep& step) {
    // Cells with two candidates first: their trials are the shortest to follow.
    for (std::vector<uint32_t>& cells : cellsByChoices) {
        cells.clear();
    }
    for (uint32_t cell = 0; cell < values.size(); ++cell) {
        if (values[cell] == CellEmpty && available[cell].Count() >= 2) {
            cellsByChoices[available[cell].Count()].push_back(cell);
        }
    }
    BeginTrialRound();
    failedTrials.resize(values.size() * 9);
    for (unsigned choices = 2; choices <= 9; ++choices) {
        for (const uint32_t cell : cellsByChoices[choices]) {
            const TDigitSet digits = available[cell];
            for (unsigned digit = 1; digit <= 9; ++digit) {
                if (!digits.Has(digit)) {
                    continue;
                }
                TFailedTrial& failed = failedTrials[cell * 9 + digit - 1];
                if (StillFails(failed)) {
                    if (Spend(work, stopped, failed.iterations)) {
                        return false;
                    }
                    continue;
                }
                // The trial counts the regions it looks at from the solver's
                // work so far, on its own, and the steps it takes on the solver.
                BeginTrial();
                const uint64_t workBefore = work;
                uint64_t trialWork = work;
                bool trialStopped = false;
                SetValue(cell, static_cast<int32_t>(digit));
                uint32_t steps = 0;
                uint32_t iterations = 0;
                while (!HasContradiction() && steps < TrialStepLimit) {
                    ++iterations;
                    if (Spend(work, stopped, 1)) {
                        EndTrial();
                        return false;
                    }
                    if (!NextSimpleStep(trialStep, trialWork, trialStopped)) {
                        break;
                    }
                    Apply(trialStep);
                    ++steps;
                }
                const bool contradiction = HasContradiction();
                if (!contradiction && !trialStopped) {
                    RecordFailedTrial(failed, iterations, trialWork - workBefore);
                }
                EndTrial();
                if (!contradiction) {
                    continue;
                }
                ClearStep(step);
                step.technique = TTechnique::ShortTrial;
                step.cells.push_back(cell);
                for (const int32_t clue : cellClues[cell]) {
                    if (clue >= 0) {
                        step.clues.push_back(static_cast<uint32_t>(clue));
                    }
                }
                step.digits.Add(digit);
                TDigitSet ruledOut;
                ruledOut.Add(digit);
                step.removals.push_back({cell, ruledOut});
                step.trialSteps = steps;
                return true;
            }
        }
    }
    return false;
}

TLogicalSolver::TLogicalSolver(const TBoard& board) : m_state(std::make_unique<TState>(board)) {}

TLogicalSolver::TLogicalSolver(const TLogicalSolver& other)
    : m_state(std::make_unique<TState>(*other.m_state)) {}

TLogicalSolver::TLogicalSolver(TLogicalSolver&& other) noexcept = default;

TLogicalSolver& TLogicalSolver::operator=(const TLogicalSolver& other) {
    if (this != &other) {
        m_state = std::make_unique<TState>(*other.m_state);
    }
    return *this;
}

TLogicalSolver& TLogicalSolver::operator=(TLogicalSolver&& other) noexcept = default;

TLogicalSolver::~TLogicalSolver() = default;

void TLogicalSolver::RestrictCandidates(uint32_t cell, TDigitSet allowed) {
    ++m_state->clock;
    m_state->SetCandidates(cell, m_state->candidates[cell] & allowed);
}

void TLogicalSolver::SetLimit(const TSearchLimit& limit) {
    m_state->limit = limit;
}

bool TLogicalSolver::Stopped() const {
    return m_state->stopped;
}

const std::vector<TClue>& TLogicalSolver::Clues() const {
    return m_state->clues;
}

int32_t TLogicalSolver::ClueOf(uint32_t cell, TDirection direction) const {
    return m_state->cellClues[cell][DirectionIndex(direction)];
}

int32_t TLogicalSolver::Value(uint32_t cell) const {
    return m_state->values[cell];
}

TDigitSet TLogicalSolver::Available(uint32_t cell) const {
    return m_state->available[cell];
}

uint32_t TLogicalSolver::Rows() const {
    return m_state->rows;
}

uint32_t TLogicalSolver::Columns() const {
    return m_state->columns;
}

bool TLogicalSolver::HasContradiction() const {
    return m_state->totalsDisagree || m_state->HasContradiction();
}

bool TLogicalSolver::IsSolved() const {
    return std::none_of(m_state->values.begin(), m_state->values.end(),
                        [](int32_t value) { return value == CellEmpty; }) &&
           !HasContradiction();
}

std::optional<TLogicalStep> TLogicalSolver::NextStep() const {
    TState& state = *m_state;
    // A board whose totals cannot agree is left before any work is counted.
    if (state.totalsDisagree || state.HasContradiction() ||
        state.Spend(state.work, state.stopped, 1)) {
        return std::nullopt;
    }
    TLogicalStep step;
    bool found = state.NextSimpleStep(step, state.work, state.stopped);
    if (!found && !state.stopped) {
        found = state.FindShortTrial(step);
    }
    if (!found || state.stopped) {
        return std::nullopt;
    }
    return step;
}

void TLogicalSolver::Apply(const TLogicalStep& step) {
    ++m_state->clock;
    m_state->Apply(step);
}

TGrade GradePuzzle(const TBoard& board, const TSearchLimit& limit) {
    TLogicalSolver solver(board);
    solver.SetLimit(limit);
    TGrade grade;
    while (const auto step = solver.NextStep()) {
        solver.Apply(*step);
        ++grade.steps;
        if (step->technique > grade.hardest || grade.hardestSteps == 0) {
            grade.hardest = step->technique;
            grade.hardestSteps = 0;
        }
        if (step->technique == grade.hardest) {
            ++grade.hardestSteps;
        }
    }
    grade.stopped = solver.Stopped();
    grade.solved = !grade.stopped && solver.IsSolved();
    return grade;
}

std::string DescribeGrade(const TGrade& grade) {
    if (!grade.solved) {
        return "search (" + std::to_string(grade.steps) + " steps by technique)";
    }
    return std::string(TechniqueName(grade.hardest)) + " (" + std::to_string(grade.hardestSteps) +
           " of " + std::to_string(grade.steps) + " steps)";
}
