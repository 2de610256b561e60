#include "generator/filled_template.h"

#include "engine/combinations.h"
#include "platform/diagnostics.h"

#include <array>
#include <bit>
#include <cstdlib>
#include <ostream>
#include <span>

namespace {

constexpr uint32_t LowestAimedSum = 3; // no run of two or more cells sums to 1 or 2
constexpr size_t OptionsPerCombination = 100;

using TArrangement = std::array<uint8_t, 9>;

constexpr TDirection Down = TDirection::Down;
constexpr TDirection Across = TDirection::Across;

// Walks the arrangements of the combination's digits over the empty cells in
// lexicographic order of the ascending digit list, skipping every arrangement
// with a digit outside its cell's candidates, and hands each fitting one to
// visit until visit returns false. Choosing digits position by position in
// ascending order gives exactly the lexicographic order of the full list, with
// the prefixes that cannot fit cut off early.
template <typename Visit>
void VisitFittingArrangements(TDigitSet digits, const std::vector<uint32_t>& empty,
                              const std::vector<TDigitSet>& candidates, const Visit& visit) {
    TArrangement arrangement{};
    const auto place = [&](auto& self, size_t position, TDigitSet unused) -> bool {
        if (position == empty.size()) {
            return visit(arrangement);
        }
        const TDigitSet fitting = unused & candidates[empty[position]];
        for (unsigned d = 1; d <= 9; ++d) {
            if (!fitting.Has(d)) {
                continue;
            }
            arrangement[position] = static_cast<uint8_t>(d);
            TDigitSet rest = unused;
            rest.Remove(d);
            if (!self(self, position + 1, rest)) {
                return false;
            }
        }
        return true;
    };
    place(place, 0, digits);
}

// Whether the digits, as many as there are cells, can be given one to each cell
// within its candidates: the question whether VisitFittingArrangements finds any
// arrangement, answered as a perfect matching of cells and digits.
bool HasFittingArrangement(uint16_t digits, std::span<const uint16_t> cellCandidates) {
    std::array<int8_t, 10> cellOfDigit;
    cellOfDigit.fill(-1);
    uint16_t tried = 0;
    const auto assign = [&](auto& self, size_t position) -> bool {
        for (uint16_t open = static_cast<uint16_t>(cellCandidates[position] & digits); open != 0;
             open = static_cast<uint16_t>(open & (open - 1))) {
            const auto digit = static_cast<size_t>(std::countr_zero(open));
            if ((tried >> digit) & 1u) {
                continue;
            }
            tried = static_cast<uint16_t>(tried | (1u << digit));
            if (cellOfDigit[digit] < 0 || self(self, static_cast<size_t>(cellOfDigit[digit]))) {
                cellOfDigit[digit] = static_cast<int8_t>(position);
                return true;
            }
        }
        return false;
    };
    for (size_t position = 0; position < cellCandidates.size(); ++position) {
        tried = 0;
        if (!assign(assign, position)) {
            return false;
        }
    }
    return true;
}

} // namespace

TDigitSet TFilledTemplate::RunDigits(const TTemplateRun& run, TDirection direction) const {
    TDigitSet digits;
    for (const uint32_t cell : RunCells(run, direction)) {
        if (values[cell] > 0) {
            digits.Add(static_cast<unsigned>(values[cell]));
        }
    }
    return digits;
}

std::vector<uint32_t> TFilledTemplate::RunCells(const TTemplateRun& run,
                                                TDirection direction) const {
    const uint32_t step = direction == Across ? 1 : tmpl.columns;
    std::vector<uint32_t> cells(run.length);
    for (uint32_t j = 0; j < run.length; ++j) {
        cells[j] = run.first + j * step;
    }
    return cells;
}

bool TFilledTemplate::PlaceDigit(uint32_t cell, unsigned digit) {
    values[cell] = static_cast<int32_t>(digit);
    candidates[cell].Remove(digit);
    for (const TDirection direction : {Down, Across}) {
        if (const TTemplateRun* run = tmpl.cellRuns[cell][static_cast<size_t>(direction)]) {
            for (const uint32_t other : RunCells(*run, direction)) {
                candidates[other].Remove(digit);
            }
        }
    }
    return true;
}

bool TFilledTemplate::IsSwapFree(uint32_t r, uint32_t k) const {
    return IsSwapFreeAlong(r, k, false) && IsSwapFreeAlong(k, r, true);
}

// One half of the swap test. The vertical half (acrossHalf false) compares the
// cell's row with every other row of its down run; the horizontal half is the
// same with rows and columns exchanged. A line is a row in the vertical half and
// a column in the horizontal one; pos runs along the line.
bool TFilledTemplate::IsSwapFreeAlong(uint32_t line, uint32_t pos, bool acrossHalf) const {
    const uint32_t width = tmpl.columns;
    const uint32_t lineCount = acrossHalf ? tmpl.columns : tmpl.rows;
    const uint32_t posCount = acrossHalf ? tmpl.rows : tmpl.columns;
    const auto value = [&](uint32_t atLine, uint32_t atPos) {
        return acrossHalf ? values[atPos * width + atLine] : values[atLine * width + atPos];
    };
    const auto black = [&](uint32_t atLine, uint32_t atPos) {
        return value(atLine, atPos) == TemplateBlack;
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
        // A position joins the window while both lines are open there and nothing
        // black stands between them; the first that fails ends the window.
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

        int32_t wanted = value(other, pos);
        while (wanted != 0) {
            uint32_t match = low;
            while (match <= high && value(line, match) != wanted) {
                ++match;
            }
            if (match > high) {
                break;
            }
            if (match == pos) {
                return false;
            }
            wanted = value(other, match);
        }
    }
    return true;
}

bool TFilledTemplate::CanCompleteRun(const TTemplateRun& run, TDirection direction, uint32_t cell,
                                     unsigned digit, uint32_t sum) const {
    int64_t rest = static_cast<int64_t>(sum) - digit;
    std::array<uint16_t, MaxRunLength> emptyCandidates{};
    size_t emptyCount = 0;
    const uint32_t step = direction == Across ? 1 : tmpl.columns;
    for (uint32_t j = 0; j < run.length; ++j) {
        const uint32_t other = run.first + j * step;
        if (values[other] > 0) {
            rest -= values[other];
        } else if (other != cell) {
            if (emptyCount == emptyCandidates.size()) {
                return false; // more cells than distinct digits
            }
            emptyCandidates[emptyCount++] = candidates[other].Bits();
        }
    }
    if (emptyCount == 0) {
        return true;
    }
    if (rest < 0 || rest > static_cast<int64_t>(MaxRunSum)) {
        return false;
    }
    const auto digitBit = static_cast<uint16_t>(1u << digit);
    for (const uint16_t combination :
         CombinationMasks.Of(static_cast<uint32_t>(emptyCount), static_cast<uint32_t>(rest))) {
        if ((combination & digitBit) == 0 &&
            HasFittingArrangement(combination,
                                  std::span<const uint16_t>(emptyCandidates.data(), emptyCount))) {
            return true;
        }
    }
    return false;
}

void TFilledTemplate::CompleteRun(const TTemplateRun& run, TDirection direction, uint32_t sum,
                                  uint32_t decidingCell) {
    int64_t rest = sum;
    std::vector<uint32_t> empty;
    for (const uint32_t cell : RunCells(run, direction)) {
        if (values[cell] > 0) {
            rest -= values[cell];
        } else {
            empty.push_back(cell);
        }
    }
    if (empty.empty()) {
        return;
    }
    ShuffleAtRandom(empty);

    std::vector<TArrangement> options;
    std::vector<uint16_t> emptyCandidates;
    for (const uint32_t cell : empty) {
        emptyCandidates.push_back(candidates[cell].Bits());
    }
    if (rest >= 0 && rest <= static_cast<int64_t>(MaxRunSum)) {
        for (const TCombination& combination : CombinationsBySum[static_cast<size_t>(rest)]) {
            if (combination.length != empty.size()) {
                continue;
            }
            // A combination that fits no way is not walked through at all.
            if (!HasFittingArrangement(combination.digits.Bits(), emptyCandidates)) {
                continue;
            }
            size_t collected = 0;
            auto collect = [&](const TArrangement& arrangement) {
                options.push_back(arrangement);
                return ++collected < OptionsPerCombination;
            };
            VisitFittingArrangements(combination.digits, empty, candidates, collect);
        }
    }

    const uint32_t width = tmpl.columns;
    while (!options.empty()) {
        const size_t chosen = RandomBelow(static_cast<uint32_t>(options.size()));
        bool passed = true;
        for (size_t position = 0; position < empty.size() && passed; ++position) {
            const uint32_t cell = empty[position];
            PlaceDigit(cell, options[chosen][position]);
            passed = IsSwapFree(cell / width, cell % width);
        }
        if (passed && IsSwapFree(decidingCell / width, decidingCell % width)) {
            return;
        }
        for (const uint32_t cell : empty) {
            PlaceDigit(cell, 0);
        }
        options.erase(options.begin() + static_cast<std::ptrdiff_t>(chosen));
    }
}

bool TFilledTemplate::FillDigits() {
    values = tmpl.cells;
    candidates.assign(tmpl.cellCount, TDigitSet::AllDigits());

    std::vector<uint32_t> whiteCells;
    for (uint32_t r = 1; r < tmpl.rows; ++r) {
        for (uint32_t k = 1; k < tmpl.columns; ++k) {
            if (tmpl.Cell(r, k) == TemplateWhite) {
                whiteCells.push_back(r * tmpl.columns + k);
            }
        }
    }
    ShuffleAtRandom(whiteCells);

    while (!whiteCells.empty()) {
        const uint32_t cell = whiteCells.back();
        whiteCells.pop_back();
        if (values[cell] == 0 && !ChooseAndPlace(cell)) {
            return false;
        }
    }
    return true;
}

// Decides one empty cell: among all pairs of run sums, keeps the (sums, digit)
// choices under which the cell admits the fewest digits that leave both runs
// completable and close no swap cycle, draws one, places it and completes both
// runs towards the chosen sums.
bool TFilledTemplate::ChooseAndPlace(uint32_t cell) {
    const uint32_t r = cell / tmpl.columns;
    const uint32_t k = cell % tmpl.columns;
    const TTemplateRun& downRun = *tmpl.DownRun(cell);
    const TTemplateRun& acrossRun = *tmpl.AcrossRun(cell);
    const TDigitSet usedDown = RunDigits(downRun, Down);
    const TDigitSet usedAcross = RunDigits(acrossRun, Across);

    // Nothing changes while the choices are weighed, so every test below depends
    // only on its arguments and is worked out at most once per cell.
    enum class TKnown : uint8_t { Unknown, Yes, No };
    std::array<TDigitSet, MaxRunSum + 1> possAcross;
    for (uint32_t sA = LowestAimedSum; sA <= MaxRunSum; ++sA) {
        possAcross[sA] = RunCandidates(sA, acrossRun.length, usedAcross);
    }
    std::array<TKnown, 10> swapFree{};
    std::array<std::array<TKnown, 10>, MaxRunSum + 1> acrossCompletes{};
    const auto known = [](TKnown& slot, auto&& test) {
        if (slot == TKnown::Unknown) {
            slot = test() ? TKnown::Yes : TKnown::No;
        }
        return slot == TKnown::Yes;
    };

    unsigned best = 999;
    std::vector<TSumChoice> choices;
    for (uint32_t sD = LowestAimedSum; sD <= MaxRunSum; ++sD) {
        const TDigitSet possDown = RunCandidates(sD, downRun.length, usedDown);
        if (possDown.Empty()) {
            continue;
        }
        std::array<TKnown, 10> downCompletes{};
        for (uint32_t sA = LowestAimedSum; sA <= MaxRunSum; ++sA) {
            const TDigitSet both = possDown & possAcross[sA];
            const unsigned n = both.Count();
            if (n == 0 || n > best) {
                continue;
            }
            TDigitSet good;
            for (unsigned d = 1; d <= 9; ++d) {
                if (!both.Has(d)) {
                    continue;
                }
                const bool passes =
                    known(swapFree[d],
                          [&] {
                              values[cell] = static_cast<int32_t>(d);
                              const bool free = IsSwapFree(r, k);
                              values[cell] = 0;
                              return free;
                          }) &&
                    known(downCompletes[d],
                          [&] { return CanCompleteRun(downRun, Down, cell, d, sD); }) &&
                    known(acrossCompletes[sA][d],
                          [&] { return CanCompleteRun(acrossRun, Across, cell, d, sA); });
                if (passes) {
                    good.Add(d);
                }
            }
            if (good.Empty() || good.Count() > best) {
                continue;
            }
            if (good.Count() < best) {
                choices.clear();
                best = good.Count();
            }
            for (unsigned d = 1; d <= 9; ++d) {
                if (good.Has(d)) {
                    choices.push_back({sD, sA, d});
                }
            }
        }
    }
    if (choices.empty()) {
        return false;
    }

    const TSumChoice choice = choices[RandomBelow(static_cast<uint32_t>(choices.size()))];
    if (!PlaceDigit(cell, choice.digit)) {
        platform::DiagnosticsErr() << "Error: PlaceDigit() failed!" << std::endl;
        std::exit(1);
    }
    CompleteRun(downRun, Down, choice.downSum, cell);
    CompleteRun(acrossRun, Across, choice.acrossSum, cell);
    return true;
}
