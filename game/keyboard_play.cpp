// Keyboard play: the cursor cell, the keys that act on it, and the status
// line that describes its runs.
#include "game/puzzle_game.h"
#include "game/run_span.h"
#include "platform/desktop.h"

#include <algorithm>
#include <bit>
#include <initializer_list>
#include <string_view>

namespace {

// Brings a coordinate into 0 to size - 1. The max keeps the upper bound from falling below the
// lower one, which std::clamp does not allow; a size of 0 therefore gives 0, although the board
// then has no cell there.
int Clamped(int value, int size) {
    return std::clamp(value, 0, std::max(0, size - 1));
}

// Fills "%i" and "%u" with the next value, signed, and "%%" with "%"; a
// translated text can never read a value it was not given.
std::string FillValues(std::string_view format, std::initializer_list<int> values) {
    std::string text;
    const int* next = values.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            const char kind = format[i + 1];
            if (kind == '%') {
                text += '%';
                ++i;
                continue;
            }
            if (kind == 'i' || kind == 'u') {
                // A placeholder with no value left is dropped from the text: "%i of %u" with only
                // 4 gives "4 of ".
                if (next != values.end()) {
                    text += std::to_string(*next++);
                }
                ++i;
                continue;
            }
        }
        // A "%" before any other letter, or at the very end, is copied like ordinary text.
        text += format[i];
    }
    return text;
}

// The sets of count distinct digits, none of them in used, that make sum.
int DigitSetsMaking(int sum, int count, unsigned used) {
    int ways = 0;
    for (unsigned set = 0; set < 512; ++set) {
        if ((set & used) != 0 || std::popcount(set) != count) {
            continue;
        }
        int total = 0;
        for (int digit = 1; digit <= 9; ++digit) {
            total += (set >> (digit - 1)) & 1u ? digit : 0;
        }
        ways += total == sum;
    }
    return ways;
}

constexpr std::string_view Separator = " \xC2\xB7 "; // a middle dot between spaces

} // namespace

// Stores the position as given; the key handlers below clamp it to the board first.
void CPuzzleGame::PlaceCursor(int x, int y) {
    m_play.cursorX = x;
    m_play.cursorY = y;
    m_play.cursorShown = true;
}

void CPuzzleGame::HideCursor() {
    // The first cell a generated puzzle can have white.
    m_play.cursorX = 1;
    m_play.cursorY = 1;
    // The position still counts while hidden: the next arrow key shows the cursor there, and a
    // digit key acts on that cell.
    m_play.cursorShown = false;
}

void CPuzzleGame::MoveCursor(int dx, int dy) {
    if (!AcceptsTaps()) {
        return;
    }
    // The first key shows the cursor where it is.
    if (!m_play.cursorShown) {
        m_play.cursorShown = true;
        dx = 0;
        dy = 0;
    }
    // The inner clamp brings a position left outside the board back onto it before the step. With
    // width 5, cursorX 9 and dx -1 the result is 3; clamping only at the end would give 4, and the
    // step would be lost.
    m_play.cursorX = Clamped(Clamped(m_play.cursorX, Width()) + dx, Width());
    m_play.cursorY = Clamped(Clamped(m_play.cursorY, Height()) + dy, Height());
    RefreshStatus();
}

void CPuzzleGame::MoveCursorInRow(bool toEnd) {
    if (!AcceptsTaps()) {
        return;
    }
    m_play.cursorX = toEnd ? Clamped(Width() - 1, Width()) : 0;
    m_play.cursorY = Clamped(m_play.cursorY, Height());
    m_play.cursorShown = true;
    RefreshStatus();
}

CPuzzleGame::TapResult CPuzzleGame::OnDigitKey(int digit, bool mark) {
    if (!AcceptsTaps() || m_handEntry || digit < 1 || digit > 9) {
        return TapResult::Ignored;
    }
    // TapCell is handed no digit, so the pen has to be set before it is called. A digit pressed on
    // a clue cell changes the pen as well.
    SetPen(digit);
    const int x = Clamped(m_play.cursorX, Width());
    const int y = Clamped(m_play.cursorY, Height());
    PlaceCursor(x, y);
    // A clue cell takes no digit; Enter shows its combinations.
    if (Cells()[x][y] == CellBlack) {
        RefreshStatus();
        return TapResult::Changed;
    }
    return TapCell(x, y, mark || m_play.markMode);
}

CPuzzleGame::TapResult CPuzzleGame::OnEraseKey() {
    if (!AcceptsTaps()) {
        return TapResult::Ignored;
    }
    SetPen(PenErase);
    const int x = Clamped(m_play.cursorX, Width());
    const int y = Clamped(m_play.cursorY, Height());
    PlaceCursor(x, y);
    // During play a clue cell is left alone, but the cursor may have moved or appeared, hence
    // Changed. In hand entry the clue cell goes on to TapCell.
    if (Cells()[x][y] == CellBlack && !m_handEntry) {
        return TapResult::Changed;
    }
    return TapCell(x, y, false);
}

CPuzzleGame::TapResult CPuzzleGame::OnClueKey() {
    if (!AcceptsTaps() || !m_handEntry) {
        return TapResult::Ignored;
    }
    SetPen(PenBlack);
    const int x = Clamped(m_play.cursorX, Width());
    const int y = Clamped(m_play.cursorY, Height());
    PlaceCursor(x, y);
    // A cell that is already a clue cell keeps its sums. For any other, the board is copied before
    // the change, because RecordMove compares that copy with the board afterwards and keeps it for
    // Undo.
    if (Cells()[x][y] != CellBlack) {
        // A new clue cell has no sums yet: Enter asks for them.
        const CBoardState before = BoardState();
        OnCrossSumEntered(x, y, 0, 0);
        RecordMove(before);
    }
    return TapResult::Changed;
}

CPuzzleGame::TapResult CPuzzleGame::OnEnterKey() {
    if (!AcceptsTaps()) {
        return TapResult::Ignored;
    }
    const int x = Clamped(m_play.cursorX, Width());
    const int y = Clamped(m_play.cursorY, Height());
    PlaceCursor(x, y);
    if (m_handEntry) {
        // As a tap with "X": the cell becomes a clue cell once its sums are given.
        const CBoardState before = BoardState();
        // When no sums come back the board stays as it was, and RecordMove then finds no
        // difference and adds no Undo step.
        if (const std::optional<platform::CrossSums> sums =
                desktop.AskCrossSums(CrossSumsAt(x, y))) {
            OnCrossSumEntered(x, y, sums->across, sums->down);
        }
        RecordMove(before);
        return TapResult::Changed;
    }
    if (Cells()[x][y] == CellBlack) {
        RefreshStatus();
        return ShowCombinations(x, y) ? TapResult::Shown : TapResult::Changed;
    }
    // The cell Show Desired Cell waits for.
    return m_play.pickPending ? TapCell(x, y, false) : TapResult::Changed;
}

void CPuzzleGame::ToggleMarkMode() {
    if (!AcceptsTaps() || m_handEntry) {
        return;
    }
    // OnDigitKey combines this flag with its mark argument by "or", so while the flag is on the
    // argument makes no difference.
    m_play.markMode = !m_play.markMode;
    RefreshStatus();
}

std::string CPuzzleGame::StatusText() const {
    std::string text = TimeText();
    const std::string cursor = CursorStatusText();
    // The separator goes in only between two texts that are both present, since either can be
    // empty.
    if (!text.empty() && !cursor.empty()) {
        text += Separator;
    }
    return text + cursor;
}

std::string CPuzzleGame::CursorStatusText() const {
    std::string text;
    const auto append = [&](const std::string& part) {
        if (!text.empty()) {
            text += Separator;
        }
        text += part;
    };
    // The size test also protects the cell access below: on an empty board Clamped would still
    // return index 0.
    if (!AcceptsTaps() || m_handEntry || Width() <= 0 || Height() <= 0) {
        return text;
    }
    if (m_play.markMode) {
        append(desktop.LoadString(StringMarkMode));
    }
    if (!m_play.cursorShown) {
        return text;
    }
    const int x = Clamped(m_play.cursorX, Width());
    const int y = Clamped(m_play.cursorY, Height());
    for (const bool across : {true, false}) {
        const std::optional<CRunSpan> run = RunThrough(*this, x, y, across);
        if (!run || !run->HasClue()) {
            continue;
        }
        const int clue =
            across ? AcrossSums()[run->clueX][run->clueY] : DownSums()[run->clueX][run->clueY];
        // What the run still needs is the clue less the digits placed. For a clue of 16 over three
        // cells with a 9 placed, 7 remains for 2 cells without the 9, which gives 3 ways: 1+6, 2+5
        // and 3+4. A full run with the right sum counts as one way, the empty set; digits that
        // exceed the clue make remaining negative and give 0 ways.
        int remaining = clue;
        int empty = 0;
        unsigned used = 0;
        for (int p = 0; p < run->length; ++p) {
            const int digit = across ? Cells()[run->firstX + p][run->firstY]
                                     : Cells()[run->firstX][run->firstY + p];
            if (digit >= 1 && digit <= 9) {
                remaining -= digit;
                used |= 1u << (digit - 1);
            } else {
                ++empty;
            }
        }
        const int ways = DigitSetsMaking(remaining, empty, used);
        // Only exactly one way takes the singular text; 0 ways uses the plural one.
        const int format = across ? (ways == 1 ? StringAcrossRunOneWay : StringAcrossRunWays)
                                  : (ways == 1 ? StringDownRunOneWay : StringDownRunWays);
        append(FillValues(desktop.LoadString(format), {remaining, empty, ways}));
    }
    return text;
}

void CPuzzleGame::RefreshStatus() {
    desktop.SetStatusText(StatusText());
}

// The digit under a visible cursor comes first, then the digit of the pen; 0 means there is none.
// A hidden cursor's cell is not looked at.
int CPuzzleGame::SameDigitInView() const {
    if (!AcceptsTaps() || m_handEntry || Width() <= 0 || Height() <= 0) {
        return 0;
    }
    if (m_play.cursorShown) {
        const int x = std::clamp(m_play.cursorX, 0, Width() - 1);
        const int y = std::clamp(m_play.cursorY, 0, Height() - 1);
        const int digit = Cells()[x][y];
        if (digit >= 1 && digit <= 9) {
            return digit;
        }
    }
    return m_play.pen >= 1 && m_play.pen <= 9 ? m_play.pen : 0;
}
