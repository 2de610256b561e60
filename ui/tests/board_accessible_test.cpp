#include "game/puzzle_game.h"
#include "game/tests/board_picture.h"
#include "resources/resource_ids.h"
#include "ui/board_accessible.h"
#include "ui/language_module.h"
#include "ui/play_field.h"
#include "ui/qt_desktop.h"
#include "ui/tessarine_dlg.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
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
        MarkOrWrite(1, 2, 1, true);
        MarkOrWrite(1, 2, 3, true);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        game->UpdatePadVisibility();
        window->RedrawMainWindow();
        board = QAccessible::queryAccessibleInterface(window->PlayField());
    }
    ~BoardAccessibleTest() override {
        LoadLanguageLibrary(0);
        desktop.AttachMainWindow(nullptr, nullptr);
    }

    // A tap with the pad's digit, or a tap-and-hold that toggles its mark;
    // the pad goes back to the eraser, whose digit the board does not light.
    void MarkOrWrite(int x, int y, int digit, bool mark) {
        game->SetPen(digit);
        ASSERT_EQ(game->TapCell(x, y, mark), CPuzzleGame::TapResult::Changed);
        game->SetPen(PenErase);
    }
    // A new game that cannot be made leaves the board empty.
    void EmptyTheBoard() {
        ASSERT_FALSE(game->StartNewGame(MinGameSide, MinGameSide));
        ASSERT_FALSE(game->Active());
    }

    QString NameOf(QWidget* widget) const {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    }
    void Press(int key) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
        QCoreApplication::processEvents(); // the focus's announcement comes last
    }

    QTemporaryDir folder;
    CQtDesktop desktop;
    std::unique_ptr<CPuzzleGame> game;
    std::unique_ptr<CTessarineDlg> window;
    QAccessibleInterface* board = nullptr;
};

TEST_F(BoardAccessibleTest, EveryCellSaysWhereItIsWhatItHoldsAndItsRuns) {
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->role(), QAccessible::Table);
    EXPECT_EQ(board->text(QAccessible::Name), "Board");
    ASSERT_EQ(board->childCount(), 9);
    // Row by row, as a table reads; each clue with the length of its run.
    const char* const names[] = {
        "Row 1, column 1, black cell",
        "Row 1, column 2, black cell",
        "Row 1, column 3, Clue: down 4 in 2",
        "Row 2, column 1, black cell",
        "Row 2, column 2, Clue: down 2 in 1, across 1 in 1",
        "Row 2, column 3, empty, across 1 in 1, down 4 in 2",
        "Row 3, column 1, Clue: across 5 in 2",
        "Row 3, column 2, marks 1 3, across 5 in 2, down 2 in 1",
        "Row 3, column 3, 3, across 5 in 2, down 4 in 2",
    };
    for (int i = 0; i < 9; ++i) {
        QAccessibleInterface* cell = board->child(i);
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), names[i]);
        EXPECT_EQ(cell->text(QAccessible::Description), "") << i;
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
    MarkOrWrite(2, 1, 1, false);
    EXPECT_EQ(cell->text(QAccessible::Name), "Row 2, column 3, 1, across 1 in 1, down 4 in 2");
    LoadLanguageLibrary(1);
    // The across run of one cell is done, and the name says so.
    EXPECT_EQ(board->child(4)->text(QAccessible::Name),
              "Zeile 2, Spalte 2, Summe: senkrecht 2 in 1, waagerecht 1 in 1");
    EXPECT_EQ(cell->text(QAccessible::Name),
              "Zeile 2, Spalte 3, 1, waagerecht 1 in 1, senkrecht 4 in 2");
    EXPECT_EQ(board->child(4)->text(QAccessible::Description), "waagerecht fertig");
    EXPECT_EQ(board->text(QAccessible::Name), "Spielfeld");

    // A larger puzzle has more cells; none while the board is empty.
    game->InstallSolvedGrid(4, 4, std::vector<int32_t>(16, -1));
    EXPECT_EQ(board->childCount(), 16);
    EmptyTheBoard();
    EXPECT_EQ(board->childCount(), 0);
}

TEST_F(BoardAccessibleTest, EachPaintFindsTheNamesAndDescriptionsThatChanged) {
    auto* accessible = dynamic_cast<CBoardAccessible*>(board);
    ASSERT_NE(accessible, nullptr);
    accessible->TakeChanges(); // as the last paint left it
    MarkOrWrite(2, 1, 1, false);
    MarkOrWrite(1, 2, 3, true);
    std::optional<CBoardAccessible::TChanges> changes = accessible->TakeChanges();
    ASSERT_TRUE(changes);
    EXPECT_EQ(changes->names, (std::vector<int>{5, 7}));
    // The 1 finishes both runs through (2,1): their clues are described as done.
    EXPECT_EQ(changes->descriptions, (std::vector<int>{2, 4}));
    changes = accessible->TakeChanges();
    EXPECT_EQ(changes->names, std::vector<int>());

    // The mistake check's mark and the hint's highlight describe the cell.
    // The board of a mistake check that marked (2,2), as Undo and Redo put it back.
    CBoardState checked = game->BoardState();
    checked.mistakes[2][2] = 1;
    game->RestoreBoardState(checked);
    game->HighlightCells({{2, 2}});
    changes = accessible->TakeChanges();
    EXPECT_EQ(changes->names, std::vector<int>());
    EXPECT_EQ(changes->descriptions, std::vector<int>{8});
    EXPECT_EQ(board->child(8)->text(QAccessible::Description),
              "highlighted by the hint, marked as a mistake");
    LoadLanguageLibrary(1);
    EXPECT_EQ(board->child(8)->text(QAccessible::Description),
              "vom Tipp hervorgehoben, als Fehler markiert");
    LoadLanguageLibrary(0);
    // A change of the board ends the hint's highlight.
    MarkOrWrite(2, 1, 2, false);
    changes = accessible->TakeChanges();
    EXPECT_EQ(changes->names, std::vector<int>{5});
    // The 2 makes both runs wrong, which their clues' descriptions say.
    EXPECT_EQ(changes->descriptions, (std::vector<int>{2, 4, 8}));

    game->InstallSolvedGrid(4, 4, std::vector<int32_t>(16, -1));
    EXPECT_EQ(accessible->TakeChanges(), std::nullopt);
    EmptyTheBoard();
    EXPECT_EQ(accessible->TakeChanges(), std::nullopt);
}

TEST_F(BoardAccessibleTest, TheCursorCellIsTheFocusedSelectedChild) {
    EXPECT_TRUE(board->state().focusable);
    EXPECT_EQ(board->focusChild(), nullptr);
    EXPECT_EQ(board->tableInterface()->selectedCellCount(), 0);

    // Tab goes round the pad to the board, which shows the cursor on (1,1).
    ASSERT_EQ(QApplication::focusWidget(), window->PadButton(CTessarineDlg::IdDigit1));
    for (int tab = 0; tab < 15 && !window->PlayField()->hasFocus(); ++tab) {
        Press(Qt::Key_Tab);
    }
    ASSERT_TRUE(window->PlayField()->hasFocus());
    EXPECT_TRUE(game->Play().cursorShown);
    EXPECT_EQ(board->focusChild(), board->child(4));
    EXPECT_TRUE(board->child(4)->state().focused);
    EXPECT_TRUE(board->child(4)->state().selected);
    EXPECT_EQ(board->tableInterface()->selectedCells(), QList{board->child(4)});

    // The focus and the selection go with the cursor, and leave the old cell.
    const struct {
        int key;
        int from;
        int to;
    } moves[] = {
        {Qt::Key_Right, 4, 5}, {Qt::Key_Down, 5, 8}, {Qt::Key_Home, 8, 6}, {Qt::Key_Up, 6, 3}};
    for (const auto& move : moves) {
        SCOPED_TRACE(move.key);
        Press(move.key);
        EXPECT_EQ(board->focusChild(), board->child(move.to));
        EXPECT_TRUE(board->child(move.to)->state().focused);
        EXPECT_FALSE(board->child(move.from)->state().focused);
        EXPECT_FALSE(board->child(move.from)->state().selected);
        EXPECT_EQ(board->tableInterface()->selectedCells(), QList{board->child(move.to)});
    }

    // Away from the board the cursor stays selected, but nothing is focused.
    window->PadButton(CTessarineDlg::IdDigit1)->setFocus();
    EXPECT_EQ(board->focusChild(), nullptr);
    EXPECT_FALSE(board->child(3)->state().focused);
    EXPECT_TRUE(board->child(3)->state().selected);
    // A cursor key on the pad brings the focus back to the board.
    Press(Qt::Key_Right);
    EXPECT_TRUE(window->PlayField()->hasFocus());
    EXPECT_EQ(board->focusChild(), board->child(4));
}

TEST_F(BoardAccessibleTest, TheTimeIsReadInALabelOfItsOwnThatIsNotRenamedEverySecond) {
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window.get())->role(), QAccessible::Window);
    game->PlaceCursor(2, 1);
    for (int second = 0; second < 3; ++second) {
        game->OnSecondTick();
    }
    EXPECT_EQ(window->TimeLabel()->text(), "Time: 0:03");
    // The status line keeps the cursor's runs; beside the info panel it may
    // end in "…", but its name is the whole line.
    const QString runs = QStringLiteral("Across 1 in 1: 1 way \u00b7 Down 1 in 1: 1 way");
    EXPECT_EQ(window->StatusLine()->accessibleName(), runs);
    EXPECT_TRUE(runs.startsWith(window->StatusLine()->text().chopped(1)))
        << window->StatusLine()->text().toStdString();
    QAccessibleInterface* time = QAccessible::queryAccessibleInterface(window->TimeLabel());
    EXPECT_EQ(time->text(QAccessible::Name), "Time");
    ASSERT_NE(time->textInterface(), nullptr);
    EXPECT_EQ(time->textInterface()->text(0, -1), "Time: 0:03");
    EXPECT_EQ(time->textInterface()->characterCount(), 10);
    // A new layout names the controls again, in the language in force.
    LoadLanguageLibrary(1);
    window->resize(window->size() + QSize(10, 10));
    QCoreApplication::processEvents();
    EXPECT_EQ(time->text(QAccessible::Name), "Zeit");
}

TEST_F(BoardAccessibleTest, ThePadThePenLabelAndTheMenuHaveTheirNamesFromTheStart) {
    EXPECT_EQ(NameOf(window->PadButton(CTessarineDlg::IdErase)), "Erase");
    EXPECT_EQ(NameOf(window->PadButton(CTessarineDlg::IdBlackCell)), "Clue cell");
    EXPECT_EQ(NameOf(window->PadButton(CTessarineDlg::IdDigit1 + 6)), "7");
    QTest::mouseClick(window->PadButton(CTessarineDlg::IdDigit1 + 6), Qt::LeftButton);
    EXPECT_EQ(NameOf(window->PenLabel()), "Chosen on the pad: 7");

    // No menu has been opened: every text is complete all the same.
    for (const QAction* popup : window->MenuBar()->actions()) {
        for (const QAction* item : popup->menu()->actions()) {
            EXPECT_FALSE(item->text().contains(u'%')) << item->text().toStdString();
            if (item->data().toInt() == CommandVisit) {
                EXPECT_TRUE(item->text().startsWith("&Visit ")) << item->text().toStdString();
            }
        }
    }
}

} // namespace
