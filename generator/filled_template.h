#pragma once

#include "engine/combinations.h"
#include "engine/digit_set.h"
#include "generator/template.h"

#include <array>
#include <cstdint>
#include <vector>

// A pair of run sums aimed at for one cell, and the digit to place there.
struct TSumChoice {
    uint32_t downSum = 0;
    uint32_t acrossSum = 0;
    uint32_t digit = 0;
};

// The cells of a run, first to last, one step apart. (A plain range: clang 14
// cannot compile libstdc++ 12's views.)
struct TRunCells {
    struct TIterator {
        uint32_t cell;
        uint32_t step;
        uint32_t operator*() const { return cell; }
        TIterator& operator++() {
            cell += step;
            return *this;
        }
        bool operator==(const TIterator& other) const { return cell == other.cell; }
    };
    uint32_t first;
    uint32_t step;
    uint32_t length;
    TIterator begin() const { return {first, step}; }
    TIterator end() const { return {first + length * step, step}; }
};

class TFilledTemplate;

// The sums a run could still reach once one of its empty cells holds a digit,
// with its other empty cells taking distinct digits from their candidates,
// none of them that digit. Worked out for every digit at once, from the
// filling as it stands.
class TRunCompletion {
public:
    TRunCompletion(const TFilledTemplate& filled, const TTemplateRun& run, TDirection direction,
                   uint32_t cell);

    // Bit s for each such sum s (up to 63) with the digit in the cell; every bit
    // when the cell is the run's last empty one.
    uint64_t CompletingSums(unsigned digit) const { return m_completingSums[digit]; }

private:
    std::array<uint64_t, 10> m_completingSums{};
};

// A finished template whose white cells receive digits that never repeat in a
// run, steered towards tight clues and away from digits two lines could swap.
// Each FillDigits starts afresh, so that one object serves all the fillings
// of a layout and allocates its lists once.
class TFilledTemplate {
public:
    explicit TFilledTemplate(const TTemplate& finished) : tmpl(finished) {}

    // Visits every white cell, drawing from random; false as soon as a cell has
    // no choice left.
    bool FillDigits(TRandom& random);

    // Writes the digit (0 clears) and takes it out of the candidates of the cell
    // and of the other cells of both its runs. Clearing gives nothing back.
    void PlaceDigit(uint32_t cell, unsigned digit);

    // False when the digit standing in (r, k) closes a cycle with another row or
    // column whose digits could trade places without changing any sum.
    bool IsSwapFree(uint32_t r, uint32_t k) const;
    // For the empty cell (r, k): the digits that would make IsSwapFree false
    // there, of those that stand nowhere else in either of its runs.
    TDigitSet SwapClosingDigits(uint32_t r, uint32_t k) const;

    TDigitSet RunDigits(const TTemplateRun& run, TDirection direction) const;
    // The run's cells in order, as a range that allocates nothing.
    TRunCells RunCells(const TTemplateRun& run, TDirection direction) const {
        return {run.first, direction == TDirection::Across ? 1 : tmpl.columns, run.length};
    }

    // Fills the run's empty cells towards sum with an arrangement drawn at random
    // among those that fit, closes no swap cycle and keeps decidingCell swap-free;
    // leaves them empty when none does.
    void CompleteRun(const TTemplateRun& run, TDirection direction, uint32_t sum,
                     uint32_t decidingCell, TRandom& random);

    const TTemplate& tmpl;
    std::vector<int32_t> values; // -1 black as in the template, 0 empty white cell, 1 to 9 a digit
    std::vector<TDigitSet> candidates; // per cell, the digits not yet excluded

private:
    // Digits for a run's empty cells, in the order of the cells.
    using TArrangement = std::array<uint8_t, MaxRunLength>;
    // A digit set of CompleteRun's options: how many of its fitting arrangements
    // are options (the first ones in lexicographic order), and whether every
    // empty cell takes each of its digits.
    struct TOptionGroup {
        uint16_t digits;
        uint8_t count;
        bool everyCellTakesAll;
    };

    // Decides one empty cell: draws one of its weighed choices, places its digit
    // and completes both runs towards its sums.
    bool ChooseAndPlace(uint32_t cell, TRandom& random);
    void WeighChoices(uint32_t cell, std::vector<TSumChoice>& choices);
    bool IsSwapFreeAlong(uint32_t line, uint32_t pos, bool acrossHalf) const;
    TDigitSet SwapClosingDigitsAlong(uint32_t line, uint32_t pos, bool acrossHalf) const;

    // Working lists of FillDigits, ChooseAndPlace and CompleteRun, kept between
    // calls.
    std::vector<uint32_t> m_whiteCells;
    std::vector<TSumChoice> m_choices;
    std::vector<uint32_t> m_emptyCells;
    std::vector<TOptionGroup> m_optionGroups;
    std::vector<size_t> m_optionsTried; // in increasing order

    // By cell, the choices of the cells that came first in a filling: weighed on
    // an empty grid, they hold for every filling of the layout.
    struct TFirstChoices {
        bool weighed = false;
        std::vector<TSumChoice> choices;
    };
    std::vector<TFirstChoices> m_firstChoices;
    bool m_nothingPlaced = true; // the filling has yet to decide its first cell
};
