/*
 * Drives the button pad and the status line of the real main window, with a 3 by 3 puzzle in play.
 * Clicks and keys go in through QTest, and the outcome is read back from the buttons' checked
 * state, their geometry and the game's pen. The fixture builds game, window and puzzle in that
 * order, and each test starts from a fresh set.
 */
#include "game/puzzle_game.h"
#include "ui/qt_desktop.h"
#include "ui/tessarine_dlg.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// The main window with a small puzzle in play.
class PadTest : public ::testing::Test {
protected:
    PadTest() {
        game = std::make_unique<CPuzzleGame>(desktop, folder.path().toStdString());
        window = std::make_unique<CTessarineDlg>(*game);
        desktop.AttachMainWindow(window.get(), window.get());
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The nine values are read row by row: -1 fills the top row and the left column, which
        // leaves 1 2 over 3 4.
        game->PlaySolvedGrid(3, 3, std::vector<int32_t>{-1, -1, -1, -1, 1, 2, -1, 3, 4});
        window->RedrawMainWindow();
    }
    // Runs before the members are destroyed, so the desktop lets go of the window while it still
    // exists.
    ~PadTest() override { desktop.AttachMainWindow(nullptr, nullptr); }

    // The ids of the pad's buttons that are pressed.
    std::vector<int> Pressed() const {
        // The order is fixed: eraser, black cell, then the digits 1 to 9. Comparing with a list of
        // one id therefore also proves that no other button is pressed.
        std::vector<int> pressed;
        for (int id : {int{CTessarineDlg::IdErase}, int{CTessarineDlg::IdBlackCell}}) {
            if (window->PadButton(id)->isChecked()) {
                pressed.push_back(id);
            }
        }
        for (int id = CTessarineDlg::IdDigit1; id < CTessarineDlg::IdDigit1 + 9; ++id) {
            if (window->PadButton(id)->isChecked()) {
                pressed.push_back(id);
            }
        }
        return pressed;
    }

    // Members are destroyed in reverse order: the window goes before the game it refers to, and
    // the game before its desktop and folder.
    QTemporaryDir folder;
    CQtDesktop desktop;
    std::unique_ptr<CPuzzleGame> game;
    std::unique_ptr<CTessarineDlg> window;
};

TEST_F(PadTest, TheButtonsAreEvenlySpacedAtEveryWidth) {
    const int menuHeight = window->MenuBar()->height();
    // Several of these widths do not divide evenly among ten buttons, so leftover pixels must not
    // end up in single gaps.
    for (const int width : {240, 301, 480, 517, 777, 1203}) {
        SCOPED_TRACE(width);
        window->resize(width, 536 + menuHeight);
        QCoreApplication::processEvents();
        std::vector<QRect> row = {window->PadButton(CTessarineDlg::IdErase)->geometry()};
        for (int id = CTessarineDlg::IdDigit1; id < CTessarineDlg::IdDigit1 + 9; ++id) {
            row.push_back(window->PadButton(id)->geometry());
        }
        for (size_t i = 1; i < row.size(); ++i) {
            EXPECT_EQ(row[i].width(), row[0].width()) << i;
            EXPECT_EQ(row[i].top(), row[0].top()) << i;
            EXPECT_EQ(row[i].left() - row[i - 1].right(), row[1].left() - row[0].right()) << i;
        }
        // QRect's right() is the last pixel inside, so touching buttons would give 1; more than 1
        // means a visible gap.
        EXPECT_GT(row[1].left() - row[0].right(), 1);
        // The black cell button shares the place of digit 1.
        EXPECT_EQ(window->PadButton(CTessarineDlg::IdBlackCell)->geometry(), row[1]);
    }
}

TEST_F(PadTest, TheChosenValueIsTheOnePressedButton) {
    EXPECT_EQ(Pressed(), std::vector<int>{CTessarineDlg::IdErase}); // a new puzzle's eraser
    QTest::mouseClick(window->PadButton(CTessarineDlg::IdDigit1 + 6), Qt::LeftButton);
    EXPECT_EQ(Pressed(), std::vector<int>{CTessarineDlg::IdDigit1 + 6});
    // Clicked again, it stays pressed: it is still the pen.
    QTest::mouseClick(window->PadButton(CTessarineDlg::IdDigit1 + 6), Qt::LeftButton);
    EXPECT_EQ(Pressed(), std::vector<int>{CTessarineDlg::IdDigit1 + 6});
    // IdDigit1 + 6 is the button of digit 7, hence pen 7; in the same way key 3 below presses
    // IdDigit1 + 2.
    EXPECT_EQ(game->Play().pen, 7);
    // Keys choose the pen as the buttons do.
    QTest::keyClick(window.get(), Qt::Key_3);
    EXPECT_EQ(Pressed(), std::vector<int>{CTessarineDlg::IdDigit1 + 2});
    QTest::keyClick(window.get(), Qt::Key_Backspace);
    EXPECT_EQ(Pressed(), std::vector<int>{CTessarineDlg::IdErase});
    // The black cell is chosen in hand entry, so the game leaves play first.
    game->OnEnterByHand(0);
    QTest::keyClick(window.get(), Qt::Key_X);
    EXPECT_EQ(Pressed(), std::vector<int>{CTessarineDlg::IdBlackCell});
}

TEST_F(PadTest, TheStatusLineKeepsItsFontAndEndsALongTextWithAnEllipsis) {
    QLabel* status = window->StatusLine();
    const QFont font = status->font();
    // The line shows the cursor's runs; the time has a label of its own.
    game->ToggleMarkMode();
    game->PlaceCursor(1, 1);
    desktop.SetStatusText("");
    const QString longText = QString::fromStdString(game->CursorStatusText());
    // If the text fitted, the checks for the ellipsis would prove nothing.
    ASSERT_GT(QFontMetrics(font).horizontalAdvance(longText), status->width());
    EXPECT_EQ(status->font(), font);
    EXPECT_TRUE(status->text().endsWith(QChar(0x2026))) << status->text().toStdString();
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(status->text()), status->width());
    // The tooltip carries the whole text while the line is cut, and is empty again once the text
    // fits.
    EXPECT_EQ(status->toolTip(), longText);
    game->HideCursor();
    desktop.SetStatusText("");
    const QString shortText = QString::fromStdString(game->CursorStatusText());
    ASSERT_FALSE(shortText.isEmpty());
    EXPECT_EQ(status->text(), shortText);
    EXPECT_EQ(status->font(), font);
    EXPECT_TRUE(status->toolTip().isEmpty());
}

} // namespace
