/*
 * Drives the main window with key presses, mouse clicks and menu commands to show that puzzles
 * with sides of many lengths can be shown, played, reopened from an address and entered by hand. A
 * fixture owns the desktop, game and window; its helpers send input to the widgets, and the tests
 * then read the outcome from the game. Positions on screen come from the layout of the last paint,
 * so a test paints the field after the view may have moved and before it asks for a cell's
 * rectangle. Where a command opens a dialog, one function starts the command and a second one
 * answers the dialog.
 */
#include "game/board_painter.h"
#include "game/hint.h"
#include "game/puzzle_game.h"
#include "resources/resource_ids.h"
#include "ui/dialogs.h"
#include "ui/play_field.h"
#include "ui/qt_desktop.h"
#include "ui/tessarine_dlg.h"
#include "ui/tests/modal.h"
#include "ui/window_timer.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A board of columns x rows cells made of 2 x 2 blocks of white cells between
// black rows and columns, each block
//     1 2
//     3 9
// whose clues (3 and 12 across, 4 and 11 down) allow that filling alone.
// Sides that leave a one-cell block at the right or bottom edge are avoided.
std::vector<int32_t> BlockBoard(int columns, int rows) {
    // The values go row by row, with -1 for a black cell. For example, x = 4, y = 5 gives
    // digits[1][0], which is 3.
    std::vector<int32_t> values;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            // Every third row and column is black, starting with the first. A side with a
            // remainder of 2 when divided by 3 would end in a one-cell block: with 11 columns,
            // column 9 is black and column 10 stands alone.
            if (x % 3 == 0 || y % 3 == 0) {
                values.push_back(-1);
            } else {
                const int digits[2][2] = {{1, 2}, {3, 9}};
                values.push_back(digits[y % 3 - 1][x % 3 - 1]);
            }
        }
    }
    return values;
}

// The main window over a game in a program folder of its own.
class AnySizeWindowTest : public ::testing::Test {
protected:
    // The window is built over the game and the game over the desktop, so the order is fixed.
    // Waiting for exposure makes sure the window is on screen before a test measures it or clicks
    // in it.
    AnySizeWindowTest() {
        game = std::make_unique<CPuzzleGame>(desktop, folder.path().toStdString());
        window = std::make_unique<CTessarineDlg>(*game);
        desktop.AttachMainWindow(window.get(), window.get());
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // This body runs before the members are destroyed, so the desktop lets go of the window while
    // it still exists.
    ~AnySizeWindowTest() override { desktop.AttachMainWindow(nullptr, nullptr); }

    // Finds the item by the command number in its data, not by its text. A disabled item gives
    // false without a failure, so callers that need the command to run must check the result; an
    // unknown command fails the test.
    bool Choose(int command) {
        for (QAction* popup : window->MenuBar()->actions()) {
            for (QAction* item : popup->menu()->actions()) {
                if (item->data().toInt() == command) {
                    // The menu is not really opened here, so the signal is sent by hand: whatever
                    // is connected to it can bring the item up to date before isEnabled is read.
                    emit popup->menu()->aboutToShow();
                    if (!item->isEnabled()) {
                        return false;
                    }
                    item->trigger();
                    return true;
                }
            }
        }
        ADD_FAILURE() << "no menu item " << command;
        return false;
    }
    // Keys go to the widget with the focus, as a player's would, and to the window itself when
    // nothing has the focus.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target != nullptr ? target : window.get(), static_cast<Qt::Key>(key),
                        modifiers);
    }
    QPoint Cursor() const { return {game->Cursor().x, game->Cursor().y}; }
    // Walks by keys alone: Home first, so that the column then only has to grow, next the row,
    // then the column. The cell must lie on the board, since the loops end only when the cursor
    // arrives. The closing assertion leaves this helper only, not the test that called it.
    void MoveTo(QPoint cell) {
        Press(Qt::Key_Home);
        while (Cursor().y() > cell.y()) {
            Press(Qt::Key_Up);
        }
        while (Cursor().y() < cell.y()) {
            Press(Qt::Key_Down);
        }
        while (Cursor().x() < cell.x()) {
            Press(Qt::Key_Right);
        }
        ASSERT_EQ(Cursor(), cell);
    }
    // Paints the play field as the screen would and gives what it showed.
    QImage Shown() { return window->PlayField()->grab().toImage(); }
    // The cell's rectangle in the play field, in the layout of the last paint.
    QRect CellRect(QPoint cell) const {
        // With an origin of (5, 5) and 20-pixel cells, cell (2, 1) starts at (45, 25).
        const int S = game->Layout().m_cellSize;
        return {game->Layout().m_originX + cell.x() * S, game->Layout().m_originY + cell.y() * S, S,
                S};
    }
    void Tap(QPoint cell) {
        QTest::mouseClick(window->PlayField(), Qt::LeftButton, {}, CellRect(cell).center());
    }
    // Relies on the pad's digit ids being consecutive: digit 3 is IdDigit1 + 2. The digit chosen
    // here is the one that a later Tap writes.
    void ClickDigit(int digit) {
        QTest::mouseClick(window->PadButton(CTessarineDlg::IdDigit1 + digit - 1), Qt::LeftButton);
    }
    // The game's grids are indexed by column first, then row, unlike the row-by-row list from
    // BlockBoard.
    int Cell(QPoint cell) const { return game->Cells()[cell.x()][cell.y()]; }
    int Solution(QPoint cell) const { return game->Solution()[cell.x()][cell.y()]; }

    CManualClock clock;
    // Members are destroyed in reverse order: the window goes before the game it was built on, and
    // both go before the desktop and the folder.
    QTemporaryDir folder;
    CQtDesktop desktop;
    std::unique_ptr<CPuzzleGame> game;
    std::unique_ptr<CTessarineDlg> window;
};

TEST_F(AnySizeWindowTest, RectangularAndLargeBoardsArePlayedByKeysClicksAndHints) {
    const struct {
        int columns;
        int rows;
        bool mustScroll; // too large for legible cells in any window
    } boards[] = {{12, 18, false}, {31, 46, true}};
    // Both boards use the same game and window, so the second one must also replace the layout and
    // scrolling left by the first.
    for (const auto& board : boards) {
        SCOPED_TRACE(std::to_string(board.columns) + " x " + std::to_string(board.rows));
        game->PlaySolvedGrid(board.columns, board.rows, BlockBoard(board.columns, board.rows));
        window->RedrawMainWindow();
        ASSERT_EQ(game->Width(), board.columns);
        ASSERT_EQ(game->Height(), board.rows);

        // The cells stay large enough for legible marks; digits and sums fit
        // their cells; a board that cannot have such cells in the window
        // scrolls.
        Shown();
        const CBoardLayout& layout = game->Layout();
        CPlayField* field = window->PlayField();
        EXPECT_GE(layout.m_cellSize, field->LegibleCellSize());
        EXPECT_GE(layout.m_markInk, MinLegibleInk);
        // With 25-pixel cells, the digit font may be 12 to 24 high and the clue font at most 11,
        // as half of 25 rounds down to 12.
        EXPECT_LT(layout.m_digitFontHeight, static_cast<uint32_t>(layout.m_cellSize));
        EXPECT_GE(layout.m_digitFontHeight, static_cast<uint32_t>(layout.m_cellSize / 2));
        EXPECT_LT(layout.m_clueFontHeight, static_cast<uint32_t>(layout.m_cellSize / 2));
        const QRect viewport(QPoint(0, 0), field->ViewportSize());
        // Two opposite corners are enough: if both lie in the viewport, so do all cells between
        // them.
        const bool wholeBoardShown =
            viewport.contains(CellRect({0, 0})) &&
            viewport.contains(CellRect({board.columns - 1, board.rows - 1}));
        const QSize extent = field->BoardExtent();
        const bool fits =
            extent.width() <= viewport.width() && extent.height() <= viewport.height();
        EXPECT_EQ(wholeBoardShown, fits);
        const QList<QScrollBar*> bars = field->findChildren<QScrollBar*>();
        EXPECT_EQ(
            std::any_of(bars.begin(), bars.end(), [](QScrollBar* bar) { return bar->isVisible(); }),
            !fits);
        // Each direction scrolls only where its own cells need it.
        const int legible = field->LegibleCellSize();
        // The width needed is that of all columns at the smallest legible size plus 2 pixels. If
        // that size were 20, 31 columns would need 622. Checking width and height apart catches a
        // board that scrolls sideways merely because it is too tall.
        EXPECT_EQ(extent.width() > viewport.width(),
                  board.columns * legible + 2 > viewport.width());
        EXPECT_EQ(extent.height() > viewport.height(),
                  board.rows * legible + 2 > viewport.height());
        if (board.mustScroll) {
            EXPECT_FALSE(fits);
        }

        // The cursor reaches the far corner's block by keys, bringing the
        // view with it, and the digit typed lands there.
        const QPoint far(board.columns - 1 - (board.columns - 3) % 3,
                         board.rows - 1 - (board.rows - 3) % 3);
        ASSERT_EQ(Solution(far), 9);
        MoveTo(far);
        Press(Qt::Key_9);
        EXPECT_EQ(Cell(far), 9);
        // Painting again refreshes the layout after the cursor moved the view; CellRect and Tap
        // below depend on it.
        Shown();
        EXPECT_TRUE(viewport.contains(CellRect(far)));

        // A click hits the cell under it, here the block's other cells.
        const QPoint left = far - QPoint(1, 0);
        const QPoint up = far - QPoint(0, 1);
        ClickDigit(3);
        Tap(left);
        EXPECT_EQ(Cell(left), 3);
        EXPECT_EQ(Cursor(), left);
        ClickDigit(5); // wrong: 2 belongs here
        Tap(up);
        EXPECT_EQ(Cell(up), 5);

        // The mistake check finds the wrong digit alone.
        ASSERT_TRUE(Choose(CommandCheckForMistakes));
        EXPECT_EQ(game->Mistakes()[up.x()][up.y()], 1);
        EXPECT_EQ(game->Mistakes()[left.x()][left.y()], 0);
        EXPECT_EQ(game->Mistakes()[far.x()][far.y()], 0);
        ClickDigit(2);
        Tap(up);
        EXPECT_EQ(Cell(up), 2);

        // A hint points at a cell of the board and applies its digit.
        Press(Qt::Key_H);
        ASSERT_NE(game->HintInView(), nullptr);
        // Taken as a copy, because it is still needed after the second H has applied the hint.
        const CGridCell hinted = game->HintInView()->cells.at(0);
        EXPECT_LT(hinted.x, board.columns);
        EXPECT_LT(hinted.y, board.rows);
        Press(Qt::Key_H);
        EXPECT_EQ(Cell({hinted.x, hinted.y}), Solution({hinted.x, hinted.y}));
    }
}

TEST_F(AnySizeWindowTest, TheWindowTakesTheShapeOfAWideOrATallBoard) {
    const struct {
        int columns;
        int rows;
        bool wider; // than high
    } boards[] = {{40, 4, true}, {4, 40, false}};
    for (const auto& board : boards) {
        SCOPED_TRACE(std::to_string(board.columns) + " x " + std::to_string(board.rows));
        // Hand entry gives a board of the wanted shape without needing a filling for it. The
        // second board follows the first in the same window, so the field has to turn from wide to
        // tall.
        game->OnEnterByHand(board.columns, board.rows);
        window->RedrawMainWindow();
        const QSize field = window->PlayField()->size();
        EXPECT_EQ(field.width() > field.height(), board.wider)
            << field.width() << " x " << field.height();
        EXPECT_GE(game->Layout().m_cellSize, window->PlayField()->LegibleCellSize());
    }
}

TEST_F(AnySizeWindowTest, ARectangularBoardsAddressOpensTheSameBoardAgain) {
    game->PlaySolvedGrid(12, 18, BlockBoard(12, 18));
    window->RedrawMainWindow();
    const std::optional<std::string> address = game->OnCopyAddress();
    ASSERT_TRUE(address.has_value());
    // The sums are kept before the address is opened, to compare the reopened board with them.
    const auto acrossSums = game->AcrossSums();
    const auto downSums = game->DownSums();

    game->ResetProgress(); // no moves to ask about
    QString text;
    WithModal(
        [&] {
            game->OnOpenAddress(*address);
            return 0;
        },
        [&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            // A failed assertion leaves only this function; the text then stays empty and the
            // comparison after the dialog fails as well.
            ASSERT_NE(box, nullptr);
            text = box->text();
            box->accept();
        });
    EXPECT_EQ(text, "The puzzle was solvable. You can now play it as a normal puzzle.");
    ASSERT_EQ(game->Width(), 12);
    ASSERT_EQ(game->Height(), 18);
    EXPECT_EQ(game->ViewState(), ViewPlaying);
    for (int x = 0; x < 12; ++x) {
        for (int y = 0; y < 18; ++y) {
            EXPECT_EQ(game->AcrossSums()[x][y], acrossSums[x][y]) << x << ", " << y;
            EXPECT_EQ(game->DownSums()[x][y], downSums[x][y]) << x << ", " << y;
        }
    }
    // Copying the address of the reopened board must give the same address, so the round trip is
    // stable.
    EXPECT_EQ(game->OnCopyAddress(), address);
}

TEST_F(AnySizeWindowTest, EnterByHandWritesInAndChecksAnEightByElevenPuzzle) {
    WithModal([&] { return static_cast<int>(Choose(CommandEnterByHand)); },
              [&](QWidget* modal) {
                  auto* dialog = dynamic_cast<CTemplateDialog*>(modal);
                  ASSERT_NE(dialog, nullptr);
                  dialog->ControlAs<QSpinBox>(dialog_ids::HandWidthSpin)->setValue(8);
                  dialog->ControlAs<QSpinBox>(dialog_ids::HandHeightSpin)->setValue(11);
                  dialog->ControlAs<QPushButton>(IdOk)->click();
              });
    ASSERT_EQ(game->Width(), 8);
    ASSERT_EQ(game->Height(), 11);
    ASSERT_TRUE(game->HandEntry());

    // One block of white cells in the bottom right corner; every other cell
    // a clue cell, clicked with X.
    const QPoint block(6, 9);
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 8; ++x) {
            if (x < block.x() || y < block.y()) {
                MoveTo({x, y});
                Press(Qt::Key_X);
                ASSERT_EQ(Cell({x, y}), CellBlack) << x << ", " << y;
            }
        }
    }
    // Enter on a clue cell asks its sums.
    const struct {
        QPoint cell;
        const char* across;
        const char* down;
    } clues[] = {{{6, 8}, "", "4"}, {{7, 8}, "", "11"}, {{5, 9}, "3", ""}, {{5, 10}, "12", ""}};
    for (const auto& clue : clues) {
        MoveTo(clue.cell);
        WithModal(
            [&] {
                Press(Qt::Key_Return);
                return 0;
            },
            [&](QWidget* modal) {
                auto* dialog = dynamic_cast<CTemplateDialog*>(modal);
                ASSERT_NE(dialog, nullptr);
                dialog->ControlAs<QLineEdit>(dialog_ids::HorizontalField)->setText(clue.across);
                dialog->ControlAs<QLineEdit>(dialog_ids::VerticalField)->setText(clue.down);
                dialog->ControlAs<QPushButton>(IdOk)->click();
            });
    }
    // A sum is stored at its clue cell, not at the first white cell of the run.
    EXPECT_EQ(game->DownSums()[7][8], 11);
    EXPECT_EQ(game->AcrossSums()[5][10], 12);
    QString text;
    WithModal(
        [&] {
            // During hand entry this command checks the puzzle; on success it ends hand entry and
            // leaves the solution in the game, as the lines after the dialog confirm.
            Choose(CommandShowHideSolution);
            return 0;
        },
        [&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            text = box->text();
            box->accept();
        });
    EXPECT_EQ(text, "The puzzle was solvable. You can now play it as a normal puzzle.");
    EXPECT_FALSE(game->HandEntry());
    // The clues force this filling: 3 is 1 + 2 and 4 is 1 + 3, so the cell they share is 1. That
    // leaves 2 and 3 beside and below it, and 11 - 2 and 12 - 3 both give 9 in the corner.
    EXPECT_EQ(Solution(block), 1);
    EXPECT_EQ(Solution({7, 10}), 9);
}

} // namespace
