#pragma once

#include <array>
#include <cstdint>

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

    using CDigitRows = std::array<std::array<int32_t, 9>, Slots>;

    void BuildCombinationStrings();

    // The slot's text; length 1 to 9, sum 1 to 45, slot 0 to 11. A slot of
    // length 9 has no NUL of its own: the next slot's first character ends it.
    const char* Slot(int length, int sum, int slot) const;

    // The combinations of a run: fills the first length places of rows 0, 1, ...
    // with the digits of each filled slot and returns how many there are. A
    // length outside 1 to 9 or a sum outside 1 to 45 gives 0.
    int Combinations(int length, int sum, CDigitRows& rows) const;

private:
    std::array<char, Lengths * Sums * Slots * SlotSize> m_table{};
};
