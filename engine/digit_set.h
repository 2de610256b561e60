#pragma once

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>

// A set of the digits 1 to 9, one bit per digit (bit d for digit d). Bit 0 is
// never set by any operation; the operations keep the set within bits 0 to 9.
class TDigitSet {
public:
    constexpr TDigitSet() = default;
    constexpr explicit TDigitSet(uint16_t bits) : m_bits(static_cast<uint16_t>(bits & Mask)) {}

    static constexpr TDigitSet AllDigits() { return TDigitSet(0x3FE); }

    constexpr bool Has(unsigned digit) const {
        assert(digit < 10);
        return (m_bits >> digit) & 1u;
    }
    constexpr void Add(unsigned digit) {
        assert(digit < 10);
        m_bits = static_cast<uint16_t>(m_bits | (1u << digit));
    }
    constexpr void Remove(unsigned digit) {
        assert(digit < 10);
        m_bits = static_cast<uint16_t>(m_bits & ~(1u << digit));
    }

    constexpr bool Empty() const { return m_bits == 0; }
    constexpr unsigned Count() const { return BitCounts[m_bits]; }
    constexpr uint16_t Bits() const { return m_bits; }
    constexpr bool Contains(TDigitSet other) const { return (other.m_bits & ~m_bits) == 0; }

    constexpr TDigitSet operator&(TDigitSet other) const {
        return TDigitSet(m_bits & other.m_bits);
    }
    constexpr TDigitSet operator|(TDigitSet other) const {
        return TDigitSet(m_bits | other.m_bits);
    }
    // The digits of this set that are not in the other.
    constexpr TDigitSet operator-(TDigitSet other) const {
        return TDigitSet(m_bits & ~other.m_bits);
    }
    constexpr bool operator==(const TDigitSet&) const = default;

private:
    static constexpr uint16_t Mask = 0x3FF;
    // Without a population-count instruction in the target, std::popcount is a
    // library call; the search counts digits at every step.
    static constexpr std::array<uint8_t, Mask + 1> BitCounts = [] {
        std::array<uint8_t, Mask + 1> counts{};
        for (unsigned bits = 1; bits <= Mask; ++bits) {
            counts[bits] = static_cast<uint8_t>(counts[bits >> 1] + (bits & 1u));
        }
        return counts;
    }();
    uint16_t m_bits = 0;
};
