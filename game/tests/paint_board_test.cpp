/*
 * Paints boards into a drawing that records fills, lines and texts, then compares the records with
 * positions and colours worked out from the board's layout. A test typically sets up a board,
 * adjusts settings, theme or cursor, and calls Paint, which also makes the game recompute its
 * layout. Cell and the direct reads of Layout() describe the latest paint, so they belong after it
 * and before a paint at another size. The last argument of Paint chooses between the theme's
 * colours and the newspaper look. The order inside a recording counts too: the background comes
 * first, frames follow the cells they lie on, and grid lines close the list.
 */
#include "game/newspaper_look.h"
#include "game/puzzle_game.h"
#include "game/tests/board_picture.h"
#include "game/tests/recording_drawing.h"
#include "game/tests/test_desktop.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <tuple>

namespace {

// These literal colours are for expectations that don't follow the theme: the white background,
// the newspaper look's black and white, and the red of overshot sums and flashes. Theme-dependent
// expectations read BoardColors() instead.
constexpr platform::Color White = Rgb(255, 255, 255);
constexpr platform::Color Black = Rgb(0, 0, 0);
constexpr platform::Color Red = Rgb(255, 0, 0);

class PaintBoardTest : public GameTest {
protected:
    // Choosing a theme is followed by applying it, so that BoardColors() holds the colours the
    // expectations compare with. Tests that need the conflict marks switch them back on
    // themselves.
    PaintBoardTest() {
        game->ChooseTheme(0);
        game->ApplyColorTheme();
        // The board as the design draws it; the live run marks are tested
        // on their own.
        game->SetConflictMarks(false);
    }

    // A 3 x 3 board (size class 0): (1,0) and (2,0) head down runs, (0,1) and
    // (0,2) across runs; (0,0) heads none. (1,2) is locked; (2,1) is empty
    // with marks. 2 + 5 overshoot the 4 by 3.
    void SetUpSmallBoard() {
        // A number before the backslash is a down sum, one after it an across sum, and a dot an
        // empty white cell. The first column is complete, 1 + 2 = 3, and the first row has 8 - 1 =
        // 7 left. The last argument lists the locked cells as (x, y).
        PutOnBoard(*game,
                   "#  3\\ 9\\\n"
                   "\\8  1   .\n"
                   "\\4  2   5\n",
                   0, {{1, 2}});
        // The third argument is one more than the byte it flips in Marks()[x][y], so digit 9 is
        // passed as 10 and byte 0 as 1. Passing the digit itself would mark its lower neighbour.
        game->ToggleMark(2, 1, 1 + 1, true);
        game->ToggleMark(2, 1, 9 + 1, true);
        game->ToggleMark(2, 1, 0 + 1, true); // byte 0 belongs to no digit: never drawn
    }

    // The small board as written in by hand, its digits 1, 2 and 5 entered too.
    void WriteInSmallBoard() {
        // The calls repeat the picture of SetUpSmallBoard cell by cell. OnCrossSumEntered takes x,
        // y, the across sum and the down sum: (1, 0, 0, 3) is the down 3 above column 1, and (0,
        // 0, 0, 0) a black corner without sums. The board stays in hand entry afterwards, which
        // changes what its clues show.
        game->OnEnterByHand(3, 3);
        game->SetPen(PenBlack);
        game->OnCrossSumEntered(0, 0, 0, 0);
        game->OnCrossSumEntered(1, 0, 0, 3);
        game->OnCrossSumEntered(2, 0, 0, 9);
        game->OnCrossSumEntered(0, 1, 8, 0);
        game->OnCrossSumEntered(0, 2, 4, 0);
        Write(1, 1, 1);
        Write(1, 2, 2);
        Write(2, 2, 5);
    }

    // Besides returning the recording, this changes the game: its layout now fits width and
    // height. Two recordings of different sizes can't both be measured with Cell, since the layout
    // of the first is gone after the second.
    CRecordingDrawing Paint(int width, int height, bool themeColors = true) {
        CRecordingDrawing dc;
        game->PaintBoard(dc, 0, 0, width, height, themeColors);
        return dc;
    }

    // The cell's rectangle (x0, y0, x1, y1) in the layout of the last paint.
    platform::Rect Cell(int x, int y) const {
        // The rectangle takes in the grid line on the left and top edges; right and bottom are
        // already the next cell's lines. With 75-pixel cells, Cell(2, 1) starts 150 pixels right
        // of the origin and 75 below it. The interior is this rectangle shrunk by one pixel on
        // each side.
        const int S = game->Layout().m_cellSize;
        const int x0 = game->Layout().m_originX + x * S;
        const int y0 = game->Layout().m_originY + y * S;
        return {x0, y0, x0 + S, y0 + S};
    }
};

struct TGeometryCase {
    int width, height, side, sizeIndex;
    int cellSize, originX, originY, digitFont, clueFont, nudge;
};

TEST_F(PaintBoardTest, GeometryFollowsControlSizeAndGrid) {
    // The cell is the smaller of width / side and height / side, less a pixel where halving the
    // leftover gives a margin of 0. For 225 x 300, 225 / 9 = 25 leaves nothing, so the cell is 24
    // and the margins are (225 - 216) / 2 = 4 and (300 - 216) / 2 = 42. For 226 x 217 the height
    // gives 24, but 217 - 216 = 1 halves to 0, so the cell drops to 23 with margins 9 and 5.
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
        game->OnEnterByHand(c.sizeIndex); // an empty board of that size
        // The size index is not the side: 0 stands for 6, 1 for 7 and 2 for 9. If that mapping
        // changes, the numbers below mean nothing, so the test stops here.
        ASSERT_EQ(game->Width(), c.side);
        const CRecordingDrawing dc = Paint(c.width, c.height);
        EXPECT_EQ(game->Layout().m_cellSize, c.cellSize);
        EXPECT_EQ(game->Layout().m_originX, c.originX);
        EXPECT_EQ(game->Layout().m_originY, c.originY);
        EXPECT_EQ(game->Layout().m_digitFontHeight, static_cast<uint32_t>(c.digitFont));
        EXPECT_EQ(game->Layout().m_clueFontHeight, static_cast<uint32_t>(c.clueFont));
        EXPECT_EQ(game->Layout().m_digitNudge, c.nudge);
        ASSERT_FALSE(dc.fills.empty());
        // The background has to be the first fill and cover the whole control, margins included.
        // Painted later it would hide cells. It is white even though this paint uses theme
        // colours.
        EXPECT_EQ(dc.fills.front().rect, (platform::Rect{0, 0, c.width, c.height}));
        EXPECT_EQ(dc.fills.front().color, White);
    }
}

TEST_F(PaintBoardTest, MarkFontIsTheLargestWhoseThreeLinesFitInsideTheBand) {
    game->OnEnterByHand(2); // 9 x 9
    // The recorder's digits are three fifths of the font high and two fifths wide.
    const auto block = [](int height) {
        // Three lines of ink need two gaps, each a fifth of the ink but at least one pixel. A
        // height of 10 gives 6 pixels of ink and a block of 3 * 6 + 2 * 1 = 20; a height of 25
        // gives 15 and 3 * 15 + 2 * 3 = 51.
        const int ink = height * 3 / 5;
        return 3 * ink + 2 * std::max(1, ink / 5);
    };
    for (const int size : {232, 464, 700}) {
        SCOPED_TRACE(size);
        Paint(size, size);
        const int area = MarkArea(game->Layout().m_cellSize);
        const int height = static_cast<int>(game->Layout().m_markFontHeight);
        EXPECT_LE(block(height), area);
        // The block never shrinks as the height grows, so a misfit one step up rules out the
        // larger heights as well. Rounding can give neighbours the same block: heights 5 and 6
        // both have 3 pixels of ink, and where 5 fits the search has to go on to 6.
        EXPECT_GT(block(height + 1), area);
        EXPECT_EQ(game->Layout().m_markInk, height * 3 / 5);
    }
    // A cell of 4 pixels fits no font: the search ends at height 1.
    Paint(40, 40);
    EXPECT_EQ(game->Layout().m_cellSize, 4);
    EXPECT_EQ(game->Layout().m_markFontHeight, 1u);
}

TEST_F(PaintBoardTest, TheLegibleCellHoldsMarksOfTheLegibleHeight) {
    CRecordingDrawing dc;
    const int legible = game->LegibleCellSize(dc);
    // FitMarkFont returns the height and leaves the ink it measured in the layout, so a check of
    // m_markInk has to follow its own call. Trying the cell size found and the one a pixel smaller
    // shows that the result is the exact limit of legibility.
    EXPECT_GE(game->FitMarkFont(dc, MarkArea(legible)), 1);
    EXPECT_GE(game->Layout().m_markInk, MinLegibleInk);
    game->FitMarkFont(dc, MarkArea(legible - 1));
    EXPECT_LT(game->Layout().m_markInk, MinLegibleInk);
}

TEST_F(PaintBoardTest, ACellsMarksKeepClearOfTheCursorAndItsRunsFrames) {
    SetUpSmallBoard();
    for (int digit = 1; digit <= 9; ++digit) {
        // ToggleMark flips, and the small board already has 1 and 9 marked here. Toggling those
        // again would remove them, leaving seven marks instead of nine.
        if (game->Marks()[2][1][static_cast<size_t>(digit)] == 0) {
            game->ToggleMark(2, 1, digit + 1, true);
        }
    }
    game->PlaceCursor(2, 1);
    for (const int size : {232, 300, 464}) {
        SCOPED_TRACE(size);
        const CRecordingDrawing dc = Paint(size, size);
        const int S = game->Layout().m_cellSize;
        const platform::Rect cell = Cell(2, 1);
        const int band = CueBand(S);
        // A text's box starts a fifth of the font height above the digit's ink, so the top row's
        // boxes may begin above the cell even where the ink does not. The search therefore starts
        // a quarter cell higher, which still misses the clue above, whose box begins half a cell
        // up.
        const auto marks = dc.TextsFrom({cell.left, cell.top - S / 4, cell.right, cell.bottom});
        ASSERT_EQ(marks.size(), 9u);
        // The frames are the fills drawn over the cell after its interior.
        const platform::Rect interior{cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1};
        const auto filled = std::find_if(dc.fills.begin(), dc.fills.end(),
                                         [&](const auto& fill) { return fill.rect == interior; });
        ASSERT_NE(filled, dc.fills.end());
        std::vector<platform::Rect> frames;
        // Starting after the interior leaves out the background and the cell's own fill, which
        // would overlap every mark. The strict comparisons ask for a shared pixel: a rectangle
        // that merely touches the cell's edge is not collected.
        for (auto fill = filled + 1; fill != dc.fills.end(); ++fill) {
            if (fill->rect.left < cell.right && fill->rect.right > cell.left &&
                fill->rect.top < cell.bottom && fill->rect.bottom > cell.top) {
                frames.push_back(fill->rect);
            }
        }
        // Without this, a paint that draws no frames would pass, since the overlap loop below
        // would have nothing to compare.
        ASSERT_FALSE(frames.empty());
        const int height = static_cast<int>(game->Layout().m_markFontHeight);
        for (const auto& mark : marks) {
            // The digit's ink: from the baseline up, two fifths of the font wide.
            const int baseline = mark.rect.top + height * 4 / 5;
            // Digits are centred across their box, so the ink reaches a fifth of the font height
            // to either side of the middle. With a font height of 20, the baseline is 16 below the
            // box's top, the ink runs from 4 to 16, and it spans 4 pixels left and right of the
            // middle.
            const int middle = (mark.rect.left + mark.rect.right) / 2;
            const platform::Rect ink{middle - height / 5, baseline - height * 3 / 5,
                                     middle + height / 5, baseline};
            EXPECT_GE(ink.left, cell.left + 1 + band) << mark.text;
            EXPECT_LE(ink.right, cell.right - 1 - band) << mark.text;
            EXPECT_GE(ink.top, cell.top + 1 + band) << mark.text;
            EXPECT_LE(ink.bottom, cell.bottom - 1 - band) << mark.text;
            for (const platform::Rect& frame : frames) {
                const bool hidden = frame.left < ink.right && frame.right > ink.left &&
                                    frame.top < ink.bottom && frame.bottom > ink.top;
                EXPECT_FALSE(hidden) << mark.text;
            }
        }
    }
}

TEST_F(PaintBoardTest, LargerGridsGetFontsOfTheirOwn) {
    game->OnEnterByHand(4); // 14 x 14
    Paint(ReferenceWidth, ReferenceHeight);
    // The reference height of 227 divided by 14 gives 16, and 14 * 16 = 224 leaves a margin both
    // ways, so no pixel is taken off. Three lines of marks within 16 pixels then limit the mark
    // font to a height of 5.
    EXPECT_EQ(game->Layout().m_cellSize, 16);
    EXPECT_GT(game->Layout().m_digitFontHeight, game->Layout().m_clueFontHeight);
    EXPECT_LE(game->Layout().m_digitFontHeight, 16u);
    EXPECT_LE(3 * game->Layout().m_markFontHeight, 16u);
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
    // The grid is looked up from the end of the list, because clue diagonals may come before it.
    // With fewer than 20 lines, end() - 20 would point before the start, so the count must be
    // asserted first.
    ASSERT_GE(dc.lines.size(), 20u);
    // The last 20 lines: 10 vertical, then 10 horizontal, 2 pixels in the theme's colour.
    const auto grid = dc.lines.end() - 20;
    // Nine cells need ten lines each way, the outer two being the board's border. Across they run
    // from 3 to 3 + 9 * 25 = 228, down from 1 to 226.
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
        EXPECT_EQ(h.color, game->BoardColors().line);
    }
}

TEST_F(PaintBoardTest, ClueCellsShowTheSumsTheirNeighboursCall) {
    SetUpSmallBoard();
    CRecordingDrawing dc = Paint(ReferenceWidth, ReferenceHeight);
    const int S = game->Layout().m_cellSize;
    ASSERT_EQ(S, 75);

    // Diagonals only on the four clue cells in theme colours, in this order.
    std::vector<std::pair<int, int>> diagonals;
    for (const CRecordingDrawing::TLine& line : dc.lines) {
        // A diagonal changes in both coordinates, while a grid line keeps one of them. The ends
        // lie S - 1 = 74 pixels apart, so the stroke stops short of the next cell's grid line.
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
    // The box is the whole cell moved by S / 6 = 12 across and S / 2 = 37 down, so it reaches into
    // the neighbours. The sum still counts as this cell's because the box starts here.
    EXPECT_EQ(down[0].rect, (platform::Rect{downCell.left + S / 6, downCell.top + S / 2,
                                            downCell.right + S / 6, downCell.bottom + S / 2}));
    // The clue font follows the size class, not the actual cell: this board is in class 0, so it
    // gets the 15 that a 6 x 6 board has at this size, although its cells are 75 pixels instead of
    // 37.
    EXPECT_EQ(down[0].fontHeight, 15);
    EXPECT_EQ(down[0].format, platform::TextLeft | platform::TextTop);
    EXPECT_EQ(down[0].color, game->BoardColors().text);

    // An across-only cell in the last row shows one sum from the middle, near the top.
    const platform::Rect acrossCell = Cell(0, 2);
    // The box starts S / 2 = 37 pixels into the cell and 3 below its top. The searched strip ends
    // at 38, just wide enough to contain that starting corner.
    const auto across = dc.TextsFrom(
        {acrossCell.left, acrossCell.top, acrossCell.left + S / 2 + 1, acrossCell.bottom});
    ASSERT_EQ(across.size(), 1u);
    EXPECT_EQ(across[0].text, "4");
    EXPECT_EQ(across[0].rect,
              (platform::Rect{acrossCell.left + S / 2, acrossCell.top + S / 20,
                              acrossCell.right + S / 2, acrossCell.bottom + S / 20}));

    // The corner heads no run: no text there, and no diagonal (above).
    EXPECT_TRUE(dc.TextsFrom(Cell(0, 0)).empty());

    // Newspaper colours, as on the printed page: the clue cells get their
    // diagonal in black and their sums centred in its two triangles, in the
    // page's font height; the blank corner is black.
    dc = Paint(ReferenceWidth, ReferenceHeight, false);
    int blackDiagonals = 0;
    for (const CRecordingDrawing::TLine& line : dc.lines) {
        if (line.x0 != line.x1 && line.y0 != line.y1) {
            ++blackDiagonals;
            EXPECT_EQ(line.color, Black);
            EXPECT_EQ(line.penWidth, newspaper_look::ThinLine(S));
        }
    }
    EXPECT_EQ(blackDiagonals, 4);
    const auto printedDown = dc.TextsFrom(downCell);
    ASSERT_EQ(printedDown.size(), 1u);
    // The expected box and font height come from the newspaper_look functions rather than from
    // numbers, so this checks that the screen agrees with those functions; a change made there
    // moves both sides together.
    EXPECT_EQ(printedDown[0].rect, newspaper_look::DownClue(downCell.left, downCell.top, S));
    EXPECT_EQ(printedDown[0].fontHeight, newspaper_look::ClueHeight(S));
    EXPECT_EQ(printedDown[0].format, platform::TextCenter);
    EXPECT_TRUE(dc.TextsFrom(Cell(0, 0)).empty());
}

TEST_F(PaintBoardTest, RemainingSumsAndTheirColours) {
    SetUpSmallBoard();
    struct TCase {
        bool showRemaining, handEntry, themeColors;
        const char* shown;
        std::optional<platform::Color> color; // none: the theme's text colour
    };
    // The clue is 4 and its run holds 2 + 5, so the remaining sum is 4 - 7 = -3. It is red in
    // theme colours but black in the newspaper look. Hand entry overrides the setting: the plain 4
    // is expected even with remaining sums switched on.
    const TCase cases[] = {
        {false, false, true, "4", std::nullopt},
        {true, false, true, "-3", Red},
        {true, false, false, "-3", Black},
        {true, true, true, "4", std::nullopt}, // while writing in a puzzle the clue shows
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "remaining " << c.showRemaining << ", hand entry "
                                          << c.handEntry << ", theme " << c.themeColors);
        ChangeSettings([&](CSettings& settings) { settings.m_showRemaining = c.showRemaining; });
        // Both branches rebuild the board, so a case does not depend on the mode or digits its
        // predecessor left behind.
        if (c.handEntry) {
            WriteInSmallBoard();
        } else {
            SetUpSmallBoard();
        }
        const CRecordingDrawing dc = Paint(ReferenceWidth, ReferenceHeight, c.themeColors);
        const platform::Rect cell = Cell(0, 2);
        const auto texts = dc.TextsFrom(
            {cell.left + 1, cell.top, cell.left + game->Layout().m_cellSize, cell.bottom});
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.shown);
        EXPECT_EQ(texts[0].color, c.color.value_or(game->BoardColors().text));
    }
    // The row above still has 8 - 1 left.
    ChangeSettings([](CSettings& settings) { settings.m_showRemaining = true; });
    // The last case ended in hand entry, where clues show their full sums. Putting the board back
    // in play is what lets the 7 appear instead of the 8.
    SetUpSmallBoard();
    const CRecordingDrawing dc = Paint(ReferenceWidth, ReferenceHeight);
    const platform::Rect cell = Cell(0, 1);
    const auto texts =
        dc.TextsFrom({cell.left + 1, cell.top, cell.left + game->Layout().m_cellSize, cell.bottom});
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
    // The count covers the whole board, so a zero drawn in one of the four black cells would fail
    // here. The 16 has a black cell directly to its right, which shows that a typed sum is drawn
    // before it has a run.
    ASSERT_EQ(dc.texts.size(), 1u);
    EXPECT_EQ(dc.texts[0].text, "16");
}

TEST_F(PaintBoardTest, DigitsAndTheirColours) {
    SetUpSmallBoard();
    game->ChooseTheme(2); // Gray: text and locked colours differ
    game->ApplyColorTheme();
    // An EXPECT failure does not stop the test, so an empty result is returned as a blank text
    // rather than indexed, and the caller's comparisons fail in the ordinary way.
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
    EXPECT_EQ(free.rect, (platform::Rect{cell.left + 1, cell.top + 1 + game->Layout().m_digitNudge,
                                         cell.right - 1, cell.bottom - 1}));
    EXPECT_EQ(free.color, game->BoardColors().text);
    EXPECT_EQ(digitIn(dc, 1, 2).color, game->BoardColors().locked);
    EXPECT_EQ(digitIn(Paint(ReferenceWidth, ReferenceHeight, false), 1, 2).color, Black);

    // Showing the solution asks a question first, so the Yes has to be waiting before the call.
    // While the solution is shown, the locked 2 takes the ordinary text colour.
    desktop.answers = {platform::MessageAnswer::Yes};
    game->OnShowHideSolution();
    ASSERT_TRUE(game->SolutionShown());
    EXPECT_EQ(digitIn(Paint(ReferenceWidth, ReferenceHeight), 1, 2).color,
              game->BoardColors().text);
    // The solution must be hidden again before the tap below, because taps are ignored while it is
    // shown and no flash would start.
    game->OnShowHideSolution();
    ASSERT_FALSE(game->SolutionShown());

    // The flash is red in both looks, over the locked colour too: a 2 in
    // (1, 1) is refused for the locked 2 below it.
    game->SetPen(2);
    ASSERT_EQ(game->TapCell(1, 1, false), CPuzzleGame::TapResult::Flashed);
    ASSERT_TRUE(game->Play().flashOn);
    // The flash sits on the digit that is repeated, (1, 2), not on the tapped cell. The 1 in (1,
    // 1) keeps its ordinary colour.
    ASSERT_EQ(game->Play().flashX, 1);
    ASSERT_EQ(game->Play().flashY, 2);
    EXPECT_EQ(digitIn(Paint(ReferenceWidth, ReferenceHeight), 1, 2).color, Red);
    EXPECT_EQ(digitIn(Paint(ReferenceWidth, ReferenceHeight, false), 1, 2).color, Red);
    EXPECT_EQ(digitIn(Paint(ReferenceWidth, ReferenceHeight), 1, 1).color,
              game->BoardColors().text);
}

TEST_F(PaintBoardTest, CellsFillTheirInteriorsInTheLooksColours) {
    SetUpSmallBoard();
    const platform::Color whiteCell =
        Rgb(game->BoardColors().cellRgb[0], game->BoardColors().cellRgb[1],
            game->BoardColors().cellRgb[2]);
    const platform::Color blackCell =
        Rgb(game->BoardColors().blackRgb[0], game->BoardColors().blackRgb[1],
            game->BoardColors().blackRgb[2]);
    // A cell is recognised by a fill that matches its interior exactly, one pixel in from the
    // edges. When there is none, ADD_FAILURE records it and a default colour is returned, so the
    // remaining cells are still checked.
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
    EXPECT_EQ(fillOf(dc, 1, 0), White); // a clue cell
    EXPECT_EQ(fillOf(dc, 2, 1), White);
    // A blank black cell is black to its edges, as on paper.
    const auto whole = std::find_if(dc.fills.begin(), dc.fills.end(),
                                    [&](const auto& fill) { return fill.rect == Cell(0, 0); });
    ASSERT_NE(whole, dc.fills.end());
    EXPECT_EQ(whole->color, Black);
}

TEST_F(PaintBoardTest, MarksStandInTheirThirdsInsideTheCursorsBand) {
    SetUpSmallBoard();
    const CRecordingDrawing dc = Paint(ReferenceWidth, ReferenceHeight);
    const auto marks = dc.TextsFrom(Cell(2, 1));
    ASSERT_EQ(marks.size(), 2u); // byte 0 is never drawn
    const int S = game->Layout().m_cellSize;
    const int height = static_cast<int>(game->Layout().m_markFontHeight);
    // The recorder's digits: three fifths of the character cell above a
    // baseline at four fifths.
    const int ink = height * 3 / 5;
    const int ascent = height * 4 / 5;
    const int area = MarkArea(S);
    const platform::Rect cell = Cell(2, 1);
    const int left = cell.left + 1 + CueBand(S);
    const int top = cell.top + 1 + CueBand(S);
    // Digits stand three to a row in reading order, so 1 belongs in column 0, row 0, and 9 in
    // column 2, row 2. These two opposite corners reveal a wrong offset or a wrong spacing.
    for (const auto& [mark, column, row] : {std::tuple{marks[0], 0, 0}, {marks[1], 2, 2}}) {
        SCOPED_TRACE(mark.text);
        // The centre of a third lies an odd number of sixths into the area: with an area of 60 the
        // centres are at 10, 30 and 50. Multiplying before dividing keeps the rounding error below
        // one pixel.
        const int centreX = left + (2 * column + 1) * area / 6;
        const int centreY = top + (2 * row + 1) * area / 6;
        EXPECT_EQ((mark.rect.left + mark.rect.right) / 2, centreX);
        // The digit's ink, from the baseline up, is centred on its third.
        EXPECT_EQ(mark.rect.top + ascent, centreY + ink / 2);
        EXPECT_EQ(mark.format, platform::TextCenter | platform::TextTop);
        EXPECT_EQ(mark.fontHeight, height);
    }
    EXPECT_EQ(marks[0].text, "1");
    EXPECT_EQ(marks[1].text, "9");
}

TEST_F(PaintBoardTest, AFinishedRunShowsItsTickNeverAZero) {
    // Both switches matter: remaining sums would turn each finished clue into a 0, as in 3 - 1 -
    // 2, and the conflict marks put a tick in its place. The fixture turned the marks off.
    game->SetConflictMarks(true);
    ChangeSettings([](CSettings& settings) { settings.m_showRemaining = true; });
    PutOnBoard(*game,
               "#  4\\ 6\\ #\n"
               "\\3  1  2  #\n"
               "\\7  3  4  #\n"
               "#  #  #  #\n",
               0);
    // The board as solved, and the solution shown over an empty board.
    for (const bool solutionShown : {false, true}) {
        SCOPED_TRACE(solutionShown ? "solution shown" : "solved");
        if (solutionShown) {
            desktop.answers = {platform::MessageAnswer::Yes};
            game->OnShowHideSolution();
            ASSERT_TRUE(game->SolutionShown());
        }
        const CRecordingDrawing dc = Paint(ReferenceWidth, ReferenceHeight);
        for (const platform::Rect clue : {Cell(0, 1), Cell(0, 2), Cell(1, 0), Cell(2, 0)}) {
            for (const auto& text : dc.TextsFrom(clue)) {
                EXPECT_NE(text.text, "0");
            }
            // Two strokes of a tick in each clue cell.
            int strokes = 0;
            for (const auto& line : dc.lines) {
                // The strict comparisons drop the lines that start on the cell's edge: grid lines
                // and the clue's own diagonal, which begins at the corner. What remains starts
                // inside the cell, and each such line adds one to the count.
                strokes += line.x0 > clue.left && line.x0 < clue.right && line.y0 > clue.top &&
                           line.y0 < clue.bottom && line.x1 > clue.left && line.x1 < clue.right;
            }
            EXPECT_GE(strokes, 2);
        }
    }
    // Switched off, the design's zeros are back.
    game->SetConflictMarks(false);
    const CRecordingDrawing plain = Paint(ReferenceWidth, ReferenceHeight);
    ASSERT_EQ(plain.TextsFrom(Cell(0, 1)).size(), 1u);
    EXPECT_EQ(plain.TextsFrom(Cell(0, 1))[0].text, "0");
}

} // namespace

namespace {

// What a paint drew, moved by (dx, dy).
CRecordingDrawing Shifted(CRecordingDrawing dc, int dx, int dy) {
    // The recording is passed by value, so the shift works on a copy and the caller's stays as
    // painted. Colours, pen widths and texts are carried over unchanged.
    const auto move = [&](platform::Rect& rect) {
        rect = {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
    };
    for (CRecordingDrawing::TFill& fill : dc.fills) {
        move(fill.rect);
    }
    for (CRecordingDrawing::TLine& line : dc.lines) {
        line = {line.x0 + dx, line.y0 + dy, line.x1 + dx, line.y1 + dy, line.penWidth, line.color};
    }
    for (CRecordingDrawing::TText& text : dc.texts) {
        move(text.rect);
    }
    return dc;
}

bool Inside(const platform::Rect& rect, const platform::Rect& area) {
    // Shared edges count as inside, so the background fill, which equals the area, passes.
    return rect.left >= area.left && rect.top >= area.top && rect.right <= area.right &&
           rect.bottom <= area.bottom;
}

} // namespace

// The board painted into a rectangle away from the corner is the same board,
// moved there, and nothing of it falls outside the rectangle.
TEST_F(PaintBoardTest, PaintsIntoTheRectangleItIsGivenAndNowhereElse) {
    SetUpSmallBoard();
    // The conflict marks and the cursor are switched on so that ticks and frames are also tested
    // away from the corner. Code that forgets the offset would go unnoticed in paints at (0, 0).
    game->SetConflictMarks(true);
    game->PlaceCursor(2, 1);
    constexpr int Left = 300;
    constexpr int Top = 150;
    const platform::Rect area{Left, Top, Left + ReferenceWidth, Top + ReferenceHeight};
    for (const bool paused : {false, true}) {
        if (paused) {
            game->OnPause();
            ASSERT_TRUE(game->Play().paused);
        }
        for (const bool themeColors : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "paused " << paused << ", theme " << themeColors);
            const CRecordingDrawing atCorner = Paint(ReferenceWidth, ReferenceHeight, themeColors);
            // The layout is copied because the next paint overwrites it. The cell size has to stay
            // equal, while the origin moves by exactly Left and Top.
            const CBoardLayout cornerLayout = game->Layout();
            CRecordingDrawing away;
            game->PaintBoard(away, Left, Top, ReferenceWidth, ReferenceHeight, themeColors);
            EXPECT_EQ(game->Layout().m_originX, cornerLayout.m_originX + Left);
            EXPECT_EQ(game->Layout().m_originY, cornerLayout.m_originY + Top);
            EXPECT_EQ(game->Layout().m_cellSize, cornerLayout.m_cellSize);

            const CRecordingDrawing expected = Shifted(atCorner, Left, Top);
            // The counts are asserted before the loops because these index both recordings with
            // the same i; a shorter expected list would be read past its end.
            ASSERT_EQ(away.fills.size(), expected.fills.size());
            ASSERT_EQ(away.lines.size(), expected.lines.size());
            ASSERT_EQ(away.texts.size(), expected.texts.size());
            EXPECT_FALSE(away.texts.empty());
            for (size_t i = 0; i < away.fills.size(); ++i) {
                EXPECT_EQ(away.fills[i].rect, expected.fills[i].rect) << i;
                EXPECT_EQ(away.fills[i].color, expected.fills[i].color) << i;
                EXPECT_TRUE(Inside(away.fills[i].rect, area)) << i;
            }
            for (size_t i = 0; i < away.lines.size(); ++i) {
                const CRecordingDrawing::TLine& line = away.lines[i];
                EXPECT_EQ(line.x0, expected.lines[i].x0) << i;
                EXPECT_EQ(line.y1, expected.lines[i].y1) << i;
                // A stroke may be drawn in either direction, so its ends are sorted into a
                // rectangle before the test; Inside expects left and top to be the smaller values.
                EXPECT_TRUE(Inside({std::min(line.x0, line.x1), std::min(line.y0, line.y1),
                                    std::max(line.x0, line.x1), std::max(line.y0, line.y1)},
                                   area))
                    << i;
            }
            // A sum's box may reach past the board's edge: its text starts at
            // the box's top left corner.
            for (size_t i = 0; i < away.texts.size(); ++i) {
                const platform::Rect& box = away.texts[i].rect;
                EXPECT_EQ(away.texts[i].text, expected.texts[i].text) << i;
                EXPECT_EQ(box, expected.texts[i].rect) << i;
                EXPECT_TRUE(Inside({box.left, box.top, box.left + 1, box.top + 1}, area))
                    << away.texts[i].text;
            }
        }
    }
}
