#include "game/puzzle_game.h"
#include "game/tests/board_picture.h"
#include "ui/board_accessible.h"
#include "ui/language_module.h"
#include "ui/play_field.h"
#include "ui/qt_desktop.h"
#include "ui/tessarine_dlg.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// The main window with a 3 x 3 board. The player has written 3 at (2,2) and
// marked 1 and 3 at (1,2); (2,1) is empty.
class BoardAccessibleTest : public ::testing::Test {
protected:
    BoardAccessibleTest() {
        game = std::make_unique<CPuzzleGame>(desktop, folder.path().toStdString());
        window = std::make_unique<CTessarineDlg>(*game);
        desktop.AttachMainWindow(window.get(), window.get());
        PutOnBoard(*game,
                   "#   #     4\\\n"
                   "#   2\\1  .\n"
                   "\\5  .     3\n",
                   0);
        game->m_marks[1][2][1] = game->m_marks[1][2][3] = 1;
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        game->UpdatePadVisibility();
        window->RedrawMainWindow();
        board = QAccessible::queryAccessibleInterface(window->PlayField());
    }
    ~BoardAccessibleTest() override {
        LoadLanguageLibrary(0);
        desktop.AttachMainWindow(nullptr, nullptr);
    }

    QString NameOf(QWidget* widget) const {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    }

    QTemporaryDir folder;
    CQtDesktop desktop;
    std::unique_ptr<CPuzzleGame> game;
    std::unique_ptr<CTessarineDlg> window;
    QAccessibleInterface* board = nullptr;
};

TEST_F(BoardAccessibleTest, EveryCellSaysWhereItIsAndWhatItHolds) {
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->role(), QAccessible::Table);
    EXPECT_EQ(board->text(QAccessible::Name), "Board");
    ASSERT_EQ(board->childCount(), 9);
    // Row by row, as a table reads.
    const char* const names[] = {
        "Row 1, column 1, black cell",
        "Row 1, column 2, black cell",
        "Row 1, column 3, Clue: down 4",
        "Row 2, column 1, black cell",
        "Row 2, column 2, Clue: down 2, across 1",
        "Row 2, column 3, empty",
        "Row 3, column 1, Clue: across 5",
        "Row 3, column 2, marks 1 3",
        "Row 3, column 3, 3",
    };
    for (int i = 0; i < 9; ++i) {
        QAccessibleInterface* cell = board->child(i);
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), names[i]);
        EXPECT_EQ(cell->parent(), board);
        EXPECT_EQ(board->indexOfChild(cell), i);
        QAccessibleTableCellInterface* tableCell = cell->tableCellInterface();
        ASSERT_NE(tableCell, nullptr);
        EXPECT_EQ(tableCell->rowIndex(), i / 3);
        EXPECT_EQ(tableCell->columnIndex(), i % 3);
        EXPECT_EQ(board->tableInterface()->cellAt(i / 3, i % 3), cell);
        // A point in the cell on screen finds it again.
        EXPECT_EQ(board->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
    }
    EXPECT_EQ(board->child(9), nullptr);
    EXPECT_EQ(board->tableInterface()->rowCount(), 3);
}

TEST_F(BoardAccessibleTest, TheNamesFollowTheBoardAndTheLanguage) {
    QAccessibleInterface* cell = board->child(5);
    game->m_cells[2][1] = 1;
    EXPECT_EQ(cell->text(QAccessible::Name), "Row 2, column 3, 1");
    LoadLanguageLibrary(1);
    // The across run of one cell is done, and the name says so.
    EXPECT_EQ(board->child(4)->text(QAccessible::Name),
              "Zeile 2, Spalte 2, Summe: senkrecht 2, waagerecht 1, waagerecht fertig");
    EXPECT_EQ(board->text(QAccessible::Name), "Spielfeld");

    // A larger puzzle has more cells; none while the board is empty.
    game->InstallSolvedGrid(4, 4, std::vector<int32_t>(16, -1));
    EXPECT_EQ(board->childCount(), 16);
    game->m_active = false;
    EXPECT_EQ(board->childCount(), 0);
}

TEST_F(BoardAccessibleTest, EachPaintFindsTheCellsThatChanged) {
    auto* accessible = dynamic_cast<CBoardAccessible*>(board);
    ASSERT_NE(accessible, nullptr);
    accessible->TakeChanges(); // as the last paint left it
    game->m_cells[2][1] = 1;
    game->m_marks[1][2][3] = 0;
    EXPECT_EQ(accessible->TakeChanges(), (std::vector<int>{5, 7}));
    EXPECT_EQ(accessible->TakeChanges(), std::vector<int>());
    game->InstallSolvedGrid(4, 4, std::vector<int32_t>(16, -1));
    EXPECT_EQ(accessible->TakeChanges(), std::nullopt);
    game->m_active = false;
    EXPECT_EQ(accessible->TakeChanges(), std::nullopt);
}

TEST_F(BoardAccessibleTest, ThePadAndThePenLabelHaveNames) {
    EXPECT_EQ(NameOf(window->PadButton(CTessarineDlg::IdErase)), "Erase");
    EXPECT_EQ(NameOf(window->PadButton(CTessarineDlg::IdBlackCell)), "Clue cell");
    EXPECT_EQ(NameOf(window->PadButton(CTessarineDlg::IdDigit1 + 6)), "7");
    QTest::mouseClick(window->PadButton(CTessarineDlg::IdDigit1 + 6), Qt::LeftButton);
    EXPECT_EQ(NameOf(window->PenLabel()), "Chosen on the pad: 7");
}

} // namespace
