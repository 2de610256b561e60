#pragma once

#include "engine/digit_set.h"

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

class TBoard;

// One set of distinct digits, laid out like TRun so that a run can be compared
// with an entry field by field.
struct TCombination {
    uint32_t length = 0;
    uint32_t sum = 0;
    TDigitSet digits;
};

inline constexpr uint32_t MaxRunSum = 45;
inline constexpr uint32_t MaxRunLength = 9;

// All 512 subsets of the digits 1 to 9 in 46 lists by sum; within a list in
// increasing order of the digit set read as a number. Filled by
// BuildCombinationTables and never changed afterwards.
extern std::array<std::vector<TCombination>, MaxRunSum + 1> CombinationsBySum;

// Fills CombinationsBySum on its first call; later calls do nothing. Safe to
// call from several threads at once.
void BuildCombinationTables();

// The digits that may still go into a run of this sum and length that already
// holds the placed digits. Empty for a sum above 45.
TDigitSet RunCandidates(uint32_t sum, uint32_t length, TDigitSet placed);

// RunCandidates for every sum from 0 to 45 at once, read from a table built on
// the first call (thread-safe) and never changed afterwards.
using TCandidatesBySum = std::array<TDigitSet, MaxRunSum + 1>;
const TCandidatesBySum& RunCandidatesBySum(uint32_t length, TDigitSet placed);

// The same table the other way round: per digit, the sums (bit s for sum s) at
// which RunCandidates offers it.
using TSumsByDigit = std::array<uint64_t, 10>;
const TSumsByDigit& RunSumsByDigit(uint32_t length, TDigitSet placed);

// The same 512 digit sets as bit masks (bit d for digit d), grouped by length
// and then by sum, each group in increasing order of its masks. Built at compile
// time, so that lookups need no set-up and no lock.
class TCombinationMasks {
public:
    consteval TCombinationMasks() {
        std::array<uint16_t, (MaxRunLength + 1) * (MaxRunSum + 1) + 1> counts{};
        for (uint32_t subset = 0; subset < 512; ++subset) {
            ++counts[Slot(subset) + 1];
        }
        for (size_t slot = 1; slot < counts.size(); ++slot) {
            counts[slot] = static_cast<uint16_t>(counts[slot] + counts[slot - 1]);
        }
        m_first = counts;
        for (uint32_t subset = 0; subset < 512; ++subset) {
            m_masks[counts[Slot(subset)]++] = static_cast<uint16_t>(subset << 1);
            m_sums[subset] = static_cast<uint8_t>(Slot(subset) % (MaxRunSum + 1));
        }
    }

    // The masks of the digit sets with this many digits and this sum; empty for
    // a length above 9 or a sum above 45.
    constexpr std::span<const uint16_t> Of(uint32_t length, uint32_t sum) const {
        if (length > MaxRunLength || sum > MaxRunSum) {
            return {};
        }
        const size_t slot = length * (MaxRunSum + 1) + sum;
        return std::span<const uint16_t>(m_masks).subspan(m_first[slot],
                                                          m_first[slot + 1] - m_first[slot]);
    }

    // The masks with this many digits, sum after sum; empty above 9.
    constexpr std::span<const uint16_t> OfLength(uint32_t length) const {
        if (length > MaxRunLength) {
            return {};
        }
        const size_t first = length * (MaxRunSum + 1);
        return std::span<const uint16_t>(m_masks).subspan(
            m_first[first], m_first[first + MaxRunSum + 1] - m_first[first]);
    }

    // The sum of the digits of a mask.
    constexpr uint32_t SumOf(uint16_t mask) const { return m_sums[(mask >> 1) & 511u]; }

private:
    static constexpr size_t Slot(uint32_t subset) {
        uint32_t sum = 0;
        for (uint32_t digit = 1; digit <= 9; ++digit) {
            if ((subset >> (digit - 1)) & 1u) {
                sum += digit;
            }
        }
        return static_cast<size_t>(std::popcount(subset)) * (MaxRunSum + 1) + sum;
    }

    std::array<uint16_t, 512> m_masks{};
    std::array<uint8_t, 512> m_sums{}; // by subset, bit i for digit i + 1
    std::array<uint16_t, (MaxRunLength + 1) * (MaxRunSum + 1) + 1> m_first{};
};

inline constexpr TCombinationMasks CombinationMasks;
