// Painting the board: its geometry, fonts, cells, sums, digits and marks.

#include "game/board_colors.h"
#include "game/hint.h"
#include "game/puzzle_game.h"
#include "game/run_span.h"
#include "platform/drawing.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

constexpr platform::Color White = Rgb(255, 255, 255);
constexpr platform::Color Black = Rgb(0, 0, 0);

// The pencil marks stand in a block of three lines of three.
constexpr int MarkBlockSide = 3;

// Font heights at the reference size, by size class.
struct TFontTable {
    int digit;
    int clue;
    int firstMark;
};

// 6 x 6, 7 x 7, 9 x 9, then 12 x 12 and 14 x 14, whose cells are about 18 and
// 16 pixels at the reference size: a digit font most of the cell high, a clue
// font a little under half of it, marks in three lines.
constexpr TFontTable FontTables[] = {
    {30, 15, 17}, {28, 13, 15}, {23, 10, 13}, {16, 8, 9}, {14, 7, 8},
};

uint32_t Scaled(int height, double scale) {
    return static_cast<uint32_t>(height * scale);
}

platform::Color FromRgb(const std::array<int32_t, 3>& rgb) {
    return Rgb(static_cast<uint32_t>(rgb[0]), static_cast<uint32_t>(rgb[1]),
               static_cast<uint32_t>(rgb[2]));
}

} // namespace

void CPuzzleGame::ResetBoardLayout() {
    m_layout.m_refWidth = ReferenceWidth;
    m_layout.m_refHeight = ReferenceHeight;
    m_layout.m_cellSize = 0;
}

void CPuzzleGame::PaintBoard(platform::DrawingContext& dc, int left, int top, int right, int bottom,
                             bool themeColors) {
    const int W = right;
    const int H = bottom;
    dc.FillRect({left, top, left + right, top + bottom}, White);
    if (m_width <= 0 || m_height <= 0) {
        return;
    }

    // Cell size: keep at least a pixel of margin on each side.
    int S = std::min(H / m_height, W / m_width);
    if ((W - m_width * S) / 2 == 0) {
        --S;
    }
    if ((H - m_height * S) / 2 == 0) {
        --S;
    }
    m_layout.m_cellSize = S;
    m_layout.m_scale = std::min(H / static_cast<double>(m_layout.m_refHeight),
                                W / static_cast<double>(m_layout.m_refWidth));

    // Fonts by size class, then the largest mark font whose three lines and
    // three columns fit into a cell; height 1 ends the search whatever fits.
    int lineHeight = 0;
    int slotWidth = 0;
    if (m_sizeIndex >= 0 && m_sizeIndex < static_cast<int>(std::size(FontTables))) {
        const TFontTable& table = FontTables[m_sizeIndex];
        m_layout.m_digitFontHeight = Scaled(table.digit, m_layout.m_scale);
        m_layout.m_clueFontHeight = Scaled(table.clue, m_layout.m_scale);
        for (int k = table.firstMark;; --k) {
            m_layout.m_markFontHeight = std::max<uint32_t>(1, Scaled(k, m_layout.m_scale));
            dc.SelectFont(static_cast<int>(m_layout.m_markFontHeight));
            const platform::TextMetrics metrics = dc.GetTextMetrics();
            lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
            slotWidth = 2 * (metrics.tmAveCharWidth + 1);
            const bool fits =
                S - MarkBlockSide * lineHeight >= 0 && S - MarkBlockSide * slotWidth >= 0;
            if (fits || m_layout.m_markFontHeight == 1) {
                break;
            }
        }
    }

    m_layout.m_originY = (H - m_height * S) / 2;
    m_layout.m_originX = (W - m_width * S) / 2;
    m_layout.m_digitNudge = (S - static_cast<int>(m_layout.m_digitFontHeight)) / 5;

    const platform::Color lineColor = themeColors ? m_lineColor : Black;
    const platform::Color whiteCell = themeColors ? FromRgb(m_cellRgb) : White;
    const platform::Color blackCell = themeColors ? FromRgb(m_blackRgb) : White;
    const platform::Color textColor = themeColors ? m_textColor : Black;
    const bool remaining = m_settings.m_showRemaining && !m_handEntry;
    dc.SelectPen(2, lineColor);

    // The keyboard's cursor and the runs through it, while the board takes input.
    const bool showCursor = m_cursorShown && !m_solved && !m_solutionShown && !m_busy;
    const int cursorX = std::clamp(m_cursorX, 0, m_width - 1);
    const int cursorY = std::clamp(m_cursorY, 0, m_height - 1);
    std::optional<CRunSpan> acrossRun;
    std::optional<CRunSpan> downRun;
    if (showCursor) {
        acrossRun = RunThrough(*this, cursorX, cursorY, true);
        downRun = RunThrough(*this, cursorX, cursorY, false);
    }
    // The cells and clues of the hint in view take the same tint, and its
    // cells a frame as well.
    CCellTable<uint8_t> hinted{};
    const auto mark = [&](const std::vector<CGridCell>& cells, uint8_t value) {
        for (const CGridCell& cell : cells) {
            if (cell.x >= 0 && cell.x < m_width && cell.y >= 0 && cell.y < m_height) {
                hinted[cell.x][cell.y] = value;
            }
        }
    };
    if (const CHint* hint = HintInView()) {
        mark(hint->clues, 1);
        mark(hint->cells, 2);
    }
    const auto cellFill = [&](platform::Color fill, int x, int y) {
        const bool tinted = (acrossRun && acrossRun->Covers(x, y)) ||
                            (downRun && downRun->Covers(x, y)) ||
                            (showCursor && x == cursorX && y == cursorY) || hinted[x][y] != 0;
        return tinted ? board_colors::RunTint(fill, textColor) : fill;
    };

    // A clue: the sum still missing, red below zero in theme colours, or the
    // clue itself. Clues typed in by hand may be negative and show as typed.
    auto drawSum = [&](int clue, int remainder, const platform::Rect& rect) {
        const int shown = remaining ? remainder : clue;
        dc.SetTextColor(themeColors && remaining && remainder < 0 ? m_alertColor : textColor);
        dc.DrawText(std::to_string(shown), rect, platform::TextLeft | platform::TextTop);
    };

    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const int x0 = m_layout.m_originX + x * S;
            const int y0 = m_layout.m_originY + y * S;
            const int x1 = x0 + S;
            const int y1 = y0 + S;
            const platform::Rect interior{x0 + 1, y0 + 1, x1 - 1, y1 - 1};
            const int cell = m_cells[x][y];

            if (cell == CellBlack) {
                dc.FillRect(interior, cellFill(blackCell, x, y));
                const bool across = x + 1 < m_width && m_cells[x + 1][y] != CellBlack;
                const bool down = y + 1 < m_height && m_cells[x][y + 1] != CellBlack;
                if (!themeColors || across || down) {
                    dc.Line(x0, y0, x1 - 1, y1 - 1);
                }
                // Written in by hand, a clue shows the sums typed and only those,
                // whether or not the cells of its run are laid out yet.
                const bool acrossShown = m_handEntry ? m_acrossSum[x][y] != 0 : across;
                const bool downShown = m_handEntry ? m_downSum[x][y] != 0 : down;
                if (acrossShown) {
                    dc.SelectFont(static_cast<int>(m_layout.m_clueFontHeight));
                    drawSum(m_acrossSum[x][y], RemainingAcrossSum(m_acrossSum[x][y], x, y),
                            {x0 + S / 2, y0 + S / 20, x1 + S / 2, y1 + S / 20});
                }
                if (downShown) {
                    dc.SelectFont(static_cast<int>(m_layout.m_clueFontHeight));
                    drawSum(m_downSum[x][y], RemainingDownSum(m_downSum[x][y], x, y),
                            {x0 + S / 6, y0 + S / 2, x1 + S / 6, y1 + S / 2});
                }
            } else if (cell != 0) {
                dc.FillRect(interior, cellFill(whiteCell, x, y));
                platform::Color color = textColor;
                if (themeColors && m_locked[x][y] != 0 && !m_solutionShown) {
                    color = m_lockedColor;
                }
                if (m_flashOn && x == m_flashX && y == m_flashY) {
                    color = m_alertColor;
                }
                dc.SelectFont(static_cast<int>(m_layout.m_digitFontHeight));
                dc.SetTextColor(color);
                dc.DrawText(std::to_string(cell),
                            {x0 + 1, y0 + 1 + m_layout.m_digitNudge, x1 - 1, y1 - 1},
                            platform::TextCenter | platform::TextTop);
            } else {
                dc.FillRect(interior, cellFill(whiteCell, x, y));
                if (lineHeight == 0) {
                    continue; // no mark font was chosen for this size class
                }
                dc.SelectFont(static_cast<int>(m_layout.m_markFontHeight));
                dc.SetTextColor(textColor);
                const int blockLeft = x0 + (S - MarkBlockSide * slotWidth) / 2;
                const int blockTop = y0 + (S - MarkBlockSide * lineHeight) / 2;
                for (int digit = 1; digit <= 9; ++digit) {
                    if (m_marks[x][y][digit] == 0) {
                        continue;
                    }
                    const int slotLeft = blockLeft + (digit - 1) % MarkBlockSide * slotWidth;
                    const int slotTop = blockTop + (digit - 1) / MarkBlockSide * lineHeight;
                    dc.DrawText(std::to_string(digit),
                                {slotLeft, slotTop, slotLeft + slotWidth, slotTop + lineHeight},
                                platform::TextCenter | platform::TextTop);
                }
            }
        }
    }

    for (int i = 0; i <= m_width; ++i) {
        const int x = m_layout.m_originX + i * S;
        dc.Line(x, m_layout.m_originY - 1, x, m_layout.m_originY + m_height * S);
    }
    for (int j = 0; j <= m_height; ++j) {
        const int y = m_layout.m_originY + j * S;
        dc.Line(m_layout.m_originX, y, m_layout.m_originX + m_width * S, y);
    }

    // Cues in shapes over the grid, so that they show whatever the colours:
    // a digit the mistake check found wrong is struck out corner to corner,
    // the digit of the conflict flash is struck through, and the cursor is a
    // thick frame; each in the one of black or white that stands out on the cell.
    const auto contrastOn = [&](int x, int y) {
        const platform::Color fill = m_cells[x][y] == CellBlack ? blackCell : whiteCell;
        return board_colors::Contrasting(cellFill(fill, x, y));
    };
    const auto isDigit = [&](int x, int y) { return m_cells[x][y] >= 1 && m_cells[x][y] <= 9; };
    const int weight = std::max(2, S / 12);
    if (!m_solutionShown) {
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                if (m_mistakes[x][y] == 0 || !isDigit(x, y)) {
                    continue;
                }
                const int inset = S / 5;
                const int x0 = m_layout.m_originX + x * S + inset;
                const int y0 = m_layout.m_originY + y * S + inset;
                const int x1 = m_layout.m_originX + (x + 1) * S - inset;
                const int y1 = m_layout.m_originY + (y + 1) * S - inset;
                dc.SelectPen(weight + 2, contrastOn(x, y));
                dc.Line(x0, y1, x1, y0);
                dc.SelectPen(weight, m_alertColor);
                dc.Line(x0, y1, x1, y0);
            }
        }
    }
    if (m_flashOn && m_flashX >= 0 && m_flashX < m_width && m_flashY >= 0 && m_flashY < m_height &&
        isDigit(m_flashX, m_flashY)) {
        const int strikeLeft = m_layout.m_originX + m_flashX * S + S / 6;
        const int strikeRight = m_layout.m_originX + (m_flashX + 1) * S - S / 6;
        const int strikeTop = m_layout.m_originY + m_flashY * S + 1 + m_layout.m_digitNudge +
                              static_cast<int>(m_layout.m_digitFontHeight) / 2 - weight / 2;
        const int outline = std::max(1, weight / 3);
        dc.FillRect({strikeLeft - outline, strikeTop - outline, strikeRight + outline,
                     strikeTop + weight + outline},
                    contrastOn(m_flashX, m_flashY));
        dc.FillRect({strikeLeft, strikeTop, strikeRight, strikeTop + weight}, m_alertColor);
    }
    const auto frameCell = [&](int x, int y, int frame, platform::Color color) {
        const int x0 = m_layout.m_originX + x * S + 1;
        const int y0 = m_layout.m_originY + y * S + 1;
        const int x1 = m_layout.m_originX + (x + 1) * S - 1;
        const int y1 = m_layout.m_originY + (y + 1) * S - 1;
        dc.FillRect({x0, y0, x1, y0 + frame}, color);
        dc.FillRect({x0, y1 - frame, x1, y1}, color);
        dc.FillRect({x0, y0, x0 + frame, y1}, color);
        dc.FillRect({x1 - frame, y0, x1, y1}, color);
    };
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (hinted[x][y] == 2) {
                frameCell(x, y, std::max(1, S / 20), m_alertColor);
            }
        }
    }
    if (showCursor) {
        frameCell(cursorX, cursorY, std::max(2, S / 10), contrastOn(cursorX, cursorY));
    }
}
