/*
 * Works out which digits a run can still take, given its length, its sum and the digits already
 * placed in it. RunCandidates answers for one sum by scanning the masks in CombinationMasks, while
 * RunCandidatesBySum and RunSumsByDigit read tables made on first use. The by-digit table is
 * derived from the by-sum table, and both are indexed through RunTableRow, so a row number means
 * the same in each. CombinationsBySum stands apart from these queries and stays empty until
 * BuildCombinationTables has run.
 */
#include "engine/combinations.h"

#include <bit>
#include <mutex>

std::array<std::vector<TCombination>, MaxRunSum + 1> CombinationsBySum;

void BuildCombinationTables() {
    static std::once_flag built;
    std::call_once(built, [] {
        // Bit i of subset stands for digit i + 1, so the lists come out in
        // increasing order of their digit sets read as numbers.
        for (uint32_t subset = 0; subset < 512; ++subset) {
            const TDigitSet digits(static_cast<uint16_t>(subset << 1));
            uint32_t sum = 0;
            for (unsigned digit = 1; digit <= 9; ++digit) {
                if (digits.Has(digit)) {
                    sum += digit;
                }
            }
            // Subset 5 (binary 101) holds the digits 1 and 3, so it is filed under sum 4 with
            // length 2. The empty set goes under sum 0 and all nine digits under 45, the last
            // list.
            CombinationsBySum[sum].push_back(TCombination{digits.Count(), sum, digits});
        }
    });
}

TDigitSet RunCandidates(uint32_t sum, uint32_t length, TDigitSet placed) {
    const uint16_t placedBits = placed.Bits();
    uint16_t possible = 0;
    for (const uint16_t mask : CombinationMasks.Of(length, sum)) {
        // A combination counts if it holds every placed digit. For length 2 and sum 4 with 1
        // placed, {1, 3} is the one match and the result is {3}; with 2 placed nothing matches and
        // the result is empty.
        if ((mask & placedBits) == placedBits) {
            possible = static_cast<uint16_t>(possible | mask);
        }
    }
    return TDigitSet(possible) - placed;
}

namespace {

TCandidatesBySum ComputeRunCandidatesBySum(uint32_t length, uint16_t placedBits) {
    std::array<uint16_t, MaxRunSum + 1> possible{};
    // One pass over the masks of this length serves all 46 sums, each mask joining the entry of
    // its own sum.
    for (const uint16_t mask : CombinationMasks.OfLength(length)) {
        if ((mask & placedBits) == placedBits) {
            const uint32_t sum = CombinationMasks.SumOf(mask);
            possible[sum] = static_cast<uint16_t>(possible[sum] | mask);
        }
    }
    TCandidatesBySum bySum{};
    for (uint32_t sum = 0; sum <= MaxRunSum; ++sum) {
        bySum[sum] = TDigitSet(static_cast<uint16_t>(possible[sum] & ~placedBits));
    }
    return bySum;
}

} // namespace

namespace {

// Every length up to 9 and every placed set; the row past them, all empty,
// answers longer runs. The generator asks these twice per cell it decides.
constexpr size_t PlacedSets = 512;

size_t RunTableRow(uint32_t length, TDigitSet placed) {
    // Bit 0 stands for no digit, so shifting it out numbers the placed sets 0 to 511. Length 2
    // with 1 and 3 placed gives 2 * 512 + 5 = 1029; a length above 9 gives the extra row, 5120.
    return length > MaxRunLength ? (MaxRunLength + 1) * PlacedSets
                                 : length * PlacedSets + (placed.Bits() >> 1);
}

const std::vector<TCandidatesBySum>& CandidatesBySumTable() {
    static const std::vector<TCandidatesBySum> table = [] {
        std::vector<TCandidatesBySum> rows((MaxRunLength + 1) * PlacedSets + 1);
        for (uint32_t length = 0; length <= MaxRunLength; ++length) {
            for (size_t subset = 0; subset < PlacedSets; ++subset) {
                rows[length * PlacedSets + subset] =
                    ComputeRunCandidatesBySum(length, static_cast<uint16_t>(subset << 1));
            }
        }
        return rows;
    }();
    return table;
}

} // namespace

const TCandidatesBySum& RunCandidatesBySum(uint32_t length, TDigitSet placed) {
    return CandidatesBySumTable()[RunTableRow(length, placed)];
}

const TSumsByDigit& RunSumsByDigit(uint32_t length, TDigitSet placed) {
    static const std::vector<TSumsByDigit> table = [] {
        const std::vector<TCandidatesBySum>& bySum = CandidatesBySumTable();
        std::vector<TSumsByDigit> rows(bySum.size());
        for (size_t row = 0; row < bySum.size(); ++row) {
            for (uint32_t sum = 0; sum <= MaxRunSum; ++sum) {
                // Each round takes the lowest set bit as the digit and then clears it. The shifted
                // one must be 64 bits wide, since sums go up to 45.
                for (uint16_t open = bySum[row][sum].Bits(); open != 0;
                     open = static_cast<uint16_t>(open & (open - 1))) {
                    rows[row][static_cast<size_t>(std::countr_zero(open))] |= uint64_t{1} << sum;
                }
            }
        }
        return rows;
    }();
    return table[RunTableRow(length, placed)];
}
