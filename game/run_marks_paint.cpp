// The live run marks in shapes, so that they show in every look, newspaper
// colours included, and to players who do not tell red from green.
#include "game/board_colors.h"
#include "game/puzzle_game.h"
#include "game/run_conflicts.h"
#include "platform/drawing.h"

#include <algorithm>

namespace {

// A point of a cell in hundredths of its side.
struct TSpot {
    int x;
    int y;
};

} // namespace

int CPuzzleGame::SameDigitInView() const {
    if (!AcceptsTaps() || m_handEntry || m_width <= 0 || m_height <= 0) {
        return 0;
    }
    if (m_cursorShown) {
        const int x = std::clamp(m_cursorX, 0, m_width - 1);
        const int y = std::clamp(m_cursorY, 0, m_height - 1);
        const int digit = m_cells[x][y];
        if (digit >= 1 && digit <= 9) {
            return digit;
        }
    }
    return m_pen >= 1 && m_pen <= 9 ? m_pen : 0;
}

void CPuzzleGame::PaintRunMarks(platform::DrawingContext& dc, const TRunConflicts& conflicts,
                                uint32_t blackCell,
                                const std::function<uint32_t(int, int)>& contrastOn,
                                bool remaining) const {
    const int S = m_layout.m_cellSize;
    const int weight = std::max(2, S / 14);
    const auto at = [&](int x, int y, TSpot spot) {
        return TSpot{m_layout.m_originX + x * S + spot.x * S / 100,
                     m_layout.m_originY + y * S + spot.y * S / 100};
    };
    // A line with an outline of the contrasting colour, so that it stands out
    // on any fill.
    const auto outlined = [&](int x, int y, TSpot from, TSpot to, uint32_t color) {
        const TSpot a = at(x, y, from);
        const TSpot b = at(x, y, to);
        dc.SelectPen(weight + 2, contrastOn(x, y));
        dc.Line(a.x, a.y, b.x, b.y);
        dc.SelectPen(weight, color);
        dc.Line(a.x, a.y, b.x, b.y);
    };
    // The tick of a done run: where the sum stood, drawn large, when the
    // remaining sum would show 0; small beside the dimmed clue otherwise.
    const auto tick = [&](int x, int y, bool across) {
        const uint32_t color = board_colors::Contrasting(blackCell);
        TSpot left, bottom, right;
        if (across) {
            left = remaining ? TSpot{52, 24} : TSpot{78, 50};
            bottom = remaining ? TSpot{62, 40} : TSpot{84, 58};
            right = remaining ? TSpot{86, 8} : TSpot{96, 40};
        } else {
            left = remaining ? TSpot{16, 70} : TSpot{60, 88};
            bottom = remaining ? TSpot{26, 86} : TSpot{66, 96};
            right = remaining ? TSpot{48, 54} : TSpot{78, 80};
        }
        const TSpot a = at(x, y, left);
        const TSpot b = at(x, y, bottom);
        const TSpot c = at(x, y, right);
        dc.SelectPen(weight, color);
        dc.Line(a.x, a.y, b.x, b.y);
        dc.Line(b.x, b.y, c.x, c.y);
    };
    const int clueHalf = static_cast<int>(m_layout.m_clueFontHeight) * 50 / std::max(1, S);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (m_cells[x][y] == CellBlack) {
                if (conflicts.across[x][y] == TRunState::Wrong) {
                    outlined(x, y, {46, 5 + clueHalf}, {96, 5 + clueHalf}, m_alertColor);
                } else if (conflicts.across[x][y] == TRunState::Done) {
                    tick(x, y, true);
                }
                if (conflicts.down[x][y] == TRunState::Wrong) {
                    outlined(x, y, {10, 50 + clueHalf}, {64, 50 + clueHalf}, m_alertColor);
                } else if (conflicts.down[x][y] == TRunState::Done) {
                    tick(x, y, false);
                }
            } else if (conflicts.repeated[x][y] != 0) {
                // A bar under the digit.
                outlined(x, y, {22, 86}, {78, 86}, m_alertColor);
            }
        }
    }
}
