#include "generator/shifted_rectangle.h"

#include <array>
#include <cstddef>

namespace {

constexpr uint32_t DigitBits = 0x3FE; // bits 1 to 9
constexpr uint32_t NoRun = ~uint32_t{0};

// Shifts of one corner as a set: bit x + 8 for the shift x, -8 to 8.
constexpr uint32_t Shift(int x) {
    return uint32_t{1} << (x + 8);
}

// Bit 10 - t for each bit t of the digits 1 to 9.
constexpr std::array<uint16_t, 1024> MirroredDigits = [] {
    std::array<uint16_t, 1024> mirrored{};
    for (uint32_t digits = 0; digits < mirrored.size(); ++digits) {
        for (uint32_t t = 1; t <= 9; ++t) {
            if ((digits >> t) & 1u) {
                mirrored[digits] = static_cast<uint16_t>(mirrored[digits] | (1u << (10 - t)));
            }
        }
    }
    return mirrored;
}();

// The shifts x that take digit to a digit t of free: t = digit + x for a corner
// that moves up with x (bit t - digit + 8), t = digit - x for one that moves
// down (bit (10 - t) + digit - 2).
uint32_t ShiftsInto(uint32_t digit, uint32_t free, bool up) {
    return up ? (free << 8) >> digit : (uint32_t{MirroredDigits[free & DigitBits]} << digit) >> 2;
}

// The shift at which two corners of a side, one moving up from low and one
// down from high, would meet on one digit: 2x = high - low.
uint32_t MeetingShift(int32_t low, int32_t high) {
    const int32_t gap = high - low;
    return gap % 2 == 0 && gap != 0 ? Shift(gap / 2) : 0;
}

} // namespace

bool HasShiftedRectangle(uint32_t rows, uint32_t columns, const std::vector<int32_t>& filling) {
    const size_t cellCount = static_cast<size_t>(rows) * columns;
    if (filling.size() < cellCount) {
        return false;
    }
    // Every white cell's runs, and the digits of each run.
    // Kept between calls: a generator thread checks thousands of fillings.
    thread_local std::vector<uint32_t> acrossRun;
    thread_local std::vector<uint32_t> downRun;
    thread_local std::vector<uint32_t> runDigits;
    acrossRun.assign(cellCount, NoRun);
    downRun.assign(cellCount, NoRun);
    runDigits.clear();
    const auto white = [&](size_t cell) { return filling[cell] > 0; };
    for (size_t cell = 0; cell < cellCount; ++cell) {
        if (filling[cell] == 0 || filling[cell] > 9) {
            return false; // not a finished filling
        }
    }
    for (size_t cell = 0, k = 0; cell < cellCount; ++cell, k = k + 1 == columns ? 0 : k + 1) {
        if (!white(cell)) {
            continue;
        }
        const uint32_t bit = uint32_t{1} << filling[cell];
        if (k > 0 && white(cell - 1)) {
            acrossRun[cell] = acrossRun[cell - 1];
        } else {
            acrossRun[cell] = static_cast<uint32_t>(runDigits.size());
            runDigits.push_back(0);
        }
        runDigits[acrossRun[cell]] |= bit;
        if (cell >= columns && white(cell - columns)) {
            downRun[cell] = downRun[cell - columns];
        } else {
            downRun[cell] = static_cast<uint32_t>(runDigits.size());
            runDigits.push_back(0);
        }
        runDigits[downRun[cell]] |= bit;
    }

    // Corners a (r1, k1) and d (r2, k2) move up, b (r1, k2) and c (r2, k1) down.
    for (size_t a = 0; a < cellCount; ++a) {
        if (!white(a)) {
            continue;
        }
        const int32_t va = filling[a];
        for (size_t b = a + 1; b % columns != 0 && white(b); ++b) {
            const int32_t vb = filling[b];
            const uint32_t acrossAB = runDigits[acrossRun[a]] & ~(1u << va) & ~(1u << vb);
            for (size_t c = a + columns, d = b + columns; d < cellCount && white(c) && white(d);
                 c += columns, d += columns) {
                if (acrossRun[c] != acrossRun[d]) {
                    continue;
                }
                const int32_t vc = filling[c];
                const int32_t vd = filling[d];
                const uint32_t acrossCD = runDigits[acrossRun[c]] & ~(1u << vc) & ~(1u << vd);
                const uint32_t downAC = runDigits[downRun[a]] & ~(1u << va) & ~(1u << vc);
                const uint32_t downBD = runDigits[downRun[b]] & ~(1u << vb) & ~(1u << vd);
                uint32_t shifts =
                    ShiftsInto(static_cast<uint32_t>(va), DigitBits & ~(acrossAB | downAC), true) &
                    ShiftsInto(static_cast<uint32_t>(vb), DigitBits & ~(acrossAB | downBD), false) &
                    ShiftsInto(static_cast<uint32_t>(vc), DigitBits & ~(acrossCD | downAC), false) &
                    ShiftsInto(static_cast<uint32_t>(vd), DigitBits & ~(acrossCD | downBD), true);
                shifts &= ~(Shift(0) | MeetingShift(va, vb) | MeetingShift(va, vc) |
                            MeetingShift(vd, vb) | MeetingShift(vd, vc));
                if (shifts != 0) {
                    return true;
                }
            }
        }
    }
    return false;
}
