// Painting the board: its geometry, fonts, cells, sums, digits and marks.

#include "game/board_colors.h"
#include "game/hint.h"
#include "game/newspaper_look.h"
#include "game/puzzle_game.h"
#include "game/run_conflicts.h"
#include "game/run_span.h"
#include "platform/desktop.h"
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

// The metrics of the selected font, with what a drawing context leaves unknown
// estimated from the height.
platform::TextMetrics MetricsOf(platform::DrawingContext& dc) {
    platform::TextMetrics metrics = dc.GetTextMetrics();
    if (metrics.tmAscent <= 0) {
        metrics.tmAscent = metrics.tmHeight * 4 / 5;
    }
    if (metrics.digitHeight <= 0) {
        metrics.digitHeight = metrics.tmHeight * 3 / 5;
    }
    if (metrics.digitWidth <= 0) {
        metrics.digitWidth = metrics.tmAveCharWidth;
    }
    return metrics;
}

// The gap between two lines or columns of marks whose digits are ink high.
int MarkGap(int ink) {
    return std::max(1, ink / 5);
}

} // namespace

int CueBand(int cellSize) {
    return std::max(2, cellSize / 12) + 1;
}

int MarkArea(int cellSize) {
    return std::max(0, cellSize - 2 - 2 * CueBand(cellSize));
}

int CPuzzleGame::FitMarkFont(platform::DrawingContext& dc, int area) {
    // Three lines and three columns of digits with a small gap between them;
    // the search starts from a character cell two thirds of the area high.
    for (int height = std::max(1, area * 2 / 3);; --height) {
        dc.SelectFont(height);
        const platform::TextMetrics metrics = MetricsOf(dc);
        const int gap = MarkGap(metrics.digitHeight);
        const int tall = MarkBlockSide * metrics.digitHeight + (MarkBlockSide - 1) * gap;
        const int wide = MarkBlockSide * metrics.digitWidth + (MarkBlockSide - 1) * gap;
        if ((tall <= area && wide <= area) || height == 1) {
            m_layout.m_markInk = metrics.digitHeight;
            return height;
        }
    }
}

int CPuzzleGame::LegibleCellSize(platform::DrawingContext& dc) {
    if (m_legibleCellSize == 0) {
        int size = MinLegibleInk * MarkBlockSide;
        while (size < 200) {
            FitMarkFont(dc, MarkArea(size));
            if (m_layout.m_markInk >= MinLegibleInk) {
                break;
            }
            ++size;
        }
        m_legibleCellSize = size;
    }
    return m_legibleCellSize;
}

void CPuzzleGame::ResetBoardLayout() {
    m_layout.m_refWidth = ReferenceWidth;
    m_layout.m_refHeight = ReferenceHeight;
    m_layout.m_cellSize = 0;
}

void CPuzzleGame::PaintBoard(platform::DrawingContext& dc, int left, int top, int right, int bottom,
                             bool themeColors) {
    const int W = right;
    const int H = bottom;
    dc.FillRect({left, top, left + right, top + bottom}, themeColors ? m_paperColor : White);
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

    // Fonts by size class; the newspaper look takes the printed page's. The
    // sums grow to a legible height where the cell has room for it.
    if (m_sizeIndex >= 0 && m_sizeIndex < static_cast<int>(std::size(FontTables))) {
        const TFontTable& table = FontTables[m_sizeIndex];
        m_layout.m_digitFontHeight = Scaled(table.digit, m_layout.m_scale);
        m_layout.m_clueFontHeight = Scaled(table.clue, m_layout.m_scale);
        for (int height = static_cast<int>(m_layout.m_clueFontHeight); height <= S * 2 / 5;
             ++height) {
            dc.SelectFont(height);
            m_layout.m_clueFontHeight = static_cast<uint32_t>(height);
            if (MetricsOf(dc).digitHeight >= MinLegibleInk) {
                break;
            }
        }
    }
    if (!themeColors) {
        m_layout.m_digitFontHeight = static_cast<uint32_t>(newspaper_look::DigitHeight(S));
        m_layout.m_clueFontHeight = static_cast<uint32_t>(newspaper_look::ClueHeight(S));
    }
    // The marks keep clear of a band along the cell's edges, where the cursor
    // and the runs' frames are drawn; the largest font whose three lines and
    // columns fit what is left.
    const int band = CueBand(S);
    const int markArea = MarkArea(S);
    m_layout.m_markFontHeight = static_cast<uint32_t>(FitMarkFont(dc, markArea));
    dc.SelectFont(static_cast<int>(m_layout.m_markFontHeight));
    const platform::TextMetrics markMetrics = MetricsOf(dc);

    m_layout.m_originY = top + (H - m_height * S) / 2;
    m_layout.m_originX = left + (W - m_width * S) / 2;
    m_layout.m_digitNudge = themeColors ? (S - static_cast<int>(m_layout.m_digitFontHeight)) / 5
                                        : (S - static_cast<int>(m_layout.m_digitFontHeight)) / 2;

    const platform::Color lineColor = themeColors ? m_lineColor : Black;
    const platform::Color whiteCell = themeColors ? FromRgb(m_cellRgb) : White;
    const platform::Color blackCell = themeColors ? FromRgb(m_blackRgb) : White;
    const platform::Color textColor = themeColors ? m_textColor : Black;
    const bool remaining = m_settings.m_showRemaining && !m_handEntry;

    if (m_paused) {
        // The board is covered while the clock is held, so that a pause
        // shows nothing of the puzzle.
        const platform::Rect board{m_layout.m_originX, m_layout.m_originY,
                                   m_layout.m_originX + m_width * S,
                                   m_layout.m_originY + m_height * S};
        dc.FillRect(board, blackCell);
        // A line of text that fits the board's width: a character takes
        // about half its height.
        const std::string text = desktop.LoadString(StringPaused);
        const int height = std::max(
            1, std::min(static_cast<int>(m_layout.m_digitFontHeight),
                        (board.right - board.left) * 2 / static_cast<int>(text.size() + 4)));
        dc.SelectFont(height);
        dc.SetTextColor(board_colors::Contrasting(blackCell));
        const int middle = (board.top + board.bottom) / 2;
        dc.DrawText(text, {board.left, middle - height / 2, board.right, board.bottom},
                    platform::TextCenter | platform::TextTop);
        return;
    }
    const int thinLine = newspaper_look::ThinLine(S);
    dc.SelectPen(themeColors ? 2 : thinLine, lineColor);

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
    CGrid<uint8_t> hinted(m_cells.Width(), m_cells.Height());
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
    const auto blankBlack = [&](int x, int y) {
        // Written in by hand, a clue with sums typed is not blank, laid out or not.
        if (m_handEntry && (m_acrossSum[x][y] != 0 || m_downSum[x][y] != 0)) {
            return false;
        }
        return m_cells[x][y] == CellBlack && !(x + 1 < m_width && m_cells[x + 1][y] != CellBlack) &&
               !(y + 1 < m_height && m_cells[x][y + 1] != CellBlack);
    };
    // The live marks of the runs, and the digit whose cells are highlighted.
    // The solution shown has every run done, and shows the ticks.
    const bool runMarks = ConflictMarks() && !m_handEntry;
    const TRunConflicts conflicts =
        runMarks ? FindRunConflicts(*this) : TRunConflicts(m_cells.Width(), m_cells.Height());
    const int sameDigit = SameDigitInView();
    // A puzzle just solved lights up every white cell for a moment, twice.
    const bool solvedFlash = m_solvedHighlight > 0 && m_solvedHighlight % 2 == 0;
    const auto cellFill = [&](platform::Color fill, int x, int y) {
        const bool white = m_cells[x][y] != CellBlack;
        const bool tinted =
            (acrossRun && acrossRun->Covers(x, y)) || (downRun && downRun->Covers(x, y)) ||
            (showCursor && x == cursorX && y == cursorY) || hinted[x][y] != 0 ||
            (sameDigit != 0 && m_cells[x][y] == sameDigit) || (solvedFlash && white);
        return tinted ? board_colors::RunTint(fill, textColor) : fill;
    };

    // A clue: the sum still missing, red below zero in theme colours, or the
    // clue itself. Clues typed in by hand may be negative and show as typed.
    // A run that cannot be right is red in theme colours and struck through
    // (below); a run that is done is dimmed and ticked, and with the
    // remaining sum on shows only the tick.
    auto drawSum = [&](int clue, int remainder, const platform::Rect& rect, uint32_t format,
                       TRunState state) {
        if (state == TRunState::Done && remaining) {
            return;
        }
        const int shown = remaining ? remainder : clue;
        platform::Color color =
            themeColors && remaining && remainder < 0 ? m_sumAlertColor : textColor;
        if (state == TRunState::Wrong && themeColors) {
            color = m_sumAlertColor;
        } else if (state == TRunState::Done) {
            color = board_colors::Blend(textColor, blackCell, 55);
        }
        dc.SetTextColor(color);
        dc.DrawText(std::to_string(shown), rect, format);
    };

    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const int x0 = m_layout.m_originX + x * S;
            const int y0 = m_layout.m_originY + y * S;
            const int x1 = x0 + S;
            const int y1 = y0 + S;
            const platform::Rect interior{x0 + 1, y0 + 1, x1 - 1, y1 - 1};
            const int cell = m_cells[x][y];

            if (cell == CellBlack && !themeColors && blankBlack(x, y)) {
                // Blank black cells are black, as on paper.
                dc.FillRect({x0, y0, x1, y1}, cellFill(Black, x, y));
            } else if (cell == CellBlack) {
                dc.FillRect(interior, cellFill(blackCell, x, y));
                const bool across = x + 1 < m_width && m_cells[x + 1][y] != CellBlack;
                const bool down = y + 1 < m_height && m_cells[x][y + 1] != CellBlack;
                if (across || down) {
                    dc.Line(x0, y0, x1 - 1, y1 - 1);
                }
                // Written in by hand, a clue shows the sums typed and only those,
                // whether or not the cells of its run are laid out yet.
                const bool acrossShown = m_handEntry ? m_acrossSum[x][y] != 0 : across;
                const bool downShown = m_handEntry ? m_downSum[x][y] != 0 : down;
                dc.SelectFont(static_cast<int>(m_layout.m_clueFontHeight));
                if (acrossShown) {
                    drawSum(m_acrossSum[x][y], RemainingAcrossSum(m_acrossSum[x][y], x, y),
                            themeColors
                                ? platform::Rect{x0 + S / 2, y0 + S / 20, x1 + S / 2, y1 + S / 20}
                                : newspaper_look::AcrossClue(x0, y0, S),
                            themeColors ? platform::TextLeft | platform::TextTop
                                        : platform::TextCenter,
                            conflicts.across[x][y]);
                }
                if (downShown) {
                    drawSum(
                        m_downSum[x][y], RemainingDownSum(m_downSum[x][y], x, y),
                        themeColors ? platform::Rect{x0 + S / 6, y0 + S / 2, x1 + S / 6, y1 + S / 2}
                                    : newspaper_look::DownClue(x0, y0, S),
                        themeColors ? platform::TextLeft | platform::TextTop : platform::TextCenter,
                        conflicts.down[x][y]);
                }
            } else if (cell != 0) {
                dc.FillRect(interior, cellFill(whiteCell, x, y));
                const bool locked = m_locked[x][y] != 0 && !m_solutionShown;
                platform::Color color = textColor;
                if (themeColors && locked) {
                    color = m_lockedColor;
                }
                if (m_flashOn && x == m_flashX && y == m_flashY) {
                    color = m_alertColor;
                }
                if (conflicts.repeated[x][y] != 0 && themeColors) {
                    color = m_alertColor;
                }
                dc.SelectFont(static_cast<int>(m_layout.m_digitFontHeight));
                dc.SetTextColor(color);
                const int digitTop = y0 + 1 + m_layout.m_digitNudge;
                dc.DrawText(std::to_string(cell), {x0 + 1, digitTop, x1 - 1, y1 - 1},
                            platform::TextCenter | platform::TextTop);
                if (locked) {
                    // Locked digits are underlined, so that they differ in shape too.
                    const platform::TextMetrics metrics = MetricsOf(dc);
                    const int thickness = std::max(1, S / 24);
                    const int underline =
                        std::min(digitTop + metrics.tmAscent + std::max(1, S / 24),
                                 y1 - 1 - band - thickness);
                    const int half = metrics.digitWidth / 2 + 1;
                    dc.FillRect(
                        {x0 + S / 2 - half, underline, x0 + S / 2 + half, underline + thickness},
                        color);
                }
            } else {
                dc.FillRect(interior, cellFill(whiteCell, x, y));
                dc.SelectFont(static_cast<int>(m_layout.m_markFontHeight));
                dc.SetTextColor(textColor);
                // Each mark is centred in its third of the area inside the band.
                const int areaLeft = x0 + 1 + band;
                const int areaTop = y0 + 1 + band;
                for (int digit = 1; digit <= 9; ++digit) {
                    if (m_marks[x][y][digit] == 0) {
                        continue;
                    }
                    const int column = (digit - 1) % MarkBlockSide;
                    const int row = (digit - 1) / MarkBlockSide;
                    const int centreX = areaLeft + (2 * column + 1) * markArea / 6;
                    const int centreY = areaTop + (2 * row + 1) * markArea / 6;
                    const int textTop =
                        centreY + markMetrics.digitHeight / 2 - markMetrics.tmAscent;
                    const int halfWidth = markArea / 6 + 1;
                    dc.DrawText(std::to_string(digit),
                                {centreX - halfWidth, textTop, centreX + halfWidth,
                                 textTop + markMetrics.tmHeight},
                                platform::TextCenter | platform::TextTop);
                }
            }
        }
    }

    const int boardRight = m_layout.m_originX + m_width * S;
    const int boardBottom = m_layout.m_originY + m_height * S;
    if (themeColors) {
        for (int i = 0; i <= m_width; ++i) {
            const int x = m_layout.m_originX + i * S;
            dc.Line(x, m_layout.m_originY - 1, x, boardBottom);
        }
        for (int j = 0; j <= m_height; ++j) {
            const int y = m_layout.m_originY + j * S;
            dc.Line(m_layout.m_originX, y, boardRight, y);
        }
    } else {
        // The printed page's lines: thin inside, a thick frame around.
        for (int i = 1; i < m_width; ++i) {
            const int x = m_layout.m_originX + i * S;
            dc.Line(x, m_layout.m_originY, x, boardBottom);
        }
        for (int j = 1; j < m_height; ++j) {
            const int y = m_layout.m_originY + j * S;
            dc.Line(m_layout.m_originX, y, boardRight, y);
        }
        const int thick = newspaper_look::ThickLine(S);
        const int x0 = m_layout.m_originX;
        const int y0 = m_layout.m_originY;
        dc.FillRect({x0, y0, boardRight, y0 + thick}, Black);
        dc.FillRect({x0, boardBottom - thick, boardRight, boardBottom}, Black);
        dc.FillRect({x0, y0, x0 + thick, boardBottom}, Black);
        dc.FillRect({boardRight - thick, y0, boardRight, boardBottom}, Black);
    }

    // Cues in shapes over the grid, so that they show whatever the colours:
    // a digit the mistake check found wrong is struck out corner to corner,
    // the digit of the conflict flash is struck through, the cursor's runs are
    // framed and the cursor is a thick frame; each in the one of black or
    // white that stands out on the cell.
    const auto fillOf = [&](int x, int y) {
        if (m_cells[x][y] == CellBlack) {
            return !themeColors && blankBlack(x, y) ? Black : blackCell;
        }
        return whiteCell;
    };
    const auto contrastOn = [&](int x, int y) {
        return board_colors::Contrasting(cellFill(fillOf(x, y), x, y));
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
    if (runMarks) {
        PaintRunMarks(dc, conflicts, blackCell, contrastOn, remaining);
    }
    // The cells of the same digit also carry a dot in the top left corner,
    // so that the highlight does not rest on the tint alone.
    if (sameDigit != 0) {
        const int dot = std::max(3, S / 9);
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                if (m_cells[x][y] == sameDigit) {
                    const int dotLeft = m_layout.m_originX + x * S + S / 10;
                    const int dotTop = m_layout.m_originY + y * S + S / 10;
                    dc.FillRect({dotLeft, dotTop, dotLeft + dot, dotTop + dot}, contrastOn(x, y));
                }
            }
        }
    }
    // The edges of a cell's interior, each frame thick, that the predicate asks for.
    const auto frameEdges = [&](int x, int y, int frame, platform::Color color, bool topEdge,
                                bool bottomEdge, bool leftEdge, bool rightEdge) {
        const int x0 = m_layout.m_originX + x * S + 1;
        const int y0 = m_layout.m_originY + y * S + 1;
        const int x1 = m_layout.m_originX + (x + 1) * S - 1;
        const int y1 = m_layout.m_originY + (y + 1) * S - 1;
        if (topEdge) {
            dc.FillRect({x0, y0, x1, y0 + frame}, color);
        }
        if (bottomEdge) {
            dc.FillRect({x0, y1 - frame, x1, y1}, color);
        }
        if (leftEdge) {
            dc.FillRect({x0, y0, x0 + frame, y1}, color);
        }
        if (rightEdge) {
            dc.FillRect({x1 - frame, y0, x1, y1}, color);
        }
    };
    const auto frameCell = [&](int x, int y, int frame, platform::Color color) {
        frameEdges(x, y, frame, color, true, true, true, true);
    };
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (hinted[x][y] == 2) {
                frameCell(x, y, std::max(1, S / 20), m_alertColor);
            }
        }
    }
    if (showCursor) {
        // Each run, its clue cell included, framed along its outer edges.
        const int runFrame = std::max(1, S / 24);
        for (const std::optional<CRunSpan>& run : {acrossRun, downRun}) {
            if (!run) {
                continue;
            }
            const int dx = run->across ? 1 : 0;
            const int dy = run->across ? 0 : 1;
            const int startX = run->HasClue() ? run->clueX : run->firstX;
            const int startY = run->HasClue() ? run->clueY : run->firstY;
            const int count = run->length + (run->HasClue() ? 1 : 0);
            for (int i = 0; i < count; ++i) {
                const int x = startX + i * dx;
                const int y = startY + i * dy;
                const bool first = i == 0;
                const bool last = i == count - 1;
                frameEdges(x, y, runFrame, contrastOn(x, y), run->across || first,
                           run->across || last, !run->across || first, !run->across || last);
            }
        }
        frameCell(cursorX, cursorY, CueBand(S) - 1, contrastOn(cursorX, cursorY));
    }
}
