#include "game/puzzle_game.h"
#include "ui/play_field.h"
#include "ui/qt_desktop.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A 3 x 3 board on a play field of the reference size, 232 x 227:
//   #  #  #
//   #  1  2      clues: down 4 and 6, across 3 and 7
//   #  3  4
class PlayFieldTest : public ::testing::Test {
protected:
    PlayFieldTest() {
        game = std::make_unique<CPuzzleGame>(desktop, folder.path().toStdString());
        game->InstallSolvedGrid(3, 3, std::vector<int32_t>{-1, -1, -1, -1, 1, 2, -1, 3, 4});
        game->m_sizeIndex = 0;
        game->m_viewState = ViewPlaying;
        field = std::make_unique<CPlayField>(*game, nullptr);
        field->resize(232, 227);
    }

    QImage Render(int theme, bool newspaper) {
        game->m_settings.m_theme = theme;
        game->ApplyColorTheme();
        game->m_settings.m_newspaperColors = newspaper;
        return field->RenderBoard();
    }
    // Pixels of exactly this colour inside a cell's interior.
    int CountInCell(const QImage& image, int x, int y, QColor color) const {
        const int S = game->m_layout.m_cellSize;
        const int x0 = game->m_layout.m_originX + x * S;
        const int y0 = game->m_layout.m_originY + y * S;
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
        const int S = game->m_layout.m_cellSize;
        const int x0 = game->m_layout.m_originX + x * S;
        const int y0 = game->m_layout.m_originY + y * S;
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
        const int S = game->m_layout.m_cellSize;
        // Near the bottom-left corner, clear of the diagonal and the sums.
        return image.pixelColor(game->m_layout.m_originX + x * S + 3,
                                game->m_layout.m_originY + y * S + S - 4);
    }

    QTemporaryDir folder;
    CQtDesktop desktop;
    std::unique_ptr<CPuzzleGame> game;
    std::unique_ptr<CPlayField> field;
};

TEST_F(PlayFieldTest, NothingIsPaintedWithoutAPuzzle) {
    game->m_active = false;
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
        {3, true, QColor(Qt::white), QColor(Qt::white)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "theme " << c.theme << ", newspaper " << c.newspaper);
        const QImage image = Render(c.theme, c.newspaper);
        EXPECT_EQ(InteriorColour(image, 1, 2), c.white);
        EXPECT_EQ(InteriorColour(image, 0, 0), c.black);
        // The margin stays white.
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    }
    // Newspaper colours draw a diagonal on the black cell without clues; the
    // theme (lines in white) does not.
    const int S = game->m_layout.m_cellSize;
    EXPECT_GT(CountInCell(Render(0, true), 0, 0, Qt::black), S);
    EXPECT_EQ(CountInCell(Render(0, false), 0, 0, QColor(255, 255, 255)), 0);
}

TEST_F(PlayFieldTest, ANegativeRemainingSumIsRedOnlyInTheme) {
    game->m_settings.m_showRemaining = true;
    game->m_cells[1][2] = 5;
    game->m_cells[2][2] = 4; // 9 in a run of 7
    EXPECT_GT(RedInCell(Render(0, false), 0, 2), 0);
    EXPECT_EQ(RedInCell(Render(0, true), 0, 2), 0);
    game->m_settings.m_showRemaining = false;
    EXPECT_EQ(RedInCell(Render(0, false), 0, 2), 0);
}

TEST_F(PlayFieldTest, LockedDigitsAndTheFlashHaveTheirColours) {
    game->m_cells[1][1] = 1;
    game->m_cells[2][1] = 2;
    game->LockNumbers();
    game->m_cells[1][2] = 3;          // not locked
    const QColor locked(80, 80, 100); // the Gray theme's locked digits
    const QImage gray = Render(2, false);
    EXPECT_GT(CountInCell(gray, 1, 1, locked), 0);
    EXPECT_EQ(CountInCell(gray, 1, 2, locked), 0);
    EXPECT_GT(CountInCell(gray, 1, 2, Qt::black), 0);

    game->m_flashOn = true;
    game->m_flashX = 1;
    game->m_flashY = 1;
    EXPECT_GT(RedInCell(Render(2, false), 1, 1), 0);
    EXPECT_GT(RedInCell(Render(2, true), 1, 1), 0);
    EXPECT_EQ(RedInCell(Render(2, false), 1, 2), 0);
}

} // namespace
