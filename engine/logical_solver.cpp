#include "engine/logical_solver.h"

#include "engine/combinations.h"

#include <algorithm>
#include <bit>
#include <map>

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

TLogicalSolver::TLogicalSolver(const TBoard& board)
    : m_rows(board.rows), m_columns(board.columns), m_values(board.cellCount, CellUnfillable),
      m_candidates(board.cellCount), m_cellClues(board.cellCount, {-1, -1}) {
    // A run knows neither its clue cell nor its cells: find them from the cells
    // that refer to it, in index order.
    std::map<std::pair<uint32_t, int>, TClue> byClueCell;
    std::map<const TRun*, std::pair<uint32_t, int>> keyOfRun;
    for (uint32_t cell = 0; cell < board.cellCount; ++cell) {
        if (board.cells[cell] < 0) {
            continue;
        }
        m_values[cell] = board.cells[cell];
        if (m_values[cell] == CellEmpty) {
            m_candidates[cell] = TDigitSet::AllDigits();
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
        const auto index = static_cast<int32_t>(m_clues.size());
        for (const uint32_t cell : clue.cells) {
            m_cellClues[cell][key.second] = index;
        }
        m_clues.push_back(std::move(clue));
    }
}

void TLogicalSolver::RestrictCandidates(uint32_t cell, TDigitSet allowed) {
    m_candidates[cell] = m_candidates[cell] & allowed;
}

int32_t TLogicalSolver::ClueOf(uint32_t cell, TDirection direction) const {
    return m_cellClues[cell][DirectionIndex(direction)];
}

TDigitSet TLogicalSolver::Placed(const TClue& clue) const {
    TDigitSet placed;
    for (const uint32_t cell : clue.cells) {
        if (m_values[cell] > 0) {
            placed.Add(static_cast<unsigned>(m_values[cell]));
        }
    }
    return placed;
}

TDigitSet TLogicalSolver::TableDigits(int32_t clue) const {
    if (clue < 0) {
        return TDigitSet();
    }
    const TClue& run = m_clues[static_cast<size_t>(clue)];
    // RunCandidates, read from its table: the grader asks this very often.
    if (run.sum > MaxRunSum) {
        return TDigitSet();
    }
    return RunCandidatesBySum(static_cast<uint32_t>(run.cells.size()), Placed(run))[run.sum];
}

TDigitSet TLogicalSolver::Available(uint32_t cell) const {
    if (m_values[cell] != CellEmpty) {
        return TDigitSet();
    }
    return m_candidates[cell] & TableDigits(m_cellClues[cell][0]) &
           TableDigits(m_cellClues[cell][1]);
}

TLogicalSolver::TViableCombinations TLogicalSolver::Combinations(const TClue& clue) const {
    TViableCombinations result;
    if (clue.sum > MaxRunSum) {
        return result;
    }
    const TDigitSet placed = Placed(clue);
    uint16_t common = TDigitSet::AllDigits().Bits();
    for (const TCombination& combination : CombinationsBySum[clue.sum]) {
        if (combination.length != clue.cells.size() || !combination.digits.Contains(placed)) {
            continue;
        }
        ++result.tableCount;
        const TDigitSet open = combination.digits - placed;
        result.tableUnion = result.tableUnion | open;
        // Every open digit needs a cell, and every empty cell needs a digit.
        TDigitSet reachable;
        bool everyCellFits = true;
        for (const uint32_t cell : clue.cells) {
            if (m_values[cell] != CellEmpty) {
                continue;
            }
            const TDigitSet fits = Available(cell) & open;
            everyCellFits = everyCellFits && !fits.Empty();
            reachable = reachable | fits;
        }
        if (everyCellFits && reachable == open) {
            ++result.viableCount;
            result.viableUnion = result.viableUnion | open;
            common &= open.Bits();
        }
    }
    result.viableCommon = result.viableCount > 0 ? TDigitSet(common) : TDigitSet();
    return result;
}

bool TLogicalSolver::HasContradiction() const {
    for (uint32_t cell = 0; cell < m_values.size(); ++cell) {
        if (m_values[cell] == CellEmpty && Available(cell).Empty()) {
            return true;
        }
    }
    for (const TClue& clue : m_clues) {
        if (Combinations(clue).viableCount == 0) {
            return true;
        }
    }
    return false;
}

bool TLogicalSolver::IsSolved() const {
    return std::none_of(m_values.begin(), m_values.end(),
                        [](int32_t value) { return value == CellEmpty; }) &&
           !HasContradiction();
}

std::optional<TLogicalStep> TLogicalSolver::FindSingleCandidate() const {
    for (uint32_t cell = 0; cell < m_values.size(); ++cell) {
        const TDigitSet available = Available(cell);
        if (m_values[cell] != CellEmpty || available.Count() != 1) {
            continue;
        }
        TLogicalStep step;
        step.technique = TTechnique::SingleCandidate;
        for (const int32_t clue : m_cellClues[cell]) {
            if (clue >= 0) {
                step.clues.push_back(static_cast<uint32_t>(clue));
            }
        }
        step.cells = {cell};
        step.digits = available;
        step.placedCell = cell;
        step.placedDigit = OnlyDigit(available);
        return step;
    }
    return std::nullopt;
}

// OneCombination, RunDigits and CombinationRuledOut all narrow a run's cells to
// the digits of its combinations; they differ in which combinations count.
std::optional<TLogicalStep> TLogicalSolver::FindRunNarrowing(TTechnique technique) const {
    for (uint32_t index = 0; index < m_clues.size(); ++index) {
        const TClue& clue = m_clues[index];
        const TViableCombinations combinations = Combinations(clue);
        TDigitSet allowed;
        switch (technique) {
        case TTechnique::OneCombination:
            if (combinations.tableCount != 1) {
                continue;
            }
            allowed = combinations.tableUnion;
            break;
        case TTechnique::RunDigits:
            if (combinations.tableCount < 2) {
                continue;
            }
            allowed = combinations.tableUnion;
            break;
        default:
            if (combinations.viableCount == combinations.tableCount ||
                combinations.viableCount == 0) {
                continue;
            }
            allowed = combinations.viableUnion;
            break;
        }
        TLogicalStep step;
        step.technique = technique;
        step.clues = {index};
        step.digits = allowed;
        for (const uint32_t cell : clue.cells) {
            if (m_values[cell] != CellEmpty) {
                continue;
            }
            step.cells.push_back(cell);
            const TDigitSet ruledOut = m_candidates[cell] - allowed;
            if (!ruledOut.Empty()) {
                step.removals.push_back({cell, ruledOut});
            }
        }
        if (!step.removals.empty()) {
            return step;
        }
    }
    return std::nullopt;
}

std::optional<TLogicalStep> TLogicalSolver::FindOnlyPlace() const {
    for (uint32_t index = 0; index < m_clues.size(); ++index) {
        const TClue& clue = m_clues[index];
        const TDigitSet needed = Combinations(clue).viableCommon;
        for (unsigned digit = 1; digit <= 9; ++digit) {
            if (!needed.Has(digit)) {
                continue;
            }
            std::vector<uint32_t> places;
            for (const uint32_t cell : clue.cells) {
                if (Available(cell).Has(digit)) {
                    places.push_back(cell);
                }
            }
            if (places.size() != 1) {
                continue;
            }
            TLogicalStep step;
            step.technique = TTechnique::OnlyPlace;
            step.clues = {index};
            step.cells = {places[0]};
            step.digits.Add(digit);
            step.placedCell = places[0];
            step.placedDigit = digit;
            return step;
        }
    }
    return std::nullopt;
}

std::optional<TLogicalStep> TLogicalSolver::FindRunSubset() const {
    for (uint32_t index = 0; index < m_clues.size(); ++index) {
        const TClue& clue = m_clues[index];
        std::vector<uint32_t> empty;
        for (const uint32_t cell : clue.cells) {
            if (m_values[cell] == CellEmpty) {
                empty.push_back(cell);
            }
        }
        const auto count = static_cast<uint32_t>(empty.size());
        // Subsets of 2 up to all but one of the empty cells, smallest first.
        for (uint32_t size = 2; size < count; ++size) {
            for (uint32_t members = 0; members < (1u << count); ++members) {
                if (static_cast<uint32_t>(std::popcount(members)) != size) {
                    continue;
                }
                TDigitSet digits;
                for (uint32_t k = 0; k < count; ++k) {
                    if (members & (1u << k)) {
                        digits = digits | Available(empty[k]);
                    }
                }
                if (digits.Count() != size) {
                    continue;
                }
                TLogicalStep step;
                step.technique = TTechnique::RunSubset;
                step.clues = {index};
                step.digits = digits;
                for (uint32_t k = 0; k < count; ++k) {
                    if (members & (1u << k)) {
                        step.cells.push_back(empty[k]);
                        continue;
                    }
                    const TDigitSet ruledOut = m_candidates[empty[k]] & digits;
                    if (!ruledOut.Empty()) {
                        step.removals.push_back({empty[k], ruledOut});
                    }
                }
                if (!step.removals.empty()) {
                    return step;
                }
            }
        }
    }
    return std::nullopt;
}

// The lines first to last (rows for Across, columns for Down) hold whole runs
// of that direction, so their clues add up to the region's total. The crossing
// runs that lie wholly inside account for all but the remaining cells; when one
// of those is empty, its value is what is left of the total.
std::optional<TLogicalStep> TLogicalSolver::FindRegionSum(TDirection lines, uint32_t first,
                                                          uint32_t last) const {
    const TDirection crossing = lines == TDirection::Across ? TDirection::Down : TDirection::Across;
    const auto inRegion = [&](uint32_t cell) {
        const uint32_t line = lines == TDirection::Across ? cell / m_columns : cell % m_columns;
        return line >= first && line <= last;
    };
    TLogicalStep step;
    step.technique = TTechnique::RegionSum;
    int64_t total = 0;
    std::vector<bool> covered(m_values.size(), false);
    for (uint32_t index = 0; index < m_clues.size(); ++index) {
        const TClue& clue = m_clues[index];
        if (clue.direction == lines && !clue.cells.empty() && inRegion(clue.cells.front())) {
            step.clues.push_back(index);
            total += clue.sum;
        }
    }
    step.regionClueCount = static_cast<uint32_t>(step.clues.size());
    if (step.clues.empty()) {
        return std::nullopt;
    }
    for (uint32_t index = 0; index < m_clues.size(); ++index) {
        const TClue& clue = m_clues[index];
        if (clue.direction != crossing || clue.cells.empty() ||
            !std::all_of(clue.cells.begin(), clue.cells.end(), inRegion)) {
            continue;
        }
        step.clues.push_back(index);
        total -= clue.sum;
        for (const uint32_t cell : clue.cells) {
            covered[cell] = true;
        }
    }
    std::optional<uint32_t> open;
    for (uint32_t cell = 0; cell < m_values.size(); ++cell) {
        if (m_values[cell] < 0 || !inRegion(cell) || covered[cell]) {
            continue;
        }
        step.cells.push_back(cell);
        if (m_values[cell] > 0) {
            total -= m_values[cell];
        } else if (open) {
            return std::nullopt;
        } else {
            open = cell;
        }
    }
    if (!open || total < 1 || total > 9) {
        return std::nullopt;
    }
    const auto digit = static_cast<unsigned>(total);
    if (!Available(*open).Has(digit)) {
        return std::nullopt;
    }
    step.digits.Add(digit);
    step.placedCell = *open;
    step.placedDigit = digit;
    return step;
}

bool TLogicalSolver::Spend() const {
    m_stopped = m_stopped || LimitReached(m_limit, ++m_work);
    return m_stopped;
}

std::optional<TLogicalStep> TLogicalSolver::FindRegionSum() const {
    // Narrow regions first: they are the easiest to see.
    const uint32_t longest = std::max(m_rows, m_columns);
    for (uint32_t extent = 1; extent <= longest; ++extent) {
        for (const TDirection lines : {TDirection::Across, TDirection::Down}) {
            const uint32_t lineCount = lines == TDirection::Across ? m_rows : m_columns;
            for (uint32_t first = 0; first + extent <= lineCount; ++first) {
                if (Spend()) {
                    return std::nullopt;
                }
                if (auto step = FindRegionSum(lines, first, first + extent - 1)) {
                    return step;
                }
            }
        }
    }
    return std::nullopt;
}

std::optional<TLogicalStep> TLogicalSolver::NextSimpleStep() const {
    if (auto step = FindSingleCandidate()) {
        return step;
    }
    for (const TTechnique narrowing : {TTechnique::OneCombination, TTechnique::RunDigits}) {
        if (auto step = FindRunNarrowing(narrowing)) {
            return step;
        }
    }
    if (auto step = FindOnlyPlace()) {
        return step;
    }
    if (auto step = FindRunNarrowing(TTechnique::CombinationRuledOut)) {
        return step;
    }
    if (auto step = FindRunSubset()) {
        return step;
    }
    return FindRegionSum();
}

std::optional<TLogicalStep> TLogicalSolver::FindShortTrial() const {
    // Cells with two candidates first: their trials are the shortest to follow.
    for (unsigned choices = 2; choices <= 9; ++choices) {
        for (uint32_t cell = 0; cell < m_values.size(); ++cell) {
            const TDigitSet available = Available(cell);
            if (m_values[cell] != CellEmpty || available.Count() != choices) {
                continue;
            }
            for (unsigned digit = 1; digit <= 9; ++digit) {
                if (!available.Has(digit)) {
                    continue;
                }
                TLogicalSolver trial = *this;
                trial.m_values[cell] = static_cast<int32_t>(digit);
                uint32_t steps = 0;
                while (!trial.HasContradiction() && steps < TrialStepLimit) {
                    if (Spend()) {
                        return std::nullopt;
                    }
                    const auto next = trial.NextSimpleStep();
                    if (!next) {
                        break;
                    }
                    trial.Apply(*next);
                    ++steps;
                }
                if (!trial.HasContradiction()) {
                    continue;
                }
                TLogicalStep step;
                step.technique = TTechnique::ShortTrial;
                step.cells = {cell};
                for (const int32_t clue : m_cellClues[cell]) {
                    if (clue >= 0) {
                        step.clues.push_back(static_cast<uint32_t>(clue));
                    }
                }
                step.digits.Add(digit);
                TDigitSet ruledOut;
                ruledOut.Add(digit);
                step.removals.push_back({cell, ruledOut});
                step.trialSteps = steps;
                return step;
            }
        }
    }
    return std::nullopt;
}

std::optional<TLogicalStep> TLogicalSolver::NextStep() const {
    if (HasContradiction() || Spend()) {
        return std::nullopt;
    }
    auto step = NextSimpleStep();
    if (!step && !m_stopped) {
        step = FindShortTrial();
    }
    if (m_stopped) {
        return std::nullopt;
    }
    return step;
}

void TLogicalSolver::Apply(const TLogicalStep& step) {
    if (step.placedDigit != 0) {
        m_values[step.placedCell] = static_cast<int32_t>(step.placedDigit);
        m_candidates[step.placedCell] = TDigitSet();
    }
    for (const TRemoval& removal : step.removals) {
        m_candidates[removal.cell] = m_candidates[removal.cell] - removal.digits;
    }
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
