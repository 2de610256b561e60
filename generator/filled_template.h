#pragma once

#include "engine/digit_set.h"
#include "generator/template.h"

#include <cstdint>
#include <vector>

// A pair of run sums aimed at for one cell, and the digit to place there.
struct TSumChoice {
    uint32_t downSum = 0;
    uint32_t acrossSum = 0;
    uint32_t digit = 0;
};

// A finished template whose white cells receive digits that never repeat in a
// run, steered towards tight clues and away from digits two lines could swap.
// Used for one FillDigits and then discarded.
class TFilledTemplate {
public:
    explicit TFilledTemplate(const TTemplate& finished) : tmpl(finished) {}

    // Visits every white cell; false as soon as a cell has no choice left.
    bool FillDigits();

    // Writes the digit (0 clears) and takes it out of the candidates of the cell
    // and of the other cells of both its runs. Clearing gives nothing back.
    bool PlaceDigit(uint32_t cell, unsigned digit);

    // False when the digit standing in (r, k) closes a cycle with another row or
    // column whose digits could trade places without changing any sum.
    bool IsSwapFree(uint32_t r, uint32_t k) const;

    TDigitSet RunDigits(const TTemplateRun& run, TDirection direction) const;
    std::vector<uint32_t> RunCells(const TTemplateRun& run, TDirection direction) const;

    // Whether the run's empty cells other than cell could still reach sum once
    // cell holds digit, using neither digit nor any excluded candidate.
    bool CanCompleteRun(const TTemplateRun& run, TDirection direction, uint32_t cell,
                        unsigned digit, uint32_t sum) const;

    // Fills the run's empty cells towards sum with an arrangement drawn at random
    // among those that fit, closes no swap cycle and keeps decidingCell swap-free;
    // leaves them empty when none does.
    void CompleteRun(const TTemplateRun& run, TDirection direction, uint32_t sum,
                     uint32_t decidingCell);

    const TTemplate& tmpl;
    std::vector<int32_t> values;       // -1 black, 0 empty white cell, 1 to 9 a digit
    std::vector<TDigitSet> candidates; // per cell, the digits not yet excluded

private:
    bool ChooseAndPlace(uint32_t cell);
    bool IsSwapFreeAlong(uint32_t line, uint32_t pos, bool acrossHalf) const;
};
