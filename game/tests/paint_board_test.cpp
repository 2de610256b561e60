#include "game/puzzle_game.h"
#include "game/tests/board_picture.h"
#include "game/tests/recording_drawing.h"
#include "game/tests/test_desktop.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

constexpr platform::Color White = Rgb(255, 255, 255);
constexpr platform::Color Black = Rgb(0, 0, 0);
constexpr platform::Color Red = Rgb(255, 0, 0);

class PaintBoardTest : public GameTest {
protected:
    PaintBoardTest() {
        game->m_settings.m_theme = 0;
        game->ApplyColorTheme();
    }

    // A 3 x 3 board (size class 0): (1,0) and (2,0) head down runs, (0,1) and
    // (0,2) across runs; (0,0) heads none. (1,2) is locked; (2,1) is empty
    // with marks. 2 + 5 overshoot the 4 by 3.
    void SetUpSmallBoard() {
        PutOnBoard(*game,
                   "#  3\\ 9\\\n"
                   "\\8  1   .\n"
                   "\\4  2   5\n",
                   0, {{1, 2}});
        game->m_marks[2][1][1] = 1;
        game->m_marks[2][1][9] = 1;
        game->m_marks[2][1][0] = 1; // belongs to no digit: never drawn
    }

    CRecordingDrawing Paint(int width, int height, bool themeColors = true) {
        CRecordingDrawing dc;
        game->PaintBoard(dc, 0, 0, width, height, themeColors);
        return dc;
    }

    // The cell's rectangle (x0, y0, x1, y1) in the layout of the last paint.
    platform::Rect Cell(int x, int y) const {
        const int S = game->m_layout.m_cellSize;
        const int x0 = game->m_layout.m_originX + x * S;
        const int y0 = game->m_layout.m_originY + y * S;
        return {x0, y0, x0 + S, y0 + S};
    }
};

struct TGeometryCase {
    int width, height, side, sizeIndex;
    int cellSize, originX, originY, digitFont, clueFont, nudge;
};

TEST_F(PaintBoardTest, GeometryFollowsControlSizeAndGrid) {
    const TGeometryCase cases[] = {
        {232, 227, 9, 2, 25, 3, 1, 23, 10, 0}, // the reference size
        {232, 227, 6, 0, 37, 5, 2, 30, 15, 1},
        {232, 227, 7, 1, 32, 4, 1, 28, 13, 0},
        // No margin left across: one pixel less; then none down: another.
        {225, 300, 9, 2, 24, 4, 42, 22, 9, 0},
        {226, 217, 9, 2, 23, 9, 5, 21, 9, 0},
        // Twice the reference size doubles the fonts.
        {464, 454, 9, 2, 50, 7, 2, 46, 20, 0},
    };
    for (const TGeometryCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << ", side " << c.side);
        game->m_width = game->m_height = c.side;
        game->m_sizeIndex = c.sizeIndex;
        const CRecordingDrawing dc = Paint(c.width, c.height);
        EXPECT_EQ(game->m_layout.m_cellSize, c.cellSize);
        EXPECT_EQ(game->m_layout.m_originX, c.originX);
        EXPECT_EQ(game->m_layout.m_originY, c.originY);
        EXPECT_EQ(game->m_layout.m_digitFontHeight, static_cast<uint32_t>(c.digitFont));
        EXPECT_EQ(game->m_layout.m_clueFontHeight, static_cast<uint32_t>(c.clueFont));
        EXPECT_EQ(game->m_layout.m_digitNudge, c.nudge);
        ASSERT_FALSE(dc.fills.empty());
        EXPECT_EQ(dc.fills.front().rect, (platform::Rect{0, 0, c.width, c.height}));
        EXPECT_EQ(dc.fills.front().color, White);
    }
}

TEST_F(PaintBoardTest, MarkFontIsTheLargestWhoseThreeLinesFitACell) {
    game->m_width = game->m_height = 9;
    game->m_sizeIndex = 2;
    // Cell 25: from 13 down, 8 is the first whose three lines (24) fit.
    CRecordingDrawing dc = Paint(ReferenceWidth, ReferenceHeight);
    EXPECT_EQ(game->m_layout.m_markFontHeight, 8u);
    const std::vector<int> tried(dc.fontsSelected.begin(), dc.fontsSelected.begin() + 6);
    EXPECT_EQ(tried, (std::vector<int>{13, 12, 11, 10, 9, 8}));

    // A cell of 4 pixels fits no font: the search ends at height 1.
    Paint(40, 40);
    EXPECT_EQ(game->m_layout.m_cellSize, 4);
    EXPECT_EQ(game->m_layout.m_markFontHeight, 1u);
}

TEST_F(PaintBoardTest, LargerGridsGetFontsOfTheirOwn) {
    game->m_width = game->m_height = 14;
    game->m_sizeIndex = 4;
    Paint(ReferenceWidth, ReferenceHeight);
    EXPECT_EQ(game->m_layout.m_cellSize, 16);
    EXPECT_GT(game->m_layout.m_digitFontHeight, game->m_layout.m_clueFontHeight);
    EXPECT_LE(game->m_layout.m_digitFontHeight, 16u);
    EXPECT_LE(3 * game->m_layout.m_markFontHeight, 16u);
}

TEST_F(PaintBoardTest, GridLinesFrameEveryCell) {
    PutOnBoard(*game,
               "# # # # # # # # #\n"
               "# . . . . . . . .\n"
               "# . . . . . . . .\n"
               "# . . . . . . . .\n"
               "# . . . . . . . .\n"
               "# . . . . . . . .\n"
               "# . . . . . . . .\n"
               "# . . . . . . . .\n"
               "# . . . . . . . .\n",
               2);
    const CRecordingDrawing dc = Paint(ReferenceWidth, ReferenceHeight);
    ASSERT_GE(dc.lines.size(), 20u);
    // The last 20 lines: 10 vertical, then 10 horizontal, 2 pixels in the theme's colour.
    const auto grid = dc.lines.end() - 20;
    for (int i = 0; i <= 9; ++i) {
        const CRecordingDrawing::TLine& v = grid[i];
        EXPECT_EQ(v.x0, 3 + i * 25);
        EXPECT_EQ(v.x1, 3 + i * 25);
        EXPECT_EQ(v.y0, 0);
        EXPECT_EQ(v.y1, 1 + 225);
        const CRecordingDrawing::TLine& h = grid[10 + i];
        EXPECT_EQ(h.y0, 1 + i * 25);
        EXPECT_EQ(h.x0, 3);
        EXPECT_EQ(h.x1, 3 + 225);
        EXPECT_EQ(h.penWidth, 2);
        EXPECT_EQ(h.color, game->m_lineColor);
    }
}

TEST_F(PaintBoardTest, ClueCellsShowTheSumsTheirNeighboursCall) {
    SetUpSmallBoard();
    CRecordingDrawing dc = Paint(ReferenceWidth, ReferenceHeight);
    const int S = game->m_layout.m_cellSize;
    ASSERT_EQ(S, 75);

    // Diagonals only on the four clue cells in theme colours, in this order.
    std::vector<std::pair<int, int>> diagonals;
    for (const CRecordingDrawing::TLine& line : dc.lines) {
        if (line.x0 != line.x1 && line.y0 != line.y1) {
            diagonals.emplace_back(line.x0, line.y0);
            EXPECT_EQ(line.x1 - line.x0, S - 1);
            EXPECT_EQ(line.y1 - line.y0, S - 1);
        }
    }
    EXPECT_EQ(diagonals, (std::vector<std::pair<int, int>>{{Cell(1, 0).left, Cell(1, 0).top},
                                                           {Cell(2, 0).left, Cell(2, 0).top},
                                                           {Cell(0, 1).left, Cell(0, 1).top},
                                                           {Cell(0, 2).left, Cell(0, 2).top}}));

    // A down-only cell shows one sum at the left, half way down.
    const platform::Rect downCell = Cell(1, 0);
    const auto down = dc.TextsFrom(downCell);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].text, "3");
    EXPECT_EQ(down[0].rect, (platform::Rect{downCell.left + S / 6, downCell.top + S / 2,
                                            downCell.right + S / 6, downCell.bottom + S / 2}));
    EXPECT_EQ(down[0].fontHeight, 15);
    EXPECT_EQ(down[0].format, platform::TextLeft | platform::TextTop);
    EXPECT_EQ(down[0].color, game->m_textColor);

    // An across-only cell in the last row shows one sum from the middle, near the top.
    const platform::Rect acrossCell = Cell(0, 2);
    const auto across = dc.TextsFrom(
        {acrossCell.left, acrossCell.top, acrossCell.left + S / 2 + 1, acrossCell.bottom});
    ASSERT_EQ(across.size(), 1u);
    EXPECT_EQ(across[0].text, "4");
    EXPECT_EQ(across[0].rect,
              (platform::Rect{acrossCell.left + S / 2, acrossCell.top + S / 20,
                              acrossCell.right + S / 2, acrossCell.bottom + S / 20}));

    // The corner heads no run: no text there, and no diagonal (above).
    EXPECT_TRUE(dc.TextsFrom(Cell(0, 0)).empty());

    // Newspaper colours: every black cell gets its diagonal, in black.
    dc = Paint(ReferenceWidth, ReferenceHeight, false);
    int blackDiagonals = 0;
    for (const CRecordingDrawing::TLine& line : dc.lines) {
        if (line.x0 != line.x1 && line.y0 != line.y1) {
            ++blackDiagonals;
            EXPECT_EQ(line.color, Black);
        }
    }
    EXPECT_EQ(blackDiagonals, 5);
}

TEST_F(PaintBoardTest, RemainingSumsAndTheirColours) {
    SetUpSmallBoard();
    struct TCase {
        bool showRemaining, handEntry, themeColors;
        const char* shown;
        std::optional<platform::Color> color; // none: the theme's text colour
    };
    const TCase cases[] = {
        {false, false, true, "4", std::nullopt},
        {true, false, true, "-3", Red},
        {true, false, false, "-3", Black},
        {true, true, true, "4", std::nullopt}, // while writing in a puzzle the clue shows
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "remaining " << c.showRemaining << ", hand entry "
                                          << c.handEntry << ", theme " << c.themeColors);
        game->m_settings.m_showRemaining = c.showRemaining;
        game->m_handEntry = c.handEntry;
        const CRecordingDrawing dc = Paint(ReferenceWidth, ReferenceHeight, c.themeColors);
        const platform::Rect cell = Cell(0, 2);
        const auto texts = dc.TextsFrom(
            {cell.left + 1, cell.top, cell.left + game->m_layout.m_cellSize, cell.bottom});
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.shown);
        EXPECT_EQ(texts[0].color, c.color.value_or(game->m_textColor));
    }
    // The row above still has 8 - 1 left.
    game->m_settings.m_showRemaining = true;
    game->m_handEntry = false;
    const CRecordingDrawing dc = Paint(ReferenceWidth, ReferenceHeight);
    const platform::Rect cell = Cell(0, 1);
    const auto texts =
        dc.TextsFrom({cell.left + 1, cell.top, cell.left + game->m_layout.m_cellSize, cell.bottom});
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "7");
}

TEST_F(PaintBoardTest, HandEntryCluesShowTheSumsTypedAndNoZeros) {
    game->OnEnterByHand(0);
    game->OnCrossSumEntered(1, 1, 0, 0);  // no sums yet, white cells around it
    game->OnCrossSumEntered(2, 2, 16, 0); // its across run not laid out yet
    game->OnCrossSumEntered(3, 2, 0, 0);
    game->OnCrossSumEntered(2, 3, 0, 0);
    const CRecordingDrawing dc = Paint(ReferenceWidth, ReferenceHeight);
    ASSERT_EQ(dc.texts.size(), 1u);
    EXPECT_EQ(dc.texts[0].text, "16");
}

TEST_F(PaintBoardTest, DigitsAndTheirColours) {
    SetUpSmallBoard();
    game->m_settings.m_theme = 2; // Gray: text and locked colours differ
    game->ApplyColorTheme();
    const auto digitIn = [&](const CRecordingDrawing& dc, int x, int y) {
        const auto texts = dc.TextsFrom(Cell(x, y));
        EXPECT_EQ(texts.size(), 1u);
        return texts.empty() ? CRecordingDrawing::TText{} : texts[0];
    };

    CRecordingDrawing dc = Paint(ReferenceWidth, ReferenceHeight);
    const CRecordingDrawing::TText free = digitIn(dc, 1, 1);
    const platform::Rect cell = Cell(1, 1);
    EXPECT_EQ(free.text, "1");
    EXPECT_EQ(free.fontHeight, 30);
    EXPECT_EQ(free.format, platform::TextCenter | platform::TextTop);
    EXPECT_EQ(free.rect, (platform::Rect{cell.left + 1, cell.top + 1 + game->m_layout.m_digitNudge,
                                         cell.right - 1, cell.bottom - 1}));
    EXPECT_EQ(free.color, game->m_textColor);
    EXPECT_EQ(digitIn(dc, 1, 2).color, game->m_lockedColor);
    EXPECT_EQ(digitIn(Paint(ReferenceWidth, ReferenceHeight, false), 1, 2).color, Black);

    game->m_solutionShown = true;
    EXPECT_EQ(digitIn(Paint(ReferenceWidth, ReferenceHeight), 1, 2).color, game->m_textColor);
    game->m_solutionShown = false;

    // The flash is red in both looks, over the locked colour too.
    game->m_flashOn = true;
    game->m_flashX = 1;
    game->m_flashY = 2;
    EXPECT_EQ(digitIn(Paint(ReferenceWidth, ReferenceHeight), 1, 2).color, Red);
    EXPECT_EQ(digitIn(Paint(ReferenceWidth, ReferenceHeight, false), 1, 2).color, Red);
    EXPECT_EQ(digitIn(Paint(ReferenceWidth, ReferenceHeight), 1, 1).color, game->m_textColor);
}

TEST_F(PaintBoardTest, CellsFillTheirInteriorsInTheLooksColours) {
    SetUpSmallBoard();
    const platform::Color whiteCell =
        Rgb(game->m_cellRgb[0], game->m_cellRgb[1], game->m_cellRgb[2]);
    const platform::Color blackCell =
        Rgb(game->m_blackRgb[0], game->m_blackRgb[1], game->m_blackRgb[2]);
    const auto fillOf = [&](const CRecordingDrawing& dc, int x, int y) {
        const platform::Rect cell = Cell(x, y);
        const platform::Rect interior{cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1};
        for (const CRecordingDrawing::TFill& fill : dc.fills) {
            if (fill.rect == interior) {
                return fill.color;
            }
        }
        ADD_FAILURE() << "no fill for " << x << ", " << y;
        return platform::Color{};
    };
    CRecordingDrawing dc = Paint(ReferenceWidth, ReferenceHeight);
    EXPECT_EQ(fillOf(dc, 0, 0), blackCell);
    EXPECT_EQ(fillOf(dc, 1, 1), whiteCell);
    EXPECT_EQ(fillOf(dc, 2, 1), whiteCell);
    dc = Paint(ReferenceWidth, ReferenceHeight, false);
    EXPECT_EQ(fillOf(dc, 0, 0), White);
    EXPECT_EQ(fillOf(dc, 2, 1), White);
}

TEST_F(PaintBoardTest, MarksStandInACentredBlock) {
    SetUpSmallBoard();
    const CRecordingDrawing dc = Paint(ReferenceWidth, ReferenceHeight);
    const auto marks = dc.TextsFrom(Cell(2, 1));
    ASSERT_EQ(marks.size(), 2u); // byte 0 is never drawn
    const int S = game->m_layout.m_cellSize;
    const int LH = static_cast<int>(game->m_layout.m_markFontHeight); // no leading in the recorder
    const int SW = 2 * (LH * 2 / 5 + 1);
    const platform::Rect cell = Cell(2, 1);
    const int left = cell.left + (S - 3 * SW) / 2;
    const int top = cell.top + (S - 3 * LH) / 2;
    EXPECT_EQ(marks[0].text, "1");
    EXPECT_EQ(marks[0].rect, (platform::Rect{left, top, left + SW, top + LH}));
    EXPECT_EQ(marks[1].text, "9");
    EXPECT_EQ(marks[1].rect,
              (platform::Rect{left + 2 * SW, top + 2 * LH, left + 3 * SW, top + 3 * LH}));
    EXPECT_EQ(marks[1].format, platform::TextCenter | platform::TextTop);
    EXPECT_EQ(marks[1].fontHeight, LH);
}

} // namespace
