/*
 * Runs two fillers on the same templates from the same point of the random sequence and compares
 * result, digits, candidates and the sequence afterwards. The plain filler takes a shuffled list
 * of white cells; for each one still empty it draws among the sums and digits that leave the
 * fewest digits, places the digit and completes both runs. Since each draw depends on the order in
 * which choices were listed, that order is part of what is compared. A last test sets the swap
 * tests alone side by side on random digits.
 */
#include "engine/combinations.h"
#include "generator/filled_template.h"
#include "generator/tests/captured_output.h"
#include "generator/tests/layout_rules.h"
#include "generator/tests/platform_draws.h"
#include "platform/random.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

// The filling written the plain way, step by step, with no test worked out once
// and kept, every arrangement of a combination walked with next_permutation and
// every swap window and chain followed literally, drawing from the platform's
// sequence. TFilledTemplate, drawing from a TRandom of the same seed, must give
// the same digits and take the same draws.
namespace {

// Keeps only a reference to the template, which must outlive it and have its runs linked, because
// the run pointers are followed without a test.
class PlainFilling {
public:
    explicit PlainFilling(const TTemplate& finished) : t(finished) {}

    // Starts from the bare layout each time, so it can be called again. It returns false as soon
    // as a cell has no choice left, with the digits placed so far still in values.
    bool FillDigits() {
        values = t.cells;
        candidates.assign(t.cellCount, TDigitSet::AllDigits());
        std::vector<uint32_t> white;
        for (uint32_t r = 1; r < t.rows; ++r) {
            for (uint32_t k = 1; k < t.columns; ++k) {
                if (values[r * t.columns + k] == 0) {
                    white.push_back(r * t.columns + k);
                }
            }
        }
        // The list is built row by row before it is shuffled; another starting order would give
        // another filling from the same draws.
        Shuffle(white);
        while (!white.empty()) {
            const uint32_t i = white.back();
            white.pop_back();
            // Completing a run fills cells that are still on the list.
            if (values[i] != 0) {
                continue;
            }
            const uint32_t r = i / t.columns;
            const uint32_t k = i % t.columns;
            const TTemplateRun& down = *t.DownRun(i);
            const TTemplateRun& across = *t.AcrossRun(i);
            const TDigitSet usedDown = Digits(down, t.columns);
            const TDigitSet usedAcross = Digits(across, 1);
            // Higher than any count of digits, so the first pair of sums with a good digit sets
            // the real value.
            unsigned best = 999;
            std::vector<TSumChoice> choices;
            // Two different digits add up to at least 3, and all nine to 45.
            for (uint32_t sD = 3; sD <= 45; ++sD) {
                const TDigitSet possDown = RunCandidates(sD, down.length, usedDown);
                if (possDown.Empty()) {
                    continue;
                }
                for (uint32_t sA = 3; sA <= 45; ++sA) {
                    const TDigitSet both = possDown & RunCandidates(sA, across.length, usedAcross);
                    const unsigned n = both.Count();
                    // The pair is judged by its raw count before its digits are tested. With best
                    // at 2, a pair with 3 common digits is passed over even if only one of them
                    // would prove good, so the outcome depends on the order of the sums.
                    if (n == 0 || n > best) {
                        continue;
                    }
                    std::vector<unsigned> good;
                    for (unsigned d = 1; d <= 9; ++d) {
                        if (!both.Has(d)) {
                            continue;
                        }
                        // The swap test reads the digit from the grid, so it is put there for the
                        // moment. It must be gone before CanComplete, which subtracts d itself and
                        // would otherwise count it twice.
                        values[i] = static_cast<int32_t>(d);
                        const bool swapFree = IsSwapFree(r, k);
                        values[i] = 0;
                        if (swapFree && CanComplete(down, t.columns, i, d, sD) &&
                            CanComplete(across, 1, i, d, sA)) {
                            good.push_back(d);
                        }
                    }
                    if (good.empty() || good.size() > best) {
                        continue;
                    }
                    // Fewer good digits throw away the choices so far, an equal number adds to
                    // them. All choices kept therefore come from pairs with the same number of
                    // good digits.
                    if (good.size() < best) {
                        choices.clear();
                        best = static_cast<unsigned>(good.size());
                    }
                    for (const unsigned d : good) {
                        choices.push_back({sD, sA, d});
                    }
                }
            }
            if (choices.empty()) {
                return false;
            }
            const TSumChoice choice =
                choices[PlatformRandomBelow(static_cast<uint32_t>(choices.size()))];
            // The digit goes in first, so that both completions count it as filled. Down comes
            // before across because each of them draws from the sequence.
            Place(i, choice.digit);
            Complete(down, t.columns, choice.downSum, i);
            Complete(across, 1, choice.acrossSum, i);
        }
        return true;
    }

    // Tells whether the digit at (r, k) leaves no exchange between two lines that would keep the
    // digits of every run. With 1 2 in row r above 2 1 in row q, the rows can trade places and no
    // sum changes, so the result is false. The chain from column 1 shows it: 2 stands in row r at
    // column 2, below it is 1, and 1 is back at column 1. Both r and k must be at least 1; an
    // empty cell is always swap free.
    bool IsSwapFree(uint32_t r, uint32_t k) const {
        const auto v = [&](uint32_t row, uint32_t col) { return values[row * t.columns + col]; };
        const auto black = [&](uint32_t row, uint32_t col) { return v(row, col) == -1; };
        // Vertical half: the other rows of the down run.
        uint32_t top = r;
        while (top - 1 >= 1 && !black(top - 1, k)) {
            --top;
        }
        uint32_t bottom = r;
        while (bottom + 1 < t.rows && !black(bottom + 1, k)) {
            ++bottom;
        }
        for (uint32_t q = top; q <= bottom; ++q) {
            if (q == r) {
                continue;
            }
            // A column belongs to the window if no black lies in it from row q to row r, so both
            // its cells are in one down run. As the window is also unbroken around k, each row's
            // part of it lies in one across run.
            const auto inWindow = [&](uint32_t j) {
                if (black(q, j)) {
                    return false;
                }
                for (uint32_t row = std::min(q, r); row <= std::max(q, r); ++row) {
                    if (row != q && black(row, j)) {
                        return false;
                    }
                }
                return true;
            };
            uint32_t left = k;
            while (left - 1 >= 1 && inWindow(left - 1)) {
                --left;
            }
            uint32_t right = k;
            while (right + 1 < t.columns && inWindow(right + 1)) {
                ++right;
            }
            int32_t a = v(q, k);
            // An empty cell ends the chain without closing it. The walk relies on no digit being
            // repeated in a run: then it cannot circle without coming back to k.
            while (a != 0) {
                uint32_t j = left;
                while (j <= right && v(r, j) != a) {
                    ++j;
                }
                if (j > right) {
                    break;
                }
                if (j == k) {
                    return false;
                }
                a = v(q, j);
            }
        }
        // Horizontal half: the other columns of the across run.
        uint32_t first = k;
        while (first - 1 >= 1 && !black(r, first - 1)) {
            --first;
        }
        uint32_t last = k;
        while (last + 1 < t.columns && !black(r, last + 1)) {
            ++last;
        }
        // The same test with rows and columns exchanged: columns q and k trade digits, and the
        // window is made of rows.
        for (uint32_t q = first; q <= last; ++q) {
            if (q == k) {
                continue;
            }
            const auto inWindow = [&](uint32_t row) {
                if (black(row, q)) {
                    return false;
                }
                for (uint32_t col = std::min(q, k); col <= std::max(q, k); ++col) {
                    if (col != q && black(row, col)) {
                        return false;
                    }
                }
                return true;
            };
            uint32_t up = r;
            while (up - 1 >= 1 && inWindow(up - 1)) {
                --up;
            }
            uint32_t downmost = r;
            while (downmost + 1 < t.rows && inWindow(downmost + 1)) {
                ++downmost;
            }
            int32_t a = v(r, q);
            while (a != 0) {
                uint32_t row = up;
                while (row <= downmost && v(row, k) != a) {
                    ++row;
                }
                if (row > downmost) {
                    break;
                }
                if (row == r) {
                    return false;
                }
                a = v(row, q);
            }
        }
        return true;
    }

    // -1 is black, 0 an empty white cell, and 1 to 9 a placed digit.
    std::vector<int32_t> values;
    // During a filling these sets only shrink: a digit taken back out of the grid does not return
    // to them.
    std::vector<TDigitSet> candidates;

private:
    // The step is the number of columns for a down run and 1 for an across run. With 7 columns, a
    // down run from cell 16 of length 3 gives 16, 23 and 30.
    std::vector<uint32_t> Cells(const TTemplateRun& run, uint32_t step) const {
        std::vector<uint32_t> cells;
        for (uint32_t j = 0; j < run.length; ++j) {
            cells.push_back(run.first + j * step);
        }
        return cells;
    }

    TDigitSet Digits(const TTemplateRun& run, uint32_t step) const {
        TDigitSet digits;
        for (const uint32_t cell : Cells(run, step)) {
            if (values[cell] > 0) {
                digits.Add(static_cast<unsigned>(values[cell]));
            }
        }
        return digits;
    }

    // next_permutation reaches every arrangement only if it starts from the sorted one.
    static std::vector<unsigned> Ascending(TDigitSet digits) {
        std::vector<unsigned> list;
        for (unsigned d = 1; d <= 9; ++d) {
            if (digits.Has(d)) {
                list.push_back(d);
            }
        }
        return list;
    }

    // The digit at position p is meant for the cell at position p, so both lists must have the
    // same length; callers compare the lengths first.
    bool Fits(const std::vector<unsigned>& arrangement, const std::vector<uint32_t>& empty) const {
        for (size_t p = 0; p < empty.size(); ++p) {
            if (!candidates[empty[p]].Has(arrangement[p])) {
                return false;
            }
        }
        return true;
    }

    // Takes one draw for each element after the first: a list of 4 uses 3 draws, a list of 1 none.
    // The number of draws matters as much as the order.
    static void Shuffle(std::vector<uint32_t>& list) {
        for (size_t p = 1; p < list.size(); ++p) {
            const auto x = static_cast<size_t>(platform::rand());
            std::swap(list[p], list[x % (p + 1)]);
        }
    }

    // Also called with 0 to empty a cell again. The candidates struck for the earlier digit stay
    // struck, in the cell and in both its runs.
    void Place(uint32_t i, unsigned d) {
        values[i] = static_cast<int32_t>(d);
        candidates[i].Remove(d);
        for (const uint32_t cell : Cells(*t.DownRun(i), t.columns)) {
            candidates[cell].Remove(d);
        }
        for (const uint32_t cell : Cells(*t.AcrossRun(i), 1)) {
            candidates[cell].Remove(d);
        }
    }

    // Asks whether the run can still reach the sum s once d stands in cell i. For s = 10 and d =
    // 3, with a 1 placed and two cells empty, the rest is 6: {1, 5} fails because 1 was struck
    // from the candidates, and {2, 4} passes if both cells allow it.
    bool CanComplete(const TTemplateRun& run, uint32_t step, uint32_t i, unsigned d,
                     uint32_t s) const {
        int rest = static_cast<int>(s) - static_cast<int>(d);
        std::vector<uint32_t> empty;
        for (const uint32_t cell : Cells(run, step)) {
            if (values[cell] > 0) {
                rest -= values[cell];
            } else if (cell != i) {
                empty.push_back(cell);
            }
        }
        // The rest is not looked at when i is the last empty cell: the sum has then counted only
        // through RunCandidates, which offered d.
        if (empty.empty()) {
            return true;
        }
        if (rest < 0) {
            return false;
        }
        for (const TCombination& entry : CombinationsBySum[static_cast<size_t>(rest)]) {
            // Since d is only on trial, it has not been struck from the other cells' candidates
            // and must be excluded here.
            if (entry.length != empty.size() || entry.digits.Has(d)) {
                continue;
            }
            std::vector<unsigned> arrangement = Ascending(entry.digits);
            do {
                if (Fits(arrangement, empty)) {
                    return true;
                }
            } while (std::next_permutation(arrangement.begin(), arrangement.end()));
        }
        return false;
    }

    // Fills the empty cells of a run to the sum s with a drawn arrangement that passes the swap
    // tests. If none does, the run's cells are left empty and nothing is reported; they are still
    // on the caller's list and get their turn later.
    void Complete(const TTemplateRun& run, uint32_t step, uint32_t s, uint32_t deciding) {
        int rest = static_cast<int>(s);
        std::vector<uint32_t> empty;
        for (const uint32_t cell : Cells(run, step)) {
            if (values[cell] > 0) {
                rest -= values[cell];
            } else {
                empty.push_back(cell);
            }
        }
        // A full run takes no draw at all.
        if (empty.empty()) {
            return;
        }
        // Shuffled before it is known whether any arrangement fits, so these draws are taken even
        // if the options turn out to be none.
        Shuffle(empty);
        std::vector<std::vector<unsigned>> options;
        if (rest >= 0) {
            for (const TCombination& entry : CombinationsBySum[static_cast<size_t>(rest)]) {
                if (entry.length != empty.size()) {
                    continue;
                }
                std::vector<unsigned> arrangement = Ascending(entry.digits);
                // Counted anew for each combination. Four cells have only 24 arrangements, so the
                // limit of 100 can cut the list short only from five cells on, which have 120.
                size_t fitting = 0;
                do {
                    if (Fits(arrangement, empty)) {
                        options.push_back(arrangement);
                        ++fitting;
                    }
                } while (fitting < 100 &&
                         std::next_permutation(arrangement.begin(), arrangement.end()));
            }
        }
        while (!options.empty()) {
            const uint32_t p = PlatformRandomBelow(static_cast<uint32_t>(options.size()));
            bool passed = true;
            for (size_t position = 0; position < empty.size(); ++position) {
                Place(empty[position], options[p][position]);
                // Tested after each digit, while the cells that follow are still empty, so a bad
                // arrangement is given up early.
                if (!IsSwapFree(empty[position] / t.columns, empty[position] % t.columns)) {
                    passed = false;
                    break;
                }
            }
            // The new digits can close a chain through the deciding cell, whose own test was made
            // before they were there.
            if (passed && IsSwapFree(deciding / t.columns, deciding % t.columns)) {
                return;
            }
            // Cells the attempt did not reach are cleared as well. The options left were matched
            // with the candidates before the first attempt and are not matched again, so digits
            // struck meanwhile do not rule them out.
            for (const uint32_t cell : empty) {
                Place(cell, 0);
            }
            // Erasing keeps the order of the rest, on which the meaning of the next draw depends.
            options.erase(options.begin() + p);
        }
    }

    const TTemplate& t;
};

class PlainFillingComparison : public testing::Test {
protected:
    // Runs once before the first test of the suite; the completions look their combinations up in
    // these tables.
    static void SetUpTestSuite() { BuildCombinationTables(); }
};

// Fills the template from the seed both ways; the digits, the result and the
// next value of the random sequence must agree.
void ExpectSameFilling(const TTemplate& t, uint32_t seed) {
    TRandom random(seed);
    TFilledTemplate filled(t);
    const bool filledResult = filled.FillDigits(random);
    // One more value is drawn on each side, so that a filling with the right digits but a
    // different number of draws shows up.
    const int nextAfterFilled = random.Next();

    // The plain filler draws from the platform's shared sequence, so nothing else may draw from it
    // between this call and the last draw below.
    platform::srand(seed);
    PlainFilling plain(t);
    const bool plainResult = plain.FillDigits();
    const int nextAfterPlain = platform::rand();

    ASSERT_EQ(filledResult, plainResult) << "seed " << seed;
    ASSERT_EQ(filled.values, plain.values) << "seed " << seed;
    ASSERT_EQ(filled.candidates, plain.candidates) << "seed " << seed;
    ASSERT_EQ(nextAfterFilled, nextAfterPlain) << "seed " << seed << ": draws differ";
}

TEST_F(PlainFillingComparison, SmallTemplatesFillAsThePlainSteps) {
    const std::vector<std::vector<std::string>> pictures{
        {"***", "*..", "*.."},
        {"****", "*...", "*...", "*..."},
        {"*****", "*..**", "*....", "*....", "**..."},
        {"******", "*..*..", "*.....", "**..**", "*.....", "*..*.."},
    };
    for (const auto& picture : pictures) {
        TTemplate t = TemplateFromPicture(picture);
        // A template from a picture has no run links yet, and both fillers need them.
        t.LinkTemplateRuns();
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            ExpectSameFilling(t, seed);
        }
    }
}

TEST_F(PlainFillingComparison, GeneratedTemplatesFillAsThePlainSteps) {
    struct TGrid {
        uint32_t size;
        uint32_t target;
    };
    for (const TGrid grid :
         {TGrid{6, 6}, TGrid{6, 99}, TGrid{7, 8}, TGrid{9, 15}, TGrid{12, 42}, TGrid{14, 99}}) {
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            TRandom random(seed * 7919);
            TTemplate t;
            CapturedOutput output;
            ASSERT_TRUE(t.Generate(grid.size, grid.size, grid.target, random));
            for (uint32_t filling = 0; filling < 3; ++filling) {
                // The filling seeds are apart for each layout seed: 3 gives 300, 301 and 302.
                ExpectSameFilling(t, seed * 100 + filling);
            }
        }
    }
}

// GeneratePuzzle fills a layout again and again with one TFilledTemplate, which
// keeps what it learnt of the empty grid: each filling must still be the plain
// steps' from the same point of the random sequence.
TEST_F(PlainFillingComparison, OneObjectFillsOneLayoutManyTimesAsThePlainSteps) {
    TTemplate small = TemplateFromPicture({"*****", "*..**", "*....", "*....", "**..."});
    small.LinkTemplateRuns();
    TRandom layoutRandom(7);
    TTemplate generated;
    {
        CapturedOutput output;
        ASSERT_TRUE(generated.Generate(9, 9, 15, layoutRandom));
    }
    for (const TTemplate* t : {&small, &generated}) {
        TFilledTemplate filled(*t);
        TRandom random(4242);
        for (int filling = 0; filling < 60; ++filling) {
            // Must come before the filling, which moves random on. The plain object is new each
            // time while filled is kept, so anything wrongly carried over from an earlier filling
            // would show.
            platform::srand(random.State());
            const bool filledResult = filled.FillDigits(random);
            const uint32_t after = random.State();
            PlainFilling plain(*t);
            ASSERT_EQ(filledResult, plain.FillDigits()) << "filling " << filling;
            ASSERT_EQ(filled.values, plain.values) << "filling " << filling;
            ASSERT_EQ(filled.candidates, plain.candidates) << "filling " << filling;
            ASSERT_EQ(after, platform::RandomState()) << "filling " << filling << ": draws differ";
        }
    }
}

TEST_F(PlainFillingComparison, SwapTestsAgreeOnRandomDigits) {
    TTemplate t = TemplateFromPicture(
        {"*******", "*...*..", "*......", "*..*...", "*......", "*..*...", "*......"});
    t.LinkTemplateRuns();
    platform::srand(5);
    for (int trial = 0; trial < 2000; ++trial) {
        TFilledTemplate filled(t);
        PlainFilling plain(t);
        filled.values = t.cells;
        filled.candidates.assign(t.cellCount, TDigitSet::AllDigits());
        // Random digits, none repeated in a run, about three cells in four.
        for (uint32_t cell = 0; cell < t.cellCount; ++cell) {
            const unsigned d = PlatformRandomBelow(12) + 1;
            // A draw is taken for black cells too. Values from 10 to 12 leave the cell empty and
            // are sorted out before the candidates are asked.
            if (t.cells[cell] == 0 && d <= 9 && filled.candidates[cell].Has(d)) {
                filled.PlaceDigit(cell, d);
            }
        }
        plain.values = filled.values;
        for (uint32_t r = 1; r < t.rows; ++r) {
            for (uint32_t k = 1; k < t.columns; ++k) {
                if (t.Cell(r, k) == 0) {
                    ASSERT_EQ(filled.IsSwapFree(r, k), plain.IsSwapFree(r, k))
                        << "trial " << trial << " cell " << r << ", " << k;
                }
            }
        }
        // In an empty cell, each digit in neither run, tried there one by one.
        for (uint32_t cell = 0; cell < t.cellCount; ++cell) {
            if (filled.values[cell] != 0) {
                continue;
            }
            const uint32_t r = cell / t.columns;
            const uint32_t k = cell % t.columns;
            // All closing digits of the cell are found in one call here, to be matched with nine
            // separate trials of the plain test.
            const TDigitSet closing = filled.SwapClosingDigits(r, k);
            const TDigitSet inRuns = filled.RunDigits(*t.DownRun(cell), TDirection::Down) |
                                     filled.RunDigits(*t.AcrossRun(cell), TDirection::Across);
            for (unsigned d = 1; d <= 9; ++d) {
                // A digit already in one of the runs would be repeated there, which the chain walk
                // does not allow for, so no agreement is asked.
                if (inRuns.Has(d)) {
                    continue;
                }
                // Written straight into values, since the plain swap test reads nothing else; the
                // cell is emptied again after the loop for the cells that follow.
                plain.values[cell] = static_cast<int32_t>(d);
                ASSERT_EQ(closing.Has(d), !plain.IsSwapFree(r, k))
                    << "trial " << trial << " cell " << r << ", " << k << " digit " << d;
            }
            plain.values[cell] = 0;
        }
    }
}

} // namespace
