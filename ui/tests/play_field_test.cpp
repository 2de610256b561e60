#include "engine/grid_text.h"
#include "engine/puzzle_sheet.h"
#include "game/board_colors.h"
#include "game/cell_description.h"
#include "game/color_themes.h"
#include "game/puzzle_game.h"
#include "game/tests/board_picture.h"
#include "ui/play_field.h"
#include "ui/qt_desktop.h"
#include "ui/tests/modal.h"

#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

namespace {

// The 3 x 3 board of the tests with the player's digits: row 1 holds a and b,
// row 2 c and d, "." for none. Its solution is 1 2 over 3 4.
std::string SmallBoard(char a = '.', char b = '.', char c = '.', char d = '.') {
    return std::string("#  4\\ 6\\\n\\3  ") + a + "  " + b + "\n\\7  " + c + "  " + d + "\n";
}

// A 3 x 3 board on a play field of the reference size.
class PlayFieldTest : public ::testing::Test {
protected:
    PlayFieldTest() {
        game = std::make_unique<CPuzzleGame>(desktop, folder.path().toStdString());
        PutOnBoard(*game, SmallBoard(), 0);
        field = std::make_unique<CPlayField>(*game, nullptr);
        field->resize(ReferenceWidth, ReferenceHeight);
    }

    // The settings as the Settings dialog stores them.
    void ChangeSettings(const std::function<void(CSettings&)>& change) {
        CSettings settings = game->Settings();
        change(settings);
        ASSERT_TRUE(game->StoreSettings(settings));
    }
    QImage Render(int theme, bool newspaper) {
        ChangeSettings([&](CSettings& settings) {
            settings.m_theme = theme;
            settings.m_newspaperColors = newspaper;
        });
        game->ApplyColorTheme();
        return field->RenderBoard();
    }
    // The small board opened as a file with its solution, so that the
    // player's digits can be wrong.
    void PutSmallBoardWithSolution(const std::string& picture) {
        TGridText grid;
        std::string error;
        std::istringstream in(picture);
        ASSERT_TRUE(ReadGridText(in, grid, error)) << error;
        TPuzzleSheet sheet = PuzzleSheetOfGrid(grid);
        sheet.solution = {0, 0, 0, 0, 1, 2, 0, 3, 4};
        sheet.automaticMarks = false;
        ASSERT_TRUE(game->InstallPuzzleSheet(sheet));
    }
    // A digit that its run refuses, tapped into the cell: the digit it
    // meets in the run flashes.
    void FlashAgainst(int digit, int x, int y) {
        game->SetPen(digit);
        ASSERT_EQ(game->TapCell(x, y, false), CPuzzleGame::TapResult::Flashed);
        game->SetPen(PenErase);
    }
    // Pixels of exactly this colour inside a cell's interior.
    int CountInCell(const QImage& image, int x, int y, QColor color) const {
        const int S = game->Layout().m_cellSize;
        const int x0 = game->Layout().m_originX + x * S;
        const int y0 = game->Layout().m_originY + y * S;
        int count = 0;
        for (int py = y0 + 2; py < y0 + S - 1; ++py) {
            for (int px = x0 + 2; px < x0 + S - 1; ++px) {
                count += image.pixelColor(px, py) == color;
            }
        }
        return count;
    }
    // Strongly red pixels of a cell, antialiased edges of red text included.
    int RedInCell(const QImage& image, int x, int y) const {
        const int S = game->Layout().m_cellSize;
        const int x0 = game->Layout().m_originX + x * S;
        const int y0 = game->Layout().m_originY + y * S;
        int count = 0;
        for (int py = y0 + 2; py < y0 + S - 1; ++py) {
            for (int px = x0 + 2; px < x0 + S - 1; ++px) {
                const QColor c = image.pixelColor(px, py);
                count += c.red() > 200 && c.green() < 90 && c.blue() < 90;
            }
        }
        return count;
    }
    QColor InteriorColour(const QImage& image, int x, int y) const {
        const int S = game->Layout().m_cellSize;
        // Near the bottom-left corner, clear of the diagonal, the sums and the
        // band of the cursor's frames.
        return image.pixelColor(game->Layout().m_originX + x * S + CueBand(S) + 2,
                                game->Layout().m_originY + y * S + S - CueBand(S) - 3);
    }

    QTemporaryDir folder;
    CQtDesktop desktop;
    std::unique_ptr<CPuzzleGame> game;
    std::unique_ptr<CPlayField> field;
};

TEST_F(PlayFieldTest, NothingIsPaintedWithoutAPuzzle) {
    CPuzzleGame empty(desktop, folder.path().toStdString());
    CPlayField emptyField(empty, nullptr);
    emptyField.resize(ReferenceWidth, ReferenceHeight);
    EXPECT_TRUE(emptyField.RenderBoard().isNull());
    // A new game that cannot be made leaves no puzzle on the board.
    ASSERT_FALSE(game->StartNewGame(MinGameSide, MinGameSide));
    ASSERT_FALSE(game->Active());
    EXPECT_TRUE(field->RenderBoard().isNull());
}

TEST_F(PlayFieldTest, ThemesAndNewspaperColoursFillTheCells) {
    struct TCase {
        int theme;
        bool newspaper;
        QColor white, black;
    };
    const TCase cases[] = {
        {0, false, QColor(122, 161, 230), QColor(27, 86, 197)},
        {1, false, QColor(0, 172, 53), QColor(0, 84, 28)},
        {2, false, QColor(240, 240, 240), QColor(128, 128, 128)},
        {3, false, QColor(132, 106, 206), QColor(75, 43, 150)},
        {4, false, QColor(190, 12, 67), QColor(109, 31, 57)},
        {3, true, QColor(Qt::white), QColor(Qt::black)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "theme " << c.theme << ", newspaper " << c.newspaper);
        const QImage image = Render(c.theme, c.newspaper);
        EXPECT_EQ(InteriorColour(image, 1, 2), c.white);
        EXPECT_EQ(InteriorColour(image, 0, 0), c.black);
        // The margin stays white.
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    }
    // Newspaper colours fill the black cell without clues black, as on paper;
    // the theme draws no diagonal there (lines in white).
    const int S = game->Layout().m_cellSize;
    EXPECT_EQ(CountInCell(Render(0, true), 0, 0, Qt::black), (S - 3) * (S - 3));
    EXPECT_EQ(CountInCell(Render(0, false), 0, 0, QColor(255, 255, 255)), 0);
}

TEST_F(PlayFieldTest, ANegativeRemainingSumIsRedOnlyInTheme) {
    game->SetConflictMarks(false); // the board as the design draws it
    ChangeSettings([](CSettings& settings) { settings.m_showRemaining = true; });
    PutOnBoard(*game, SmallBoard('.', '.', '5', '4'), 0); // 9 in a run of 7
    EXPECT_GT(RedInCell(Render(0, false), 0, 2), 0);
    EXPECT_EQ(RedInCell(Render(0, true), 0, 2), 0);
    ChangeSettings([](CSettings& settings) { settings.m_showRemaining = false; });
    EXPECT_EQ(RedInCell(Render(0, false), 0, 2), 0);
}

TEST_F(PlayFieldTest, LockedDigitsAndTheFlashHaveTheirColours) {
    PutOnBoard(*game, SmallBoard('1', '2', '3'), 0, {{1, 1}, {2, 1}}); // 3 not locked
    const QColor locked(80, 80, 100); // the Gray theme's locked digits
    const QImage gray = Render(2, false);
    EXPECT_GT(CountInCell(gray, 1, 1, locked), 0);
    EXPECT_EQ(CountInCell(gray, 1, 2, locked), 0);
    EXPECT_GT(CountInCell(gray, 1, 2, Qt::black), 0);

    FlashAgainst(1, 1, 2);
    ASSERT_EQ(QPoint(game->Play().flashX, game->Play().flashY), QPoint(1, 1));
    EXPECT_GT(RedInCell(Render(2, false), 1, 1), 0);
    EXPECT_GT(RedInCell(Render(2, true), 1, 1), 0);
    EXPECT_EQ(RedInCell(Render(2, false), 1, 2), 0);
}

// The looks a player can choose: the five fixed themes, the System theme on a
// light and on a dark desktop, and the newspaper look.
struct TLook {
    const char* name;
    int theme;
    color_themes::TDesktopPalette desktop;
    bool newspaper;
};
const TLook Looks[] = {
    {"Blue", 0, {}, false},
    {"Green", 1, {}, false},
    {"Gray", 2, {}, false},
    {"Purple", 3, {}, false},
    {"Red", 4, {}, false},
    {"System light", 5, {0xFFFFFF, 0x000000, 0xC68C30}, false},
    {"System dark", 5, {0x2D2D2D, 0xFFFFFF, 0xDA822A}, false},
    {"newspaper", 0, {}, true},
};

// Pixels inside a cell's band whose grey differs from the grey at the
// background point by more than a quarter of the range, row by row.
std::vector<int> GreyInkRows(const QImage& image, const CBoardLayout& layout, int x, int y,
                             QPoint background) {
    const int S = layout.m_cellSize;
    const int x0 = layout.m_originX + x * S;
    const int y0 = layout.m_originY + y * S;
    const int paper = qGray(image.pixel(x0 + background.x(), y0 + background.y()));
    const int band = CueBand(S);
    std::vector<int> rows;
    for (int py = y0 + 1 + band; py < y0 + S - 1 - band; ++py) {
        int count = 0;
        for (int px = x0 + 1 + band; px < x0 + S - 1 - band; ++px) {
            count += std::abs(qGray(image.pixel(px, py)) - paper) > 64;
        }
        rows.push_back(count);
    }
    return rows;
}

TEST_F(PlayFieldTest, LockedDigitsAndTheCursorsRunsShowInGreyInEveryLook) {
    PutOnBoard(*game, SmallBoard('1', '.', '.', '1'), 0, {{1, 1}}); // the same digit, not locked
    for (const TLook& look : Looks) {
        SCOPED_TRACE(look.name);
        ASSERT_TRUE(game->StoreTheme(look.theme));
        game->SetDesktopPalette(look.desktop);
        game->HideCursor();
        QImage image = Render(look.theme, look.newspaper);
        const CBoardLayout& layout = game->Layout();
        const int S = layout.m_cellSize;
        // Below the unlocked digit's lowest ink the locked one has an underline.
        const QPoint corner(CueBand(S) + 1, CueBand(S) + 1);
        const std::vector<int> plain = GreyInkRows(image, layout, 2, 2, corner);
        const std::vector<int> locked = GreyInkRows(image, layout, 1, 1, corner);
        const auto lowest = std::find_if(plain.rbegin(), plain.rend(), [](int n) { return n > 0; });
        ASSERT_NE(lowest, plain.rend());
        const auto below = static_cast<size_t>(plain.rend() - lowest) + 1;
        int underline = 0;
        for (size_t row = below; row < locked.size(); ++row) {
            underline += locked[row];
        }
        EXPECT_GT(underline, S / 8);

        // The cursor on (2, 1): the cells of its across run are framed along
        // the run's edges, in grey as well as in colour; a cell outside both
        // runs is not.
        game->PlaceCursor(2, 1);
        image = Render(look.theme, look.newspaper);
        const QPoint middle(S / 2, S / 2 + S / 4);
        const auto topEdge = [&](int x, int y) {
            const int x0 = layout.m_originX + x * S;
            const int y0 = layout.m_originY + y * S;
            return std::abs(qGray(image.pixel(x0 + S / 2, y0 + 1)) -
                            qGray(image.pixel(x0 + middle.x(), y0 + middle.y())));
        };
        EXPECT_GT(topEdge(1, 1), 64);
        EXPECT_GT(topEdge(0, 1), 64);
        EXPECT_EQ(topEdge(1, 2), 0);
    }
}

// Colours between the painter's form, red in the low byte, and Qt's.
QColor FromBoard(uint32_t color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}
uint32_t ToBoard(QColor color) {
    return Rgb(static_cast<uint32_t>(color.red()), static_cast<uint32_t>(color.green()),
               static_cast<uint32_t>(color.blue()));
}

TEST_F(PlayFieldTest, TheCursorsRunsAndTheirCluesAreTintedInEveryLook) {
    game->PlaceCursor(2, 1); // across 3 from (0, 1), down 6 from (2, 0)
    for (int theme = 0; theme < 5; ++theme) {
        for (const bool newspaper : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "theme " << theme << ", newspaper " << newspaper);
            const QImage plain = [&] {
                game->HideCursor();
                return Render(theme, newspaper);
            }();
            game->PlaceCursor(2, 1);
            const QImage image = Render(theme, newspaper);
            const uint32_t text = newspaper ? Rgb(0, 0, 0) : game->BoardColors().text;
            const auto tinted = [&](const QImage& from, int x, int y) {
                return FromBoard(board_colors::RunTint(ToBoard(InteriorColour(from, x, y)), text));
            };
            for (const QPoint cell : {QPoint(1, 1), QPoint(0, 1), QPoint(2, 2), QPoint(2, 0)}) {
                EXPECT_EQ(InteriorColour(image, cell.x(), cell.y()),
                          tinted(plain, cell.x(), cell.y()))
                    << cell.x() << ", " << cell.y();
            }
            // Outside the two runs nothing changes.
            EXPECT_EQ(InteriorColour(image, 1, 2), InteriorColour(plain, 1, 2));
            EXPECT_EQ(InteriorColour(image, 0, 0), InteriorColour(plain, 0, 0));
            // The cursor's frame, in black or white, whichever stands out.
            const int S = game->Layout().m_cellSize;
            const QColor frame = image.pixelColor(game->Layout().m_originX + 2 * S + 2,
                                                  game->Layout().m_originY + S + S / 2);
            EXPECT_TRUE(frame == QColor(Qt::black) || frame == QColor(Qt::white));
            EXPECT_GE(
                board_colors::ContrastRatio(ToBoard(frame), ToBoard(InteriorColour(image, 2, 2))),
                3.0);
        }
    }
}

TEST_F(PlayFieldTest, TheFlashAndTheMistakeMarksShowInShapeInTheRedTheme) {
    PutSmallBoardWithSolution(SmallBoard('1', '.', '.', '3')); // wrong: 4 belongs at (2, 2)
    // Pixels of one colour along the cell's middle row and its rising diagonal.
    const auto along = [&](const QImage& image, int x, int y, QColor color, bool diagonal) {
        const int size = game->Layout().m_cellSize;
        const int x0 = game->Layout().m_originX + x * size;
        const int y0 = game->Layout().m_originY + y * size;
        const int middle = y0 + 1 + game->Layout().m_digitNudge +
                           static_cast<int>(game->Layout().m_digitFontHeight) / 2;
        int count = 0;
        for (int i = size / 4; i < size - size / 4; ++i) {
            const QPoint at = diagonal ? QPoint(x0 + i, y0 + size - i) : QPoint(x0 + i, middle);
            count += image.pixelColor(at) == color;
        }
        return count;
    };
    Render(4, false); // lays the board out
    const int half = game->Layout().m_cellSize / 2;
    const QImage quiet = Render(4, false);
    EXPECT_EQ(along(quiet, 1, 1, Qt::red, false), 0);
    EXPECT_EQ(along(quiet, 2, 2, Qt::red, true), 0);

    ASSERT_EQ(game->CheckForMistakes(), 1);
    ASSERT_EQ(game->Mistakes()[2][2], 1);
    FlashAgainst(1, 2, 1);
    ASSERT_EQ(QPoint(game->Play().flashX, game->Play().flashY), QPoint(1, 1));
    const QImage cues = Render(4, false);
    // Struck through across the digit, and out corner to corner, in red
    // edged with white, which the crimson cell shows.
    EXPECT_GE(along(cues, 1, 1, Qt::red, false), half * 9 / 10);
    EXPECT_GE(along(cues, 2, 2, Qt::red, true), half * 9 / 10);
    const auto whiteNear = [&](const QImage& image, int x, int y) {
        return CountInCell(image, x, y, Qt::white);
    };
    EXPECT_GT(whiteNear(cues, 1, 1), whiteNear(quiet, 1, 1) + half);
    EXPECT_GT(whiteNear(cues, 2, 2), whiteNear(quiet, 2, 2) + half);
    // While the solution is shown, no mark stands on its digits.
    WithModal(
        [&] {
            game->ToggleSolution();
            return 0;
        },
        [](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            box->button(QMessageBox::Yes)->click();
        });
    ASSERT_TRUE(game->SolutionShown());
    ASSERT_EQ(game->Mistakes()[2][2], 1);
    EXPECT_EQ(along(Render(4, false), 2, 2, Qt::red, true), 0);
}

// Pixels of a cell that tell two renders apart in grey alone, so that a mark
// counts only when it shows without its colour.
int GreyChangesInCell(const CPuzzleGame& game, const QImage& a, const QImage& b, int x, int y) {
    const int S = game.Layout().m_cellSize;
    const int x0 = game.Layout().m_originX + x * S;
    const int y0 = game.Layout().m_originY + y * S;
    int count = 0;
    for (int py = y0 + 2; py < y0 + S - 1; ++py) {
        for (int px = x0 + 2; px < x0 + S - 1; ++px) {
            count += std::abs(qGray(a.pixel(px, py)) - qGray(b.pixel(px, py))) > 60;
        }
    }
    return count;
}

TEST_F(PlayFieldTest, EveryRunMarkIsAShapeInEveryLookAndIsReadOut) {
    struct TCase {
        const char* name;
        std::vector<std::pair<QPoint, int>> digits;
        bool remaining;
        QPoint marked;      // the cell whose pixels change with the marks
        const char* spoken; // what its description ends with
    };
    const TCase cases[] = {
        {"a repeated digit", {{{1, 1}, 1}, {{2, 1}, 1}}, false, {1, 1}, "repeated in its run"},
        {"its run's clue", {{{1, 1}, 1}, {{2, 1}, 1}}, false, {0, 1}, "across cannot be right"},
        {"a run over its sum", {{{1, 2}, 5}, {{2, 2}, 4}}, false, {0, 2}, "across cannot be right"},
        {"a full run with another sum",
         {{{1, 2}, 1}, {{2, 2}, 2}},
         false,
         {0, 2},
         "across cannot be right"},
        {"a run done", {{{1, 1}, 1}, {{2, 1}, 2}}, false, {0, 1}, "across done"},
        {"a run done, remaining sums shown",
         {{{1, 1}, 1}, {{2, 1}, 2}},
         true,
         {0, 1},
         "across done"},
    };
    // Blue, gray and newspaper colours.
    const std::pair<int, bool> looks[] = {{0, false}, {2, false}, {0, true}};
    for (const TCase& c : cases) {
        for (const auto& [theme, newspaper] : looks) {
            SCOPED_TRACE(::testing::Message()
                         << c.name << ", theme " << theme << ", newspaper " << newspaper);
            char digits[2][2] = {{'.', '.'}, {'.', '.'}};
            for (const auto& [cell, digit] : c.digits) {
                digits[cell.y() - 1][cell.x() - 1] = static_cast<char>('0' + digit);
            }
            PutOnBoard(*game, SmallBoard(digits[0][0], digits[0][1], digits[1][0], digits[1][1]),
                       0);
            ChangeSettings([&](CSettings& settings) { settings.m_showRemaining = c.remaining; });
            game->SetConflictMarks(false);
            const QImage plain = Render(theme, newspaper);
            EXPECT_FALSE(CellRemarks(*game, c.marked.x(), c.marked.y()).ends_with(c.spoken));
            game->SetConflictMarks(true);
            const QImage marked = Render(theme, newspaper);
            EXPECT_GT(GreyChangesInCell(*game, plain, marked, c.marked.x(), c.marked.y()), 8);
            EXPECT_TRUE(CellRemarks(*game, c.marked.x(), c.marked.y()).ends_with(c.spoken))
                << CellRemarks(*game, c.marked.x(), c.marked.y());
        }
    }
}

TEST_F(PlayFieldTest, TheDigitAtTheCursorLightsUpItsTwins) {
    // (2, 2) is in neither run of the cursor's cell.
    PutOnBoard(*game, SmallBoard('1', '2', '.', '1'), 0);
    const QImage before = Render(0, false);
    game->PlaceCursor(1, 1);
    const QImage lit = Render(0, false);
    EXPECT_NE(InteriorColour(lit, 2, 2), InteriorColour(before, 2, 2));
    // Not by the tint alone: a dot shows in grey too.
    EXPECT_GT(GreyChangesInCell(*game, before, lit, 2, 2), 4);
    EXPECT_TRUE(CellRemarks(*game, 2, 2).ends_with("same digit"));
    game->SetPen(3);
    ASSERT_EQ(game->TapCell(2, 2, false), CPuzzleGame::TapResult::Changed);
    EXPECT_EQ(InteriorColour(Render(0, false), 2, 2), InteriorColour(before, 2, 2));
    game->SetPen(1);
    ASSERT_EQ(game->TapCell(2, 2, false), CPuzzleGame::TapResult::Changed);
    // Without a digit under the cursor, the pad's digit decides.
    game->PlaceCursor(1, 2);
    game->SetPen(2);
    EXPECT_TRUE(CellRemarks(*game, 2, 1).ends_with("same digit"));
    EXPECT_FALSE(CellRemarks(*game, 2, 2).ends_with("same digit"));
}

} // namespace
