/*
 * Fills one flat character table with the sets of different digits from 1 to 9, grouped by length
 * and sum, and reads a group back as rows of numbers. BuildCombinationStrings has to run first,
 * since Combinations just copies what it stored. An empty slot ends a group.
 */
#include "game/combination_strings.h"

#include <cstddef>

using std::size_t;

namespace {
// Length and sum count from 1 and slot from 0, hence the two subtractions.
int SlotStart(int length, int sum, int slot) {
    return (((length - 1) * CCombinationStrings::Sums + (sum - 1)) * CCombinationStrings::Slots +
            slot) *
           CCombinationStrings::SlotSize;
}
} // namespace

void CCombinationStrings::BuildCombinationStrings() {
    m_table.fill('\0');
    std::array<int, Lengths * Sums> used{};
    // Subsets in increasing numeric order of their bit masks are not in string
    // order; walking each length's subsets lexicographically is.
    for (int length = 1; length <= Lengths; ++length) {
        std::array<int, 9> digits{};
        for (int i = 0; i < length; ++i) {
            digits[static_cast<size_t>(i)] = i + 1;
        }
        while (true) {
            int sum = 0;
            for (int i = 0; i < length; ++i) {
                sum += digits[static_cast<size_t>(i)];
            }
            // A reference, so the increment below moves this group on to its next slot; sets
            // beyond the last slot are dropped.
            int& slot = used[static_cast<size_t>((length - 1) * Sums + (sum - 1))];
            if (slot < Slots) {
                const int start = SlotStart(length, sum, slot);
                for (int i = 0; i < length; ++i) {
                    m_table[static_cast<size_t>(start + i)] =
                        static_cast<char>('0' + digits[static_cast<size_t>(i)]);
                }
                ++slot;
            }
            // Next subset: raise the rightmost digit that can still grow.
            int i = length - 1;
            // Position i can reach 9 - (length - 1 - i) at most. With length 3, 1 8 9 has its last
            // two digits at their limits, so the 1 is raised and the rest restart just above it: 2
            // 3 4.
            while (i >= 0 && digits[static_cast<size_t>(i)] == 9 - (length - 1 - i)) {
                --i;
            }
            if (i < 0) {
                break;
            }
            ++digits[static_cast<size_t>(i)];
            for (int k = i + 1; k < length; ++k) {
                digits[static_cast<size_t>(k)] = digits[static_cast<size_t>(k - 1)] + 1;
            }
        }
    }
}

// Checks no ranges; Combinations does so before calling.
const char* CCombinationStrings::Slot(int length, int sum, int slot) const {
    return &m_table[static_cast<size_t>(SlotStart(length, sum, slot))];
}

// Returns the number of rows filled, 0 for a length or sum out of range; later rows keep their old
// contents.
int CCombinationStrings::Combinations(int length, int sum, CDigitRows& rows) const {
    if (length < 1 || length > Lengths || sum < 1 || sum > Sums) {
        return 0;
    }
    int count = 0;
    while (count < Slots && Slot(length, sum, count)[0] != '\0') {
        const char* text = Slot(length, sum, count);
        for (int i = 0; i < length; ++i) {
            rows[static_cast<size_t>(count)][static_cast<size_t>(i)] = text[i] - '0';
        }
        ++count;
    }
    return count;
}
