// Painting the board: its geometry, fonts, cells, sums, digits, marks and the
// cues over them.

#include "game/board_painter.h"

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

// A point of a cell in hundredths of its side.
struct TSpot {
    int x;
    int y;
};

} // namespace

int CueBand(int cellSize) {
    return std::max(2, cellSize / 12) + 1;
}

int MarkArea(int cellSize) {
    return std::max(0, cellSize - 2 - 2 * CueBand(cellSize));
}

struct CBoardPainter::TFrame {
    TFrame(const CPuzzleGame& puzzleGame, int cellSize, bool theme)
        : game(puzzleGame), S(cellSize), themeColors(theme),
          hinted(puzzleGame.Cells().Width(), puzzleGame.Cells().Height()),
          conflicts(puzzleGame.Cells().Width(), puzzleGame.Cells().Height()) {}

    const CPuzzleGame& game;
    int S;
    bool themeColors;
    int band = 0;
    int markArea = 0;
    platform::TextMetrics markMetrics{};
    platform::Color lineColor = 0;
    platform::Color whiteCell = 0;
    platform::Color blackCell = 0;
    platform::Color textColor = 0;
    bool remaining = false;
    // The keyboard's cursor and the runs through it, while the board takes input.
    bool showCursor = false;
    int cursorX = 0;
    int cursorY = 0;
    std::optional<CRunSpan> acrossRun;
    std::optional<CRunSpan> downRun;
    // The cells and clues of the hint in view take the same tint, and its
    // cells a frame as well: 1 a clue, 2 a cell.
    CGrid<uint8_t> hinted;
    // The live marks of the runs, and the digit whose cells are highlighted.
    bool runMarks = false;
    TRunConflicts conflicts;
    int sameDigit = 0;
    // A puzzle just solved lights up every white cell for a moment, twice.
    bool solvedFlash = false;

    // A black cell that heads no run is blank.
    bool BlankBlack(int x, int y) const {
        // Written in by hand, a clue with sums typed is not blank, laid out or not.
        if (game.HandEntry() && (game.AcrossSums()[x][y] != 0 || game.DownSums()[x][y] != 0)) {
            return false;
        }
        return game.Cells()[x][y] == CellBlack &&
               !(x + 1 < game.Width() && game.Cells()[x + 1][y] != CellBlack) &&
               !(y + 1 < game.Height() && game.Cells()[x][y + 1] != CellBlack);
    }
    platform::Color CellFill(platform::Color fill, int x, int y) const {
        const bool white = game.Cells()[x][y] != CellBlack;
        const bool tinted =
            (acrossRun && acrossRun->Covers(x, y)) || (downRun && downRun->Covers(x, y)) ||
            (showCursor && x == cursorX && y == cursorY) || hinted[x][y] != 0 ||
            (sameDigit != 0 && game.Cells()[x][y] == sameDigit) || (solvedFlash && white);
        return tinted ? board_colors::RunTint(fill, textColor) : fill;
    }
    platform::Color FillOf(int x, int y) const {
        if (game.Cells()[x][y] == CellBlack) {
            return !themeColors && BlankBlack(x, y) ? Black : blackCell;
        }
        return whiteCell;
    }
    // Black or white, whichever stands out on the cell as painted.
    platform::Color ContrastOn(int x, int y) const {
        return board_colors::Contrasting(CellFill(FillOf(x, y), x, y));
    }
    bool IsDigit(int x, int y) const { return game.Cells()[x][y] >= 1 && game.Cells()[x][y] <= 9; }
};

int CBoardPainter::FitMarkFont(platform::DrawingContext& dc, int area) {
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

int CBoardPainter::LegibleCellSize(platform::DrawingContext& dc) {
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

void CBoardPainter::ResetLayout() {
    m_layout.m_refWidth = ReferenceWidth;
    m_layout.m_refHeight = ReferenceHeight;
    m_layout.m_cellSize = 0;
}

void CBoardPainter::LayOut(platform::DrawingContext& dc, int x, int y, int width, int height,
                           bool themeColors) {
    const int columns = m_game.Width();
    const int rows = m_game.Height();
    // Cell size: keep at least a pixel of margin on each side.
    int S = std::min(height / rows, width / columns);
    if ((width - columns * S) / 2 == 0) {
        --S;
    }
    if ((height - rows * S) / 2 == 0) {
        --S;
    }
    m_layout.m_cellSize = S;
    m_layout.m_scale = std::min(height / static_cast<double>(m_layout.m_refHeight),
                                width / static_cast<double>(m_layout.m_refWidth));

    // Fonts by size class; the newspaper look takes the printed page's. The
    // sums grow to a legible height where the cell has room for it.
    const int sizeIndex = m_game.SizeIndex();
    if (sizeIndex >= 0 && sizeIndex < static_cast<int>(std::size(FontTables))) {
        const TFontTable& table = FontTables[sizeIndex];
        // A board with more cells a side than its size class was made for
        // has smaller cells: its fonts shrink with them.
        int classSide = sizeIndex;
        classSide = CPuzzleGame::SideForSizeIndex(classSide);
        const int side = std::max(columns, rows);
        const double fontScale =
            side > classSide ? m_layout.m_scale * classSide / side : m_layout.m_scale;
        m_layout.m_digitFontHeight = Scaled(table.digit, fontScale);
        m_layout.m_clueFontHeight = Scaled(table.clue, fontScale);
        for (int font = static_cast<int>(m_layout.m_clueFontHeight); font <= S * 2 / 5; ++font) {
            dc.SelectFont(font);
            m_layout.m_clueFontHeight = static_cast<uint32_t>(font);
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
    m_layout.m_markFontHeight = static_cast<uint32_t>(FitMarkFont(dc, MarkArea(S)));

    m_layout.m_originY = y + (height - rows * S) / 2;
    m_layout.m_originX = x + (width - columns * S) / 2;
    m_layout.m_digitNudge = themeColors ? (S - static_cast<int>(m_layout.m_digitFontHeight)) / 5
                                        : (S - static_cast<int>(m_layout.m_digitFontHeight)) / 2;
}

void CBoardPainter::Paint(platform::DrawingContext& dc, int x, int y, int width, int height,
                          bool themeColors) {
    dc.FillRect({x, y, x + width, y + height}, themeColors ? m_colors.paper : White);
    const CPuzzleGame& game = m_game;
    if (game.Width() <= 0 || game.Height() <= 0) {
        return;
    }
    LayOut(dc, x, y, width, height, themeColors);
    const int S = m_layout.m_cellSize;

    TFrame frame(game, S, themeColors);
    frame.band = CueBand(S);
    frame.markArea = MarkArea(S);
    dc.SelectFont(static_cast<int>(m_layout.m_markFontHeight));
    frame.markMetrics = MetricsOf(dc);
    frame.lineColor = themeColors ? m_colors.line : Black;
    frame.whiteCell = themeColors ? FromRgb(m_colors.cellRgb) : White;
    frame.blackCell = themeColors ? FromRgb(m_colors.blackRgb) : White;
    frame.textColor = themeColors ? m_colors.text : Black;
    frame.remaining = game.Settings().m_showRemaining && !game.HandEntry();

    if (game.Play().paused) {
        PaintPauseCover(dc, frame);
        return;
    }
    dc.SelectPen(themeColors ? 2 : newspaper_look::ThinLine(S), frame.lineColor);

    frame.showCursor =
        game.Play().cursorShown && !game.Solved() && !game.SolutionShown() && !game.Busy();
    frame.cursorX = std::clamp(game.Play().cursorX, 0, game.Width() - 1);
    frame.cursorY = std::clamp(game.Play().cursorY, 0, game.Height() - 1);
    if (frame.showCursor) {
        frame.acrossRun = RunThrough(game, frame.cursorX, frame.cursorY, true);
        frame.downRun = RunThrough(game, frame.cursorX, frame.cursorY, false);
    }
    const auto mark = [&](const std::vector<CGridCell>& cells, uint8_t value) {
        for (const CGridCell& cell : cells) {
            if (cell.x >= 0 && cell.x < game.Width() && cell.y >= 0 && cell.y < game.Height()) {
                frame.hinted[cell.x][cell.y] = value;
            }
        }
    };
    if (const CHint* hint = game.HintInView()) {
        mark(hint->clues, 1);
        mark(hint->cells, 2);
    }
    // The solution shown has every run done, and shows the ticks.
    frame.runMarks = game.ConflictMarks() && !game.HandEntry();
    if (frame.runMarks) {
        frame.conflicts = FindRunConflicts(game);
    }
    frame.sameDigit = game.SameDigitInView();
    frame.solvedFlash = game.Play().solvedHighlight > 0 && game.Play().solvedHighlight % 2 == 0;

    for (int row = 0; row < game.Height(); ++row) {
        for (int column = 0; column < game.Width(); ++column) {
            const int cell = game.Cells()[column][row];
            if (cell == CellBlack) {
                PaintClueCell(dc, frame, column, row);
            } else if (cell != 0) {
                PaintDigit(dc, frame, column, row);
            } else {
                PaintMarks(dc, frame, column, row);
            }
        }
    }
    PaintGridLines(dc, frame);
    PaintOverlays(dc, frame);
}

void CBoardPainter::PaintPauseCover(platform::DrawingContext& dc, const TFrame& frame) const {
    // The board is covered while the clock is held, so that a pause shows
    // nothing of the puzzle.
    const int S = frame.S;
    const platform::Rect board{m_layout.m_originX, m_layout.m_originY,
                               m_layout.m_originX + m_game.Width() * S,
                               m_layout.m_originY + m_game.Height() * S};
    dc.FillRect(board, frame.blackCell);
    // A line of text that fits the board's width: a character takes about
    // half its height.
    const std::string text = m_game.Desktop().LoadString(StringPaused);
    const int height =
        std::max(1, std::min(static_cast<int>(m_layout.m_digitFontHeight),
                             (board.right - board.left) * 2 / static_cast<int>(text.size() + 4)));
    dc.SelectFont(height);
    dc.SetTextColor(board_colors::Contrasting(frame.blackCell));
    const int middle = (board.top + board.bottom) / 2;
    dc.DrawText(text, {board.left, middle - height / 2, board.right, board.bottom},
                platform::TextCenter | platform::TextTop);
}

void CBoardPainter::PaintClueCell(platform::DrawingContext& dc, const TFrame& frame, int x,
                                  int y) const {
    const CPuzzleGame& game = m_game;
    const int S = frame.S;
    const bool themeColors = frame.themeColors;
    const int x0 = m_layout.m_originX + x * S;
    const int y0 = m_layout.m_originY + y * S;
    const int x1 = x0 + S;
    const int y1 = y0 + S;
    if (!themeColors && frame.BlankBlack(x, y)) {
        // Blank black cells are black, as on paper.
        dc.FillRect({x0, y0, x1, y1}, frame.CellFill(Black, x, y));
        return;
    }
    dc.FillRect({x0 + 1, y0 + 1, x1 - 1, y1 - 1}, frame.CellFill(frame.blackCell, x, y));
    const bool across = x + 1 < game.Width() && game.Cells()[x + 1][y] != CellBlack;
    const bool down = y + 1 < game.Height() && game.Cells()[x][y + 1] != CellBlack;
    if (across || down) {
        dc.Line(x0, y0, x1 - 1, y1 - 1);
    }
    // A clue: the sum still missing, red below zero in theme colours, or the
    // clue itself. Clues typed in by hand may be negative and show as typed.
    // A run that cannot be right is red in theme colours and struck through
    // (with the run marks); a run that is done is dimmed and ticked, and with
    // the remaining sum on shows only the tick.
    const auto drawSum = [&](int clue, int remainder, const platform::Rect& rect, uint32_t format,
                             TRunState state) {
        if (state == TRunState::Done && frame.remaining) {
            return;
        }
        const int shown = frame.remaining ? remainder : clue;
        platform::Color color =
            themeColors && frame.remaining && remainder < 0 ? m_colors.sumAlert : frame.textColor;
        if (state == TRunState::Wrong && themeColors) {
            color = m_colors.sumAlert;
        } else if (state == TRunState::Done) {
            color = board_colors::Blend(frame.textColor, frame.blackCell, 55);
        }
        dc.SetTextColor(color);
        dc.DrawText(std::to_string(shown), rect, format);
    };
    // Written in by hand, a clue shows the sums typed and only those, whether
    // or not the cells of its run are laid out yet.
    const int acrossSum = game.AcrossSums()[x][y];
    const int downSum = game.DownSums()[x][y];
    const bool acrossShown = game.HandEntry() ? acrossSum != 0 : across;
    const bool downShown = game.HandEntry() ? downSum != 0 : down;
    const uint32_t format =
        themeColors ? platform::TextLeft | platform::TextTop : platform::TextCenter;
    dc.SelectFont(static_cast<int>(m_layout.m_clueFontHeight));
    if (acrossShown) {
        drawSum(acrossSum, game.RemainingAcrossSum(acrossSum, x, y),
                themeColors ? platform::Rect{x0 + S / 2, y0 + S / 20, x1 + S / 2, y1 + S / 20}
                            : newspaper_look::AcrossClue(x0, y0, S),
                format, frame.conflicts.across[x][y]);
    }
    if (downShown) {
        drawSum(downSum, game.RemainingDownSum(downSum, x, y),
                themeColors ? platform::Rect{x0 + S / 6, y0 + S / 2, x1 + S / 6, y1 + S / 2}
                            : newspaper_look::DownClue(x0, y0, S),
                format, frame.conflicts.down[x][y]);
    }
}

void CBoardPainter::PaintDigit(platform::DrawingContext& dc, const TFrame& frame, int x,
                               int y) const {
    const CPuzzleGame& game = m_game;
    const int S = frame.S;
    const int x0 = m_layout.m_originX + x * S;
    const int y0 = m_layout.m_originY + y * S;
    const int x1 = x0 + S;
    const int y1 = y0 + S;
    dc.FillRect({x0 + 1, y0 + 1, x1 - 1, y1 - 1}, frame.CellFill(frame.whiteCell, x, y));
    const bool locked = game.Locked()[x][y] != 0 && !game.SolutionShown();
    platform::Color color = frame.textColor;
    if (frame.themeColors && locked) {
        color = m_colors.locked;
    }
    if (game.Play().flashOn && x == game.Play().flashX && y == game.Play().flashY) {
        color = m_colors.alert;
    }
    if (frame.conflicts.repeated[x][y] != 0 && frame.themeColors) {
        color = m_colors.alert;
    }
    dc.SelectFont(static_cast<int>(m_layout.m_digitFontHeight));
    dc.SetTextColor(color);
    const int digitTop = y0 + 1 + m_layout.m_digitNudge;
    dc.DrawText(std::to_string(game.Cells()[x][y]), {x0 + 1, digitTop, x1 - 1, y1 - 1},
                platform::TextCenter | platform::TextTop);
    if (locked) {
        // Locked digits are underlined, so that they differ in shape too.
        const platform::TextMetrics metrics = MetricsOf(dc);
        const int thickness = std::max(1, S / 24);
        const int underline = std::min(digitTop + metrics.tmAscent + std::max(1, S / 24),
                                       y1 - 1 - frame.band - thickness);
        const int half = metrics.digitWidth / 2 + 1;
        dc.FillRect({x0 + S / 2 - half, underline, x0 + S / 2 + half, underline + thickness},
                    color);
    }
}

void CBoardPainter::PaintMarks(platform::DrawingContext& dc, const TFrame& frame, int x,
                               int y) const {
    const int S = frame.S;
    const int x0 = m_layout.m_originX + x * S;
    const int y0 = m_layout.m_originY + y * S;
    dc.FillRect({x0 + 1, y0 + 1, x0 + S - 1, y0 + S - 1}, frame.CellFill(frame.whiteCell, x, y));
    dc.SelectFont(static_cast<int>(m_layout.m_markFontHeight));
    dc.SetTextColor(frame.textColor);
    // Each mark is centred in its third of the area inside the band.
    const int areaLeft = x0 + 1 + frame.band;
    const int areaTop = y0 + 1 + frame.band;
    const int markArea = frame.markArea;
    const platform::TextMetrics& metrics = frame.markMetrics;
    for (int digit = 1; digit <= 9; ++digit) {
        if (m_game.Marks()[x][y][digit] == 0) {
            continue;
        }
        const int column = (digit - 1) % MarkBlockSide;
        const int row = (digit - 1) / MarkBlockSide;
        const int centreX = areaLeft + (2 * column + 1) * markArea / 6;
        const int centreY = areaTop + (2 * row + 1) * markArea / 6;
        const int textTop = centreY + metrics.digitHeight / 2 - metrics.tmAscent;
        const int halfWidth = markArea / 6 + 1;
        dc.DrawText(std::to_string(digit),
                    {centreX - halfWidth, textTop, centreX + halfWidth, textTop + metrics.tmHeight},
                    platform::TextCenter | platform::TextTop);
    }
}

void CBoardPainter::PaintGridLines(platform::DrawingContext& dc, const TFrame& frame) const {
    const int S = frame.S;
    const int columns = m_game.Width();
    const int rows = m_game.Height();
    const int x0 = m_layout.m_originX;
    const int y0 = m_layout.m_originY;
    const int boardRight = x0 + columns * S;
    const int boardBottom = y0 + rows * S;
    if (frame.themeColors) {
        for (int i = 0; i <= columns; ++i) {
            const int x = x0 + i * S;
            dc.Line(x, y0 - 1, x, boardBottom);
        }
        for (int j = 0; j <= rows; ++j) {
            const int y = y0 + j * S;
            dc.Line(x0, y, boardRight, y);
        }
        return;
    }
    // The printed page's lines: thin inside, a thick frame around.
    for (int i = 1; i < columns; ++i) {
        const int x = x0 + i * S;
        dc.Line(x, y0, x, boardBottom);
    }
    for (int j = 1; j < rows; ++j) {
        const int y = y0 + j * S;
        dc.Line(x0, y, boardRight, y);
    }
    const int thick = newspaper_look::ThickLine(S);
    dc.FillRect({x0, y0, boardRight, y0 + thick}, Black);
    dc.FillRect({x0, boardBottom - thick, boardRight, boardBottom}, Black);
    dc.FillRect({x0, y0, x0 + thick, boardBottom}, Black);
    dc.FillRect({boardRight - thick, y0, boardRight, boardBottom}, Black);
}

void CBoardPainter::PaintOverlays(platform::DrawingContext& dc, const TFrame& frame) const {
    // Each cue in the one of black or white that stands out on the cell: a
    // digit the mistake check found wrong is struck out corner to corner, the
    // digit of the conflict flash is struck through, the cursor's runs are
    // framed and the cursor is a thick frame.
    const CPuzzleGame& game = m_game;
    const int S = frame.S;
    const int originX = m_layout.m_originX;
    const int originY = m_layout.m_originY;
    const int weight = std::max(2, S / 12);
    if (!game.SolutionShown()) {
        for (int y = 0; y < game.Height(); ++y) {
            for (int x = 0; x < game.Width(); ++x) {
                if (game.Mistakes()[x][y] == 0 || !frame.IsDigit(x, y)) {
                    continue;
                }
                const int inset = S / 5;
                const int x0 = originX + x * S + inset;
                const int y0 = originY + y * S + inset;
                const int x1 = originX + (x + 1) * S - inset;
                const int y1 = originY + (y + 1) * S - inset;
                dc.SelectPen(weight + 2, frame.ContrastOn(x, y));
                dc.Line(x0, y1, x1, y0);
                dc.SelectPen(weight, m_colors.alert);
                dc.Line(x0, y1, x1, y0);
            }
        }
    }
    const int flashX = game.Play().flashX;
    const int flashY = game.Play().flashY;
    if (game.Play().flashOn && flashX >= 0 && flashX < game.Width() && flashY >= 0 &&
        flashY < game.Height() && frame.IsDigit(flashX, flashY)) {
        const int strikeLeft = originX + flashX * S + S / 6;
        const int strikeRight = originX + (flashX + 1) * S - S / 6;
        const int strikeTop = originY + flashY * S + 1 + m_layout.m_digitNudge +
                              static_cast<int>(m_layout.m_digitFontHeight) / 2 - weight / 2;
        const int outline = std::max(1, weight / 3);
        dc.FillRect({strikeLeft - outline, strikeTop - outline, strikeRight + outline,
                     strikeTop + weight + outline},
                    frame.ContrastOn(flashX, flashY));
        dc.FillRect({strikeLeft, strikeTop, strikeRight, strikeTop + weight}, m_colors.alert);
    }
    if (frame.runMarks) {
        PaintRunMarks(dc, frame);
    }
    // The cells of the same digit also carry a dot in the top left corner,
    // so that the highlight does not rest on the tint alone.
    if (frame.sameDigit != 0) {
        const int dot = std::max(3, S / 9);
        for (int y = 0; y < game.Height(); ++y) {
            for (int x = 0; x < game.Width(); ++x) {
                if (game.Cells()[x][y] == frame.sameDigit) {
                    const int dotLeft = originX + x * S + S / 10;
                    const int dotTop = originY + y * S + S / 10;
                    dc.FillRect({dotLeft, dotTop, dotLeft + dot, dotTop + dot},
                                frame.ContrastOn(x, y));
                }
            }
        }
    }
    // The edges of a cell's interior, each frame thick, that the predicate asks for.
    const auto frameEdges = [&](int x, int y, int thickness, platform::Color color, bool topEdge,
                                bool bottomEdge, bool leftEdge, bool rightEdge) {
        const int x0 = originX + x * S + 1;
        const int y0 = originY + y * S + 1;
        const int x1 = originX + (x + 1) * S - 1;
        const int y1 = originY + (y + 1) * S - 1;
        if (topEdge) {
            dc.FillRect({x0, y0, x1, y0 + thickness}, color);
        }
        if (bottomEdge) {
            dc.FillRect({x0, y1 - thickness, x1, y1}, color);
        }
        if (leftEdge) {
            dc.FillRect({x0, y0, x0 + thickness, y1}, color);
        }
        if (rightEdge) {
            dc.FillRect({x1 - thickness, y0, x1, y1}, color);
        }
    };
    const auto frameCell = [&](int x, int y, int thickness, platform::Color color) {
        frameEdges(x, y, thickness, color, true, true, true, true);
    };
    for (int y = 0; y < game.Height(); ++y) {
        for (int x = 0; x < game.Width(); ++x) {
            if (frame.hinted[x][y] == 2) {
                frameCell(x, y, std::max(1, S / 20), m_colors.alert);
            }
        }
    }
    if (frame.showCursor) {
        // Each run, its clue cell included, framed along its outer edges.
        const int runFrame = std::max(1, S / 24);
        for (const std::optional<CRunSpan>& run : {frame.acrossRun, frame.downRun}) {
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
                frameEdges(x, y, runFrame, frame.ContrastOn(x, y), run->across || first,
                           run->across || last, !run->across || first, !run->across || last);
            }
        }
        frameCell(frame.cursorX, frame.cursorY, CueBand(S) - 1,
                  frame.ContrastOn(frame.cursorX, frame.cursorY));
    }
}

void CBoardPainter::PaintRunMarks(platform::DrawingContext& dc, const TFrame& frame) const {
    const CPuzzleGame& game = m_game;
    const int S = frame.S;
    const TRunConflicts& conflicts = frame.conflicts;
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
        dc.SelectPen(weight + 2, frame.ContrastOn(x, y));
        dc.Line(a.x, a.y, b.x, b.y);
        dc.SelectPen(weight, color);
        dc.Line(a.x, a.y, b.x, b.y);
    };
    // The tick of a done run: where the sum stood, drawn large, when the
    // remaining sum would show 0; small beside the dimmed clue otherwise.
    const auto tick = [&](int x, int y, bool across) {
        const uint32_t color = board_colors::Contrasting(frame.blackCell);
        TSpot left, bottom, right;
        if (across) {
            left = frame.remaining ? TSpot{52, 24} : TSpot{78, 50};
            bottom = frame.remaining ? TSpot{62, 40} : TSpot{84, 58};
            right = frame.remaining ? TSpot{86, 8} : TSpot{96, 40};
        } else {
            left = frame.remaining ? TSpot{16, 70} : TSpot{60, 88};
            bottom = frame.remaining ? TSpot{26, 86} : TSpot{66, 96};
            right = frame.remaining ? TSpot{48, 54} : TSpot{78, 80};
        }
        const TSpot a = at(x, y, left);
        const TSpot b = at(x, y, bottom);
        const TSpot c = at(x, y, right);
        dc.SelectPen(weight, color);
        dc.Line(a.x, a.y, b.x, b.y);
        dc.Line(b.x, b.y, c.x, c.y);
    };
    const int clueHalf = static_cast<int>(m_layout.m_clueFontHeight) * 50 / std::max(1, S);
    for (int y = 0; y < game.Height(); ++y) {
        for (int x = 0; x < game.Width(); ++x) {
            if (game.Cells()[x][y] == CellBlack) {
                if (conflicts.across[x][y] == TRunState::Wrong) {
                    outlined(x, y, {46, 5 + clueHalf}, {96, 5 + clueHalf}, m_colors.alert);
                } else if (conflicts.across[x][y] == TRunState::Done) {
                    tick(x, y, true);
                }
                if (conflicts.down[x][y] == TRunState::Wrong) {
                    outlined(x, y, {10, 50 + clueHalf}, {64, 50 + clueHalf}, m_colors.alert);
                } else if (conflicts.down[x][y] == TRunState::Done) {
                    tick(x, y, false);
                }
            } else if (conflicts.repeated[x][y] != 0) {
                // A bar under the digit.
                outlined(x, y, {22, 86}, {78, 86}, m_colors.alert);
            }
        }
    }
}
