#include "engine/combinations.h"

#include <bit>

std::array<std::vector<TCombination>, MaxRunSum + 1> CombinationsBySum;

namespace {

bool combinationsBuilt = false;

} // namespace

void BuildCombinationTables() {
    if (combinationsBuilt) {
        return;
    }
    for (auto& list : CombinationsBySum) {
        list.clear();
    }
    // Bit i of subset stands for digit i + 1, so the lists come out in increasing
    // order of their digit sets read as numbers.
    for (uint32_t subset = 0; subset < 512; ++subset) {
        const TDigitSet digits(static_cast<uint16_t>(subset << 1));
        uint32_t sum = 0;
        for (unsigned digit = 1; digit <= 9; ++digit) {
            if (digits.Has(digit)) {
                sum += digit;
            }
        }
        CombinationsBySum[sum].push_back(TCombination{digits.Count(), sum, digits});
    }
    combinationsBuilt = true;
}

TDigitSet RunCandidates(uint32_t sum, uint32_t length, TDigitSet placed) {
    if (sum > MaxRunSum) {
        return TDigitSet();
    }
    uint16_t possible = 0;
    for (const TCombination& combination : CombinationsBySum[sum]) {
        if (combination.length == length && combination.digits.Contains(placed)) {
            possible = static_cast<uint16_t>(possible | combination.digits.Bits());
        }
    }
    return TDigitSet(possible) - placed;
}
