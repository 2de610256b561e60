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

// Every white cell's runs, and the digits of each run.
struct TRunIndex {
    std::vector<uint32_t> acrossRun;
    std::vector<uint32_t> downRun;
    std::vector<uint32_t> runDigits;
};

// Indexes a finished filling's runs; null for any other filling. Kept between
// calls: a generator thread checks thousands of fillings.
const TRunIndex* IndexRuns(uint32_t rows, uint32_t columns, const std::vector<int32_t>& filling) {
    const size_t cellCount = static_cast<size_t>(rows) * columns;
    if (filling.size() < cellCount) {
        return nullptr;
    }
    thread_local TRunIndex index;
    std::vector<uint32_t>& acrossRun = index.acrossRun;
    std::vector<uint32_t>& downRun = index.downRun;
    std::vector<uint32_t>& runDigits = index.runDigits;
    acrossRun.assign(cellCount, NoRun);
    downRun.assign(cellCount, NoRun);
    runDigits.clear();
    const auto white = [&](size_t cell) { return filling[cell] > 0; };
    for (size_t cell = 0; cell < cellCount; ++cell) {
        if (filling[cell] == 0 || filling[cell] > 9) {
            return nullptr; // not a finished filling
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
    return &index;
}

bool HasRectangle(uint32_t rows, uint32_t columns, const std::vector<int32_t>& filling,
                  const TRunIndex& index) {
    const size_t cellCount = static_cast<size_t>(rows) * columns;
    const std::vector<uint32_t>& acrossRun = index.acrossRun;
    const std::vector<uint32_t>& downRun = index.downRun;
    const std::vector<uint32_t>& runDigits = index.runDigits;
    const auto white = [&](size_t cell) { return filling[cell] > 0; };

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

// The shifts x for two cells of one run, up moving to its digit + x and down to
// its digit - x, that keep both within 1 to 9, off the run's other digits and
// apart from each other. The run's sum stays the same; zero is never one.
uint32_t PairShifts(const TRunIndex& index, uint32_t run, int32_t up, int32_t down) {
    const uint32_t free = DigitBits & ~(index.runDigits[run] & ~(1u << up) & ~(1u << down));
    return ShiftsInto(static_cast<uint32_t>(up), free, true) &
           ShiftsInto(static_cast<uint32_t>(down), free, false) &
           ~(Shift(0) | MeetingShift(up, down));
}

// Cells c1, c3 and c5 move up by x, c2, c4 and c6 down: c1 and c2 share an across
// run, c2 and c3 a down run, and so on around to c6 and c1, each run holding two
// of the cells. Every such cycle is looked for from its first cell in reading
// order (moving up for x or for -x): c2 lies right of it, c3 to c6 below it.
bool HasHexagon(uint32_t rows, uint32_t columns, const std::vector<int32_t>& filling,
                const TRunIndex& index) {
    const size_t cellCount = static_cast<size_t>(rows) * columns;
    const auto white = [&](size_t cell) { return filling[cell] > 0; };
    const auto& acrossRun = index.acrossRun;
    const auto& downRun = index.downRun;
    for (size_t c1 = 0; c1 < cellCount; ++c1) {
        if (!white(c1)) {
            continue;
        }
        // The analyzer loses that a board holding cells has columns.
        // NOLINTNEXTLINE(clang-analyzer-core.DivideZero)
        const size_t row1End = c1 - c1 % columns + columns;
        const size_t column1 = c1 % columns;
        for (size_t c2 = c1 + 1; c2 < row1End && white(c2); ++c2) {
            const uint32_t shifts12 = PairShifts(index, acrossRun[c1], filling[c1], filling[c2]);
            if (shifts12 == 0) {
                continue;
            }
            for (size_t c3 = c2 + columns; c3 < cellCount && white(c3); c3 += columns) {
                const uint32_t shifts123 =
                    shifts12 & PairShifts(index, downRun[c2], filling[c3], filling[c2]);
                if (shifts123 == 0) {
                    continue;
                }
                const size_t row3 = c3 - c3 % columns;
                const auto tryC4 = [&](size_t c4) {
                    if (c4 % columns == column1) {
                        return false;
                    }
                    const uint32_t shifts1234 =
                        shifts123 & PairShifts(index, acrossRun[c3], filling[c3], filling[c4]);
                    if (shifts1234 == 0) {
                        return false;
                    }
                    const auto tryC5 = [&](size_t c5) {
                        const size_t c6 = c5 - c5 % columns + column1;
                        if (!white(c6) || acrossRun[c6] != acrossRun[c5] ||
                            downRun[c6] != downRun[c1]) {
                            return false;
                        }
                        return (shifts1234 &
                                PairShifts(index, downRun[c4], filling[c5], filling[c4]) &
                                PairShifts(index, acrossRun[c5], filling[c5], filling[c6]) &
                                PairShifts(index, downRun[c1], filling[c1], filling[c6])) != 0;
                    };
                    for (size_t c5 = c4 - columns; c5 >= row1End && white(c5); c5 -= columns) {
                        if (tryC5(c5)) {
                            return true;
                        }
                    }
                    for (size_t c5 = c4 + columns; c5 < cellCount && white(c5); c5 += columns) {
                        if (tryC5(c5)) {
                            return true;
                        }
                    }
                    return false;
                };
                for (size_t c4 = c3; c4 > row3 && white(c4 - 1); --c4) {
                    if (tryC4(c4 - 1)) {
                        return true;
                    }
                }
                for (size_t c4 = c3 + 1; c4 < row3 + columns && white(c4); ++c4) {
                    if (tryC4(c4)) {
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

} // namespace

bool HasShiftedRectangle(uint32_t rows, uint32_t columns, const std::vector<int32_t>& filling) {
    const TRunIndex* index = IndexRuns(rows, columns, filling);
    return index != nullptr && HasRectangle(rows, columns, filling, *index);
}

bool HasShiftedHexagon(uint32_t rows, uint32_t columns, const std::vector<int32_t>& filling) {
    const TRunIndex* index = IndexRuns(rows, columns, filling);
    return index != nullptr && HasHexagon(rows, columns, filling, *index);
}

bool HasShortShiftCycle(uint32_t rows, uint32_t columns, const std::vector<int32_t>& filling) {
    const TRunIndex* index = IndexRuns(rows, columns, filling);
    return index != nullptr && (HasRectangle(rows, columns, filling, *index) ||
                                HasHexagon(rows, columns, filling, *index));
}
