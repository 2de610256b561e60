#include "generator/filled_template.h"

#include "engine/combinations.h"

#include <algorithm>
#include <array>
#include <bit>
#include <span>

namespace {

constexpr uint16_t AllDigitBits = 0x3FE; // bits 1 to 9
constexpr uint32_t LowestAimedSum = 3;   // no run of two or more cells sums to 1 or 2
constexpr size_t OptionsPerCombination = 100;
constexpr std::array<size_t, MaxRunLength + 1> Factorials{1,   1,   2,    6,     24,
                                                          120, 720, 5040, 40320, 362880};

constexpr TDirection Down = TDirection::Down;
constexpr TDirection Across = TDirection::Across;

// Walks the arrangements of the digits over cells with these candidates in
// lexicographic order of the ascending digit list, skipping every arrangement
// with a digit outside its cell's candidates, and hands each fitting one to
// visit until visit returns false. Choosing digits position by position in
// ascending order gives exactly the lexicographic order of the full list, with
// the prefixes that cannot fit cut off early.
template <typename Visit>
void VisitFittingArrangements(uint16_t digits, std::span<const uint16_t> cellCandidates,
                              const Visit& visit) {
    std::array<uint8_t, MaxRunLength> arrangement{};
    const size_t cellCount = cellCandidates.size();
    if (cellCount == 0) {
        visit(arrangement);
        return;
    }
    // Per position: the digits not yet tried there, and those the earlier
    // positions left unused.
    std::array<uint16_t, MaxRunLength> untried{};
    std::array<uint16_t, MaxRunLength> unused{};
    unused[0] = digits;
    untried[0] = static_cast<uint16_t>(digits & cellCandidates[0]);
    size_t position = 0;
    for (;;) {
        if (untried[position] == 0) {
            if (position == 0) {
                return;
            }
            --position;
            continue;
        }
        const auto bit = static_cast<uint16_t>(untried[position] & -untried[position]);
        untried[position] = static_cast<uint16_t>(untried[position] & ~bit);
        arrangement[position] = static_cast<uint8_t>(std::countr_zero(bit));
        if (position + 1 == cellCount) {
            if (!visit(arrangement)) {
                return;
            }
            continue;
        }
        unused[position + 1] = static_cast<uint16_t>(unused[position] & ~bit);
        untried[position + 1] =
            static_cast<uint16_t>(unused[position + 1] & cellCandidates[position + 1]);
        ++position;
    }
}

// Whether the digits, as many as there are cells, can be given one to each cell
// within its candidates: the question whether VisitFittingArrangements finds any
// arrangement, answered as a perfect matching of cells and digits.
bool HasFittingArrangement(uint16_t digits, std::span<const uint16_t> cellCandidates) {
    // Most questions are settled by every cell taking every digit, or by a cell
    // or a digit left without a partner; only the rest need the matching.
    uint16_t everyCellTakes = digits;
    uint16_t someCellTakes = 0;
    for (const uint16_t open : cellCandidates) {
        const auto fitting = static_cast<uint16_t>(open & digits);
        if (fitting == 0) {
            return false;
        }
        everyCellTakes = static_cast<uint16_t>(everyCellTakes & fitting);
        someCellTakes = static_cast<uint16_t>(someCellTakes | fitting);
    }
    if (everyCellTakes == digits) {
        return true;
    }
    if (someCellTakes != digits) {
        return false;
    }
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

void TFilledTemplate::PlaceDigit(uint32_t cell, unsigned digit) {
    values[cell] = static_cast<int32_t>(digit);
    candidates[cell].Remove(digit);
    for (const TDirection direction : {Down, Across}) {
        if (const TTemplateRun* run = tmpl.cellRuns[cell][static_cast<size_t>(direction)]) {
            for (const uint32_t other : RunCells(*run, direction)) {
                candidates[other].Remove(digit);
            }
        }
    }
}

bool TFilledTemplate::IsSwapFree(uint32_t r, uint32_t k) const {
    return IsSwapFreeAlong(r, k, false) && IsSwapFreeAlong(k, r, true);
}

// One half of the swap test. The vertical half (acrossHalf false) compares the
// cell's row with every other row of its down run; the horizontal half is the
// same with rows and columns exchanged. Within a window, the digit of the other
// line at pos is looked for along the cell's line; where it stands, the other
// line's digit there is looked for next, and so on. Coming back to pos closes a
// cycle of digits the two lines could trade.
bool TFilledTemplate::IsSwapFreeAlong(uint32_t line, uint32_t pos, bool acrossHalf) const {
    // Position p of line l is values[l * lineStep + p * posStep].
    const uint32_t lineStep = acrossHalf ? 1 : tmpl.columns;
    const uint32_t posStep = acrossHalf ? tmpl.columns : 1;
    const int32_t* const own = values.data() + line * lineStep;
    for (const TSwapWindow& window :
         tmpl.SwapWindows(line * lineStep + pos * posStep, acrossHalf)) {
        const int32_t* const other = values.data() + window.otherLine * lineStep;
        int32_t wanted = other[pos * posStep];
        while (wanted != 0) {
            uint32_t match = window.low;
            while (match <= window.high && own[match * posStep] != wanted) {
                ++match;
            }
            if (match > window.high) {
                break;
            }
            if (match == pos) {
                return false;
            }
            wanted = other[match * posStep];
        }
    }
    return true;
}

TDigitSet TFilledTemplate::SwapClosingDigits(uint32_t r, uint32_t k) const {
    return SwapClosingDigitsAlong(r, k, false) | SwapClosingDigitsAlong(k, r, true);
}

// The chain of IsSwapFreeAlong, followed with the cell still empty. The cell's
// digit would stand nowhere else in the window, so the chain passes through
// the other positions alone until it looks for a digit found at none of them:
// the one digit of this window that, in the cell, closes the cycle.
TDigitSet TFilledTemplate::SwapClosingDigitsAlong(uint32_t line, uint32_t pos,
                                                  bool acrossHalf) const {
    const uint32_t lineStep = acrossHalf ? 1 : tmpl.columns;
    const uint32_t posStep = acrossHalf ? tmpl.columns : 1;
    const int32_t* const own = values.data() + line * lineStep;
    TDigitSet closing;
    for (const TSwapWindow& window :
         tmpl.SwapWindows(line * lineStep + pos * posStep, acrossHalf)) {
        const int32_t* const other = values.data() + window.otherLine * lineStep;
        int32_t wanted = other[pos * posStep];
        while (wanted > 0) {
            uint32_t match = window.low;
            while (match <= window.high && own[match * posStep] != wanted) {
                ++match;
            }
            if (match > window.high) {
                closing.Add(static_cast<unsigned>(wanted));
                break;
            }
            wanted = other[match * posStep];
        }
    }
    return closing;
}

namespace {

// Every digit set that goes one digit to each cell within its candidates, a
// bit per set (bit i of the 512 for the set whose bits are i << 1). The sets
// are reached by giving the cells a digit each, cell after cell: a set without
// digit d gains it by adding 1 << (d - 1) to its index, which for d up to 6
// moves a bit within its word and beyond that moves whole words.
std::array<uint64_t, 8> FittingSets(std::span<const uint16_t> cellCandidates) {
    constexpr std::array<uint64_t, 6> IndexWithoutBit = {
        0x5555555555555555ull, 0x3333333333333333ull, 0x0F0F0F0F0F0F0F0Full,
        0x00FF00FF00FF00FFull, 0x0000FFFF0000FFFFull, 0x00000000FFFFFFFFull};
    std::array<uint64_t, 8> reached{};
    reached[0] = 1; // the empty set
    for (const uint16_t candidates : cellCandidates) {
        std::array<uint64_t, 8> next{};
        for (auto open = static_cast<uint16_t>(candidates & AllDigitBits); open != 0;
             open = static_cast<uint16_t>(open & (open - 1))) {
            const auto bit = static_cast<unsigned>(std::countr_zero(open)) - 1;
            if (bit < 6) {
                for (size_t word = 0; word < 8; ++word) {
                    next[word] |= (reached[word] & IndexWithoutBit[bit]) << (1u << bit);
                }
            } else {
                const size_t wordBit = size_t{1} << (bit - 6);
                for (size_t word = 0; word < 8; ++word) {
                    if ((word & wordBit) == 0) {
                        next[word | wordBit] |= reached[word];
                    }
                }
            }
        }
        reached = next;
    }
    return reached;
}

} // namespace

TRunCompletion::TRunCompletion(const TFilledTemplate& filled, const TTemplateRun& run,
                               TDirection direction, uint32_t cell) {
    uint32_t placedSum = 0;
    std::array<uint16_t, MaxRunLength> emptyCandidates{};
    size_t emptyCount = 0;
    for (const uint32_t other : filled.RunCells(run, direction)) {
        if (filled.values[other] > 0) {
            placedSum += static_cast<uint32_t>(filled.values[other]);
        } else if (other != cell) {
            if (emptyCount == emptyCandidates.size()) {
                return; // more cells than distinct digits: no sum
            }
            emptyCandidates[emptyCount++] = filled.candidates[other].Bits();
        }
    }
    if (emptyCount == 0) {
        m_completingSums.fill(~uint64_t{0}); // nothing left to complete
        return;
    }
    if (emptyCount == 1) {
        // The other empty cell takes what the sum leaves: one of its digits.
        const uint64_t digits = emptyCandidates[0] & AllDigitBits;
        for (unsigned digit = 1; digit <= 9; ++digit) {
            m_completingSums[digit] = (digits & ~(uint64_t{1} << digit)) << (digit + placedSum);
        }
        return;
    }
    if (emptyCount == 2) {
        // The two other empty cells take two different digits, neither the cell's:
        // a of the first and b of the second make the rest a + b.
        const auto first = static_cast<uint16_t>(emptyCandidates[0] & AllDigitBits);
        const auto second = static_cast<uint16_t>(emptyCandidates[1] & AllDigitBits);
        for (unsigned digit = 1; digit <= 9; ++digit) {
            const auto without = static_cast<uint16_t>(~(1u << digit));
            uint64_t rests = 0;
            for (auto open = static_cast<uint16_t>(first & without); open != 0;
                 open = static_cast<uint16_t>(open & (open - 1))) {
                const auto a = static_cast<unsigned>(std::countr_zero(open));
                rests |= static_cast<uint64_t>(second & without & ~(1u << a)) << a;
            }
            m_completingSums[digit] = rests << (digit + placedSum);
        }
        return;
    }
    // The sums of the fitting sets (bit s for sum s), and per digit the sums at
    // which every fitting set holds it.
    uint64_t fittingSums = 0;
    std::array<uint16_t, MaxRunSum + 1> inEveryFit;
    inEveryFit.fill(AllDigitBits);
    const std::array<uint64_t, 8> fitting =
        FittingSets(std::span<const uint16_t>(emptyCandidates.data(), emptyCount));
    for (size_t word = 0; word < fitting.size(); ++word) {
        for (uint64_t sets = fitting[word]; sets != 0; sets &= sets - 1) {
            const auto digits = static_cast<uint16_t>(
                (word * 64 + static_cast<size_t>(std::countr_zero(sets))) << 1);
            const uint32_t sum = CombinationMasks.SumOf(digits);
            fittingSums |= uint64_t{1} << sum;
            inEveryFit[sum] = static_cast<uint16_t>(inEveryFit[sum] & digits);
        }
    }
    std::array<uint64_t, 10> heldByAll{};
    for (uint64_t sums = fittingSums; sums != 0; sums &= sums - 1) {
        const auto sum = static_cast<size_t>(std::countr_zero(sums));
        for (uint16_t held = inEveryFit[sum]; held != 0;
             held = static_cast<uint16_t>(held & (held - 1))) {
            heldByAll[static_cast<size_t>(std::countr_zero(held))] |= uint64_t{1} << sum;
        }
    }
    // With the digit in the cell, a fitting set of the rest without the digit
    // completes the run; the run's sum is the rest plus the digit and those
    // placed (at most 54 above it).
    for (unsigned digit = 1; digit <= 9; ++digit) {
        m_completingSums[digit] = (fittingSums & ~heldByAll[digit]) << (digit + placedSum);
    }
}

void TFilledTemplate::CompleteRun(const TTemplateRun& run, TDirection direction, uint32_t sum,
                                  uint32_t decidingCell, TRandom& random) {
    int64_t rest = sum;
    std::vector<uint32_t>& empty = m_emptyCells;
    empty.clear();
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
    ShuffleAtRandom(random, empty);

    // The options are the first arrangements of each fitting digit set, the sets
    // in increasing order as CombinationsBySum lists them. They are counted here
    // and only the one drawn is spelt out.
    std::vector<TOptionGroup>& groups = m_optionGroups;
    groups.clear();
    size_t optionCount = 0;
    std::array<uint16_t, MaxRunLength> emptyCandidates{};
    const size_t cellCount = empty.size();
    const auto cellCandidates = std::span<const uint16_t>(emptyCandidates.data(), cellCount);
    if (cellCount <= MaxRunLength && rest >= 0 && rest <= static_cast<int64_t>(MaxRunSum)) {
        for (size_t position = 0; position < cellCount; ++position) {
            emptyCandidates[position] = candidates[empty[position]].Bits();
        }
        for (const uint16_t digits :
             CombinationMasks.Of(static_cast<uint32_t>(cellCount), static_cast<uint32_t>(rest))) {
            // A combination that fits no way is not walked through at all.
            if (!HasFittingArrangement(digits, cellCandidates)) {
                continue;
            }
            uint16_t everyCellTakes = digits;
            for (const uint16_t open : cellCandidates) {
                everyCellTakes = static_cast<uint16_t>(everyCellTakes & open);
            }
            size_t count = 0;
            if (everyCellTakes == digits) {
                count = std::min(OptionsPerCombination, Factorials[cellCount]);
            } else {
                VisitFittingArrangements(digits, cellCandidates, [&](const TArrangement&) {
                    return ++count < OptionsPerCombination;
                });
            }
            groups.push_back({digits, static_cast<uint8_t>(count), everyCellTakes == digits});
            optionCount += count;
        }
    }

    // The option at this place of the full list, tried ones included.
    const auto optionAt = [&](size_t place) {
        size_t group = 0;
        while (place >= groups[group].count) {
            place -= groups[group].count;
            ++group;
        }
        TArrangement arrangement{};
        if (groups[group].everyCellTakesAll) {
            // The place-th permutation of the ascending digits, read in the
            // factorial number system.
            auto unused = groups[group].digits;
            for (size_t position = 0; position < cellCount; ++position) {
                const size_t later = Factorials[cellCount - 1 - position];
                auto pick = unused;
                for (size_t skip = place / later; skip > 0; --skip) {
                    pick = static_cast<uint16_t>(pick & (pick - 1));
                }
                const auto bit = static_cast<uint16_t>(pick & -pick);
                arrangement[position] = static_cast<uint8_t>(std::countr_zero(bit));
                unused = static_cast<uint16_t>(unused & ~bit);
                place %= later;
            }
        } else {
            VisitFittingArrangements(groups[group].digits, cellCandidates,
                                     [&](const TArrangement& fitting) {
                                         if (place-- == 0) {
                                             arrangement = fitting;
                                             return false;
                                         }
                                         return true;
                                     });
        }
        return arrangement;
    };

    // An option that fails is dropped from the list, and the next draw is among
    // those left.
    std::vector<size_t>& tried = m_optionsTried;
    tried.clear();
    const uint32_t width = tmpl.columns;
    for (; optionCount > 0; --optionCount) {
        size_t place = RandomBelow(random, static_cast<uint32_t>(optionCount));
        for (const size_t earlier : tried) {
            if (earlier > place) {
                break;
            }
            ++place;
        }
        const TArrangement option = optionAt(place);
        bool passed = true;
        for (size_t position = 0; position < cellCount && passed; ++position) {
            const uint32_t cell = empty[position];
            PlaceDigit(cell, option[position]);
            passed = IsSwapFree(cell / width, cell % width);
        }
        if (passed && IsSwapFree(decidingCell / width, decidingCell % width)) {
            return;
        }
        for (const uint32_t cell : empty) {
            PlaceDigit(cell, 0);
        }
        tried.insert(std::upper_bound(tried.begin(), tried.end(), place), place);
    }
}

bool TFilledTemplate::FillDigits(TRandom& random) {
    values = tmpl.cells;
    candidates.assign(tmpl.cellCount, TDigitSet::AllDigits());
    m_nothingPlaced = true;

    std::vector<uint32_t>& whiteCells = m_whiteCells;
    whiteCells.clear();
    for (uint32_t r = 1; r < tmpl.rows; ++r) {
        for (uint32_t k = 1; k < tmpl.columns; ++k) {
            if (tmpl.Cell(r, k) == TemplateWhite) {
                whiteCells.push_back(r * tmpl.columns + k);
            }
        }
    }
    ShuffleAtRandom(random, whiteCells);

    while (!whiteCells.empty()) {
        const uint32_t cell = whiteCells.back();
        whiteCells.pop_back();
        if (values[cell] == 0 && !ChooseAndPlace(cell, random)) {
            return false;
        }
    }
    return true;
}

// Among all pairs of run sums, keeps the (sums, digit) choices under which the
// empty cell admits the fewest digits that leave both runs completable and
// close no swap cycle.
void TFilledTemplate::WeighChoices(uint32_t cell, std::vector<TSumChoice>& choices) {
    const TTemplateRun& downRun = *tmpl.DownRun(cell);
    const TTemplateRun& acrossRun = *tmpl.AcrossRun(cell);
    const TDigitSet usedDown = RunDigits(downRun, Down);
    const TDigitSet usedAcross = RunDigits(acrossRun, Across);

    // Nothing changes while the choices are weighed, so every test below depends
    // only on its arguments and is worked out at most once per cell.
    const TCandidatesBySum& possDown = RunCandidatesBySum(downRun.length, usedDown);
    const TCandidatesBySum& possAcross = RunCandidatesBySum(acrossRun.length, usedAcross);
    // Per digit, the sums each run can be completed to with the digit in the
    // cell (bit s for sum s); none for a digit that would close a swap cycle.
    // The digits weighed stand in neither run, as SwapClosingDigits asks.
    const TRunCompletion downCompletion(*this, downRun, Down, cell);
    const TRunCompletion acrossCompletion(*this, acrossRun, Across, cell);
    const TDigitSet swapClosing = SwapClosingDigits(cell / tmpl.columns, cell % tmpl.columns);
    std::array<uint64_t, 10> downCompleting{};
    std::array<uint64_t, 10> acrossCompleting{};
    for (unsigned d = 1; d <= 9; ++d) {
        if (!swapClosing.Has(d)) {
            downCompleting[d] = downCompletion.CompletingSums(d);
            acrossCompleting[d] = acrossCompletion.CompletingSums(d);
        }
    }
    const auto isGood = [&](unsigned d, uint32_t sD, uint32_t sA) {
        return ((downCompleting[d] >> sD) & (acrossCompleting[d] >> sA) & 1u) != 0;
    };

    // Per digit the across sums that leave it (bit s for sum s), and the across
    // sums that leave the cell any digit, in increasing order; the down sums
    // that leave it any digit as a set.
    constexpr uint64_t AimedSums = ~((uint64_t{1} << LowestAimedSum) - 1);
    std::array<uint64_t, 10> acrossSumsWith = RunSumsByDigit(acrossRun.length, usedAcross);
    uint64_t openAcross = 0;
    for (uint64_t& sums : acrossSumsWith) {
        sums &= AimedSums;
        openAcross |= sums;
    }
    std::array<uint32_t, MaxRunSum + 1> acrossSums{};
    size_t acrossSumCount = 0;
    for (; openAcross != 0; openAcross &= openAcross - 1) {
        acrossSums[acrossSumCount++] = static_cast<uint32_t>(std::countr_zero(openAcross));
    }
    uint64_t openDown = 0;
    for (const uint64_t sums : RunSumsByDigit(downRun.length, usedDown)) {
        openDown |= sums;
    }

    unsigned best = 999;
    choices.clear();
    for (openDown &= AimedSums; openDown != 0; openDown &= openDown - 1) {
        const auto sD = static_cast<uint32_t>(std::countr_zero(openDown));
        if (best == 1) {
            // Only pairs that leave the cell exactly one digit can add a choice
            // now; their across sums are found for the whole row at once.
            uint64_t once = 0;
            uint64_t twice = 0;
            uint64_t good = 0; // across sums that leave a good digit
            for (uint16_t open = possDown[sD].Bits(); open != 0;
                 open = static_cast<uint16_t>(open & (open - 1))) {
                const auto d = static_cast<size_t>(std::countr_zero(open));
                const uint64_t sums = acrossSumsWith[d];
                twice |= once & sums;
                once |= sums;
                if (((downCompleting[d] >> sD) & 1u) != 0) {
                    good |= sums & acrossCompleting[d];
                }
            }
            for (uint64_t single = good & once & ~twice; single != 0; single &= single - 1) {
                const auto sA = static_cast<uint32_t>(std::countr_zero(single));
                const auto d =
                    static_cast<unsigned>(std::countr_zero((possDown[sD] & possAcross[sA]).Bits()));
                choices.push_back({sD, sA, d});
            }
            continue;
        }
        for (const uint32_t sA : std::span<const uint32_t>(acrossSums.data(), acrossSumCount)) {
            // Sum pairs that leave more digits than the best so far are passed over
            // before any test, even when fewer of their digits would pass.
            const TDigitSet both = possDown[sD] & possAcross[sA];
            const unsigned n = both.Count();
            if (n == 0 || n > best) {
                continue;
            }
            TDigitSet good;
            for (uint16_t open = both.Bits(); open != 0;
                 open = static_cast<uint16_t>(open & (open - 1))) {
                const auto d = static_cast<unsigned>(std::countr_zero(open));
                if (isGood(d, sD, sA)) {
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
            for (uint16_t open = good.Bits(); open != 0;
                 open = static_cast<uint16_t>(open & (open - 1))) {
                choices.push_back({sD, sA, static_cast<unsigned>(std::countr_zero(open))});
            }
        }
    }
}

bool TFilledTemplate::ChooseAndPlace(uint32_t cell, TRandom& random) {
    const std::vector<TSumChoice>* choices = &m_choices;
    if (m_nothingPlaced) {
        // The first cell of a filling meets an empty grid, so its choices are the
        // same in every filling of the layout.
        m_nothingPlaced = false;
        m_firstChoices.resize(tmpl.cellCount);
        TFirstChoices& first = m_firstChoices[cell];
        if (!first.weighed) {
            WeighChoices(cell, first.choices);
            first.weighed = true;
        }
        choices = &first.choices;
    } else {
        WeighChoices(cell, m_choices);
    }
    if (choices->empty()) {
        return false;
    }

    const TSumChoice choice =
        (*choices)[RandomBelow(random, static_cast<uint32_t>(choices->size()))];
    PlaceDigit(cell, choice.digit);
    CompleteRun(*tmpl.DownRun(cell), Down, choice.downSum, cell, random);
    CompleteRun(*tmpl.AcrossRun(cell), Across, choice.acrossSum, cell, random);
    return true;
}
