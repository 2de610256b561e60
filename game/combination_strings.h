#pragma once

#include <array>

// The game's own table of digit combinations as strings, by run length 1 to 9
// and sum 1 to 45, at most 12 per pair: slot (L, S, k) holds the k-th set of L
// distinct digits adding up to S, its digits ascending and NUL-terminated, the
// sets in increasing string order; unused slots start with NUL.
class CCombinationStrings {
public:
    static constexpr int Lengths = 9;
    static constexpr int Sums = 45;
    static constexpr int Slots = 12;
    static constexpr int SlotSize = 9;

    void BuildCombinationStrings();

    // The slot's text; length 1 to 9, sum 1 to 45, slot 0 to 11.
    const char* Slot(int length, int sum, int slot) const;

private:
    std::array<char, Lengths * Sums * Slots * SlotSize> m_table{};
};
