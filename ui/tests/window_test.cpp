#include "game/hint.h"
#include "game/puzzle_game.h"
#include "page/board_font.h"
#include "resources/resource_ids.h"
#include "ui/dialogs.h"
#include "ui/info_panel.h"
#include "ui/language_module.h"
#include "ui/play_field.h"
#include "ui/qt_desktop.h"
#include "ui/tessarine_dlg.h"
#include "ui/tests/modal.h"
#include "ui/window_geometry.h"
#include "ui/window_timer.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>

namespace {

// What a message box showed.
struct TMessageSeen {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int count = 0;
};

// Runs start, answering with button the message box it opens.
template <typename Start>
TMessageSeen AnswerMessage(Start start, QMessageBox::StandardButton button) {
    TMessageSeen seen;
    WithModal(
        [&] {
            start();
            return 0;
        },
        [&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (box == nullptr || box->button(button) == nullptr) {
                ADD_FAILURE() << "not the message box expected";
                modal->close();
                return;
            }
            seen = {box->text(), box->windowTitle(), box->icon(), seen.count + 1};
            box->button(button)->click();
        });
    return seen;
}

// Runs start, choosing path in the file dialog it opens.
template <typename Start>
void AnswerFileDialog(Start start, const QString& path) {
    WithModal(
        [&] {
            start();
            return 0;
        },
        [&](QWidget* modal) {
            auto* files = qobject_cast<QFileDialog*>(modal);
            if (files == nullptr) {
                ADD_FAILURE() << "not a file dialog";
                modal->close();
                return;
            }
            files->selectFile(path);
            // selectFile leaves the name field alone once that field has the
            // focus, which depends on how far the dialog got in showing itself.
            if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                name->setText(QFileInfo(path).fileName());
            }
            ASSERT_FALSE(files->selectedFiles().isEmpty());
            EXPECT_TRUE(
                files->selectedFiles().first().startsWith(QFileInfo(path).absoluteFilePath()));
            QMetaObject::invokeMethod(files, "accept");
        });
}

// Runs start, typing a clue cell's sums into the Cross Sums dialog it opens,
// or dismissing the dialog when sums is empty.
template <typename Start>
void AnswerCrossSums(Start start, std::optional<std::pair<QString, QString>> sums) {
    WithModal(
        [&] {
            start();
            return 0;
        },
        [&](QWidget* modal) {
            auto* dialog = dynamic_cast<CTemplateDialog*>(modal);
            if (dialog == nullptr) {
                ADD_FAILURE() << "not a dialog of a template";
                modal->close();
                return;
            }
            if (!sums) {
                dialog->reject();
                return;
            }
            dialog->ControlAs<QLineEdit>(dialog_ids::HorizontalField)->setText(sums->first);
            dialog->ControlAs<QLineEdit>(dialog_ids::VerticalField)->setText(sums->second);
            dialog->ControlAs<QPushButton>(IdOk)->click();
        });
}

// The main window over a game in a program folder of its own.
class WindowTest : public ::testing::Test {
protected:
    WindowTest() {
        game = std::make_unique<CPuzzleGame>(desktop, folder.path().toStdString());
        uint32_t seed = 1;
        game->SetSeedSource([seed]() mutable { return seed++; });
        window = std::make_unique<CTessarineDlg>(*game);
        desktop.AttachMainWindow(window.get(), window.get());
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    ~WindowTest() override { desktop.AttachMainWindow(nullptr, nullptr); }

    QAction* Action(int command) const {
        for (QAction* popup : window->MenuBar()->actions()) {
            for (QAction* item : popup->menu()->actions()) {
                if (item->data().toInt() == command) {
                    return item;
                }
            }
        }
        ADD_FAILURE() << "no menu item " << command;
        return nullptr;
    }
    QMenu* PopupOf(QAction* item) const {
        for (QAction* popup : window->MenuBar()->actions()) {
            if (popup->menu()->actions().contains(item)) {
                return popup->menu();
            }
        }
        return nullptr;
    }
    // Opens the item's menu, as the player does, and chooses the item if it is
    // enabled; false when it is not.
    bool Choose(int command) {
        QAction* item = Action(command);
        if (item == nullptr) {
            return false;
        }
        emit PopupOf(item)->aboutToShow();
        if (!item->isEnabled()) {
            return false;
        }
        item->trigger();
        return true;
    }

    void ClickPad(int id) { QTest::mouseClick(window->PadButton(id), Qt::LeftButton); }
    void ClickDigit(int digit) { ClickPad(CTessarineDlg::IdDigit1 + digit - 1); }

    // The centre of a cell in the layout of the last paint.
    QPoint Centre(int x, int y) const {
        const int S = game->Layout().m_cellSize;
        return {game->Layout().m_originX + x * S + S / 2, game->Layout().m_originY + y * S + S / 2};
    }
    void Tap(int x, int y) {
        QTest::mouseClick(window->PlayField(), Qt::LeftButton, {}, Centre(x, y));
    }
    void RightClick(int x, int y) {
        QTest::mouseClick(window->PlayField(), Qt::RightButton, {}, Centre(x, y));
    }

    // The first cell, column by column, for which the test holds.
    template <typename Test>
    QPoint FindCell(Test test) const {
        for (int x = 0; x < game->Width(); ++x) {
            for (int y = 0; y < game->Height(); ++y) {
                if (test(x, y)) {
                    return {x, y};
                }
            }
        }
        ADD_FAILURE() << "no such cell";
        return {0, 0};
    }
    // #  #  #
    // #  1  2      clues: down 4 and 6, across 3 and 7
    // #  3  4
    void PlaySmallBoard() {
        game->PlaySolvedGrid(3, 3, std::vector<int32_t>{-1, -1, -1, -1, 1, 2, -1, 3, 4});
        window->RedrawMainWindow();
    }
    int Cell(QPoint cell) const { return game->Cells()[cell.x()][cell.y()]; }
    int Solution(QPoint cell) const { return game->Solution()[cell.x()][cell.y()]; }
    int FilledCells() const {
        int filled = 0;
        for (int x = 0; x < game->Width(); ++x) {
            for (int y = 0; y < game->Height(); ++y) {
                filled += game->Cells()[x][y] >= 1 && game->Cells()[x][y] <= 9;
            }
        }
        return filled;
    }

    // The window's timers run on a clock the tests advance, so they never wait.
    CManualClock clock;
    QTemporaryDir folder;
    CQtDesktop desktop;
    std::unique_ptr<CPuzzleGame> game;
    std::unique_ptr<CTessarineDlg> window;
};

TEST_F(WindowTest, MenuItemsFollowTheViewState) {
    // Enabled state of each item the update handlers decide, by view state
    // ViewNone, ViewHandEntry, ViewSolution, ViewSolved, ViewPlaying.
    const std::map<int, std::array<bool, 5>> enabled = {
        {CommandShowRandomCell, {false, false, false, false, true}},
        {CommandShowDesiredCell, {false, false, false, false, true}},
        {CommandShowHideMarkup, {false, false, false, false, true}},
        {CommandCheckForMistakes, {false, false, false, false, true}},
        {CommandHint, {false, false, false, false, true}},
        {CommandLockNumbers, {false, false, false, false, true}},
        {CommandUnlockNumbers, {false, false, false, false, true}},
        {CommandRestartPuzzle, {false, false, true, true, true}},
        {CommandSavePuzzle, {false, true, true, true, true}},
        {CommandShowHideSolution, {false, true, true, false, true}},
        {CommandSmall, {true, true, true, true, true}},
        {CommandOpenPuzzle, {true, true, true, true, true}},
    };
    // Each view state as the player comes to it, from the window's start.
    const auto reach = [&](int view) {
        switch (view) {
        case ViewHandEntry:
            game->OnEnterByHand(0);
            break;
        case ViewSolution:
            PlaySmallBoard();
            AnswerMessage([&] { game->OnShowHideSolution(); }, QMessageBox::Yes);
            break;
        case ViewSolved:
            PlaySmallBoard();
            for (const auto& [x, y] : {std::pair{1, 1}, {2, 1}, {1, 2}, {2, 2}}) {
                game->SetPen(game->Solution()[x][y]);
                game->TapCell(x, y, false);
            }
            AnswerMessage([&] { game->OnSecondTick(); }, QMessageBox::Ok);
            break;
        case ViewPlaying:
            PlaySmallBoard();
            break;
        }
    };
    for (int view = ViewNone; view <= ViewPlaying; ++view) {
        SCOPED_TRACE(::testing::Message() << "view " << view);
        reach(view);
        ASSERT_EQ(game->ViewState(), view);
        for (QAction* popup : window->MenuBar()->actions()) {
            emit popup->menu()->aboutToShow();
        }
        for (const auto& [command, states] : enabled) {
            EXPECT_EQ(Action(command)->isEnabled(), states[view]) << command;
        }
        EXPECT_EQ(Action(CommandShowHideSolution)->text(),
                  view == ViewHandEntry ? "&Check && Play" : "Show/Hide &Solution");
        EXPECT_TRUE(Action(CommandVisit)->text().startsWith("&Visit "));
        EXPECT_FALSE(Action(CommandVisit)->text().contains("%s"));
        // Hidden while the maker's addresses are placeholders.
        EXPECT_FALSE(Action(CommandVisit)->isVisible());
        EXPECT_FALSE(Action(CommandMail)->isVisible());
        EXPECT_TRUE(Action(CommandAbout)->isVisible());
    }
}

TEST_F(WindowTest, NewGameTurnsTheLevelsByTechniqueOnAndOffInPreferencesIni) {
    QAction* item = Action(CommandGradedLevels);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_EQ(item->text(), "Levels by Te&chnique");
    emit PopupOf(item)->aboutToShow();
    EXPECT_FALSE(item->isChecked());

    game->UseLevelsForThisRun(2, CPuzzleGame::CGradedChoice::Off);
    ASSERT_TRUE(Choose(CommandGradedLevels));
    emit PopupOf(item)->aboutToShow();
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(game->GradedLevelChosen(), TGradedLevel::Hard);
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("preferences.ini")));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("config.ini")));

    // The next game keeps the level's promise: Hard needs a guess.
    ASSERT_TRUE(Choose(CommandSmall));
    EXPECT_EQ(GradedLevelOf(GradeSolution(game->Width(), game->Height(), game->Solution())),
              TGradedLevel::Hard);
    // The grade in the title is worked out aside and fills in once it is there.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return window->windowTitle().section(QString::fromUtf8(" \u2013 "), 1).section(' ', 0, 0) ==
               "Hard";
    })) << window->windowTitle().toStdString();

    ASSERT_TRUE(Choose(CommandGradedLevels));
    emit PopupOf(item)->aboutToShow();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(game->GradedLevelChosen());
}

TEST_F(WindowTest, ControlsGrowWithTheWindowAndNeverOverlap) {
    struct TCase {
        int width, height, penFont;
    };
    const TCase cases[] = {
        {480, 536, 30}, {240, 320, 15}, {240, 268, 15}, {1000, 700, 39}, {300, 900, 18}};
    // The template's layout over the whole client area, without the panel.
    ASSERT_TRUE(Choose(CommandInfoPanel));
    ASSERT_TRUE(window->InfoPanel()->isHidden());
    const int menuHeight = window->MenuBar()->height();
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        window->resize(c.width, c.height + menuHeight);
        QCoreApplication::processEvents();
        const QRect client = window->ClientRect();
        ASSERT_EQ(client.size(), QSize(c.width, c.height));
        EXPECT_EQ(window->PenLabel()->font(), MakeFont(c.penFont));

        std::vector<QWidget*> controls = {window->PlayField(), window->PenLabel(),
                                          window->StatusLine(), window->TimeLabel()};
        for (int id = CTessarineDlg::IdErase; id <= CTessarineDlg::IdDigit1 + 8; ++id) {
            controls.push_back(window->PadButton(id));
        }
        for (size_t i = 0; i < controls.size(); ++i) {
            EXPECT_TRUE(client.contains(controls[i]->geometry())) << i;
            EXPECT_FALSE(controls[i]->geometry().isEmpty()) << i;
            for (size_t j = i + 1; j < controls.size(); ++j) {
                EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                    << i << " and " << j;
            }
        }
        // "X" takes the place of "1", which hand entry hides.
        EXPECT_EQ(window->PadButton(CTessarineDlg::IdBlackCell)->geometry(),
                  window->PadButton(CTessarineDlg::IdDigit1)->geometry());
        // The board keeps the template's share of the client area.
        EXPECT_NEAR(window->PlayField()->width(), c.width * 155 / 156, 1);
        EXPECT_NEAR(window->PlayField()->height(), c.height * 140 / 166, 1);
    }
}

TEST_F(WindowTest, AResizePutsTheTemplateTextBackIntoThePenLabel) {
    PlaySmallBoard();
    ClickDigit(7);
    EXPECT_EQ(window->PenLabel()->text(), "7");
    window->resize(window->width() + 40, window->height() + 30);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->PenLabel()->text(), "-");
    EXPECT_EQ(game->Play().pen, 7);
}

TEST_F(WindowTest, KeysPressThePadButtonsTheyName) {
    PlaySmallBoard();
    const struct {
        Qt::Key key;
        int32_t pen;
        const char* label;
    } playing[] = {{Qt::Key_7, 7, "7"},
                   {Qt::Key_Backspace, PenErase, "-"},
                   {Qt::Key_1, 1, "1"},
                   {Qt::Key_0, PenErase, "-"},
                   {Qt::Key_9, 9, "9"},
                   {Qt::Key_X, 9, "9"}, // no "X" on the pad in play
                   {Qt::Key_Delete, PenErase, "-"}};
    for (const auto& press : playing) {
        QTest::keyClick(window.get(), press.key);
        EXPECT_EQ(game->Play().pen, press.pen) << press.label;
        EXPECT_EQ(window->PenLabel()->text(), press.label);
    }
    // Writing a puzzle in, the pad has only "-" and "X".
    game->OnEnterByHand(0);
    QTest::keyClick(window.get(), Qt::Key_X);
    EXPECT_EQ(game->Play().pen, PenBlack);
    QTest::keyClick(window.get(), Qt::Key_5);
    EXPECT_EQ(game->Play().pen, PenBlack);
    QTest::keyClick(window.get(), Qt::Key_Minus);
    EXPECT_EQ(game->Play().pen, PenErase);
}

TEST_F(WindowTest, ALanguageChangeRebuildsTheMenuBarAndPictures) {
    SetLanguageLibraryFolder(QCoreApplication::applicationDirPath());
    const QImage english = window->grab(window->ClientRect()).toImage();
    const auto choose = [](const QString& language) {
        return [language](QWidget* modal) {
            auto* dialog = dynamic_cast<CTemplateDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            auto* list = dialog->ControlAs<QComboBox>(dialog_ids::LanguageList);
            list->setCurrentIndex(list->findText(language));
            dialog->ControlAs<QPushButton>(IdOk)->click();
        };
    };
    WithModal(
        [&] {
            window->RunCommand(CommandLanguage);
            return 0;
        },
        choose("Deutsch"));
    EXPECT_EQ(game->Settings().m_language, 1);
    EXPECT_EQ(window->MenuBar()->actions().front()->text(), "&Neues Spiel");
    EXPECT_NE(window->grab(window->ClientRect()).toImage(), english);

    WithModal(
        [&] {
            window->RunCommand(CommandLanguage);
            return 0;
        },
        choose("English"));
    EXPECT_EQ(window->MenuBar()->actions().front()->text(), "&New Game");
    EXPECT_EQ(window->grab(window->ClientRect()).toImage(), english);
}

TEST_F(WindowTest, OnlyTheCloseButtonAndExitEndTheWindow) {
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());

    const TMessageSeen question =
        AnswerMessage([&] { window->RunCommand(CommandExit); }, QMessageBox::No);
    EXPECT_EQ(question.text, "Are you sure you want to exit Tessarine?");
    EXPECT_EQ(question.icon, QMessageBox::Question);
    EXPECT_TRUE(window->isVisible());

    AnswerMessage([&] { window->RunCommand(CommandExit); }, QMessageBox::Yes);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), 0);

    window->show();
    window->close();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(WindowTest, TheStartPictureShowsUntilAPuzzleIsOnTheBoard) {
    // The template's area keeps the opening size; the panel comes beside it.
    EXPECT_EQ(window->TemplateArea().size(), QSize(480, 536));
    EXPECT_EQ(window->ClientRect().size(), QSize(480 + CTessarineDlg::InfoPanelWidth, 536));
    EXPECT_FALSE(window->PlayField()->isVisible());
    EXPECT_FALSE(window->PenLabel()->isVisible());
    for (int id = CTessarineDlg::IdErase; id <= CTessarineDlg::IdDigit1 + 8; ++id) {
        EXPECT_FALSE(window->PadButton(id)->isVisible()) << id;
    }
    // The picture covers the client area: its corners are not the plain white
    // of the board's background.
    const QImage shown = window->grab(window->TemplateArea()).toImage();
    EXPECT_NE(shown.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_NE(shown.pixelColor(shown.width() - 5, shown.height() - 5), QColor(Qt::white));
}

// Counts the window's paints while a puzzle is generated, and whether the
// board showed at any of them.
class CBusyPaints : public QObject {
public:
    CBusyPaints(const CPuzzleGame& game, const QWidget& board) : m_game(game), m_board(board) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_game.Busy()) {
            ++count;
            boardShown = boardShown || m_board.isVisible();
        }
        return false;
    }
    int count = 0;
    bool boardShown = false;

private:
    const CPuzzleGame& m_game;
    const QWidget& m_board;
};

TEST_F(WindowTest, TheWaitPictureIsPaintedBeforeAPuzzleIsGenerated) {
    CBusyPaints paints(*game, *window->PlayField());
    window->installEventFilter(&paints);
    game->SetSeedSource([] { return 5u; });
    ASSERT_TRUE(Choose(CommandMedium));
    EXPECT_GE(paints.count, 1);
    EXPECT_FALSE(paints.boardShown);
    EXPECT_EQ(game->Width(), 7);
    window->removeEventFilter(&paints);
}

// Counts the paints of a widget.
class CPaints : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint;
        return false;
    }
    int count = 0;
};

TEST_F(WindowTest, CtrlZTakesBackATapAndTheItemsFollowTheMoves) {
    ASSERT_TRUE(Choose(CommandSmall));
    QMenu* assistant = PopupOf(Action(CommandUndo));
    ASSERT_NE(assistant, nullptr);
    EXPECT_EQ(assistant->actions().indexOf(Action(CommandRedo)), 1);
    EXPECT_TRUE(assistant->actions()[2]->isSeparator());
    emit assistant->aboutToShow();
    EXPECT_FALSE(Action(CommandUndo)->isEnabled());
    EXPECT_FALSE(Action(CommandRedo)->isEnabled());

    ClickDigit(3);
    const QPoint three = FindCell([&](int x, int y) { return game->Solution()[x][y] == 3; });
    Tap(three.x(), three.y());
    ASSERT_EQ(Cell(three), 3);

    // The items are still disabled from the menu's last opening; the keys act
    // all the same, and the board is redrawn at once.
    CPaints paints;
    window->PlayField()->installEventFilter(&paints);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(three), 0);
    EXPECT_GE(paints.count, 1);
    window->PlayField()->removeEventFilter(&paints);

    emit assistant->aboutToShow();
    EXPECT_FALSE(Action(CommandUndo)->isEnabled());
    EXPECT_TRUE(Action(CommandRedo)->isEnabled());
    QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Cell(three), 3);

    emit assistant->aboutToShow();
    EXPECT_TRUE(Action(CommandUndo)->isEnabled());
    EXPECT_FALSE(Action(CommandRedo)->isEnabled());
    ASSERT_TRUE(Choose(CommandUndo));
    EXPECT_EQ(Cell(three), 0);
    // The 3 again, then a mark over it, taken back: both items are enabled
    // and the shortcuts reach them directly.
    Tap(three.x(), three.y());
    RightClick(three.x(), three.y());
    ASSERT_TRUE(game->Undo());
    ASSERT_EQ(Cell(three), 3);
    emit assistant->aboutToShow();
    ASSERT_TRUE(Action(CommandUndo)->isEnabled() && Action(CommandRedo)->isEnabled());
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Cell(three), 0);
    EXPECT_EQ(game->Marks()[three.x()][three.y()][3], 1);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(three), 3);
}

// A whole game as a player plays it, from New Game to the congratulation.
TEST_F(WindowTest, PlayingASmallPuzzle) {
    game->ResetBoardLayout(); // the board's paint sets the cell size
    ASSERT_TRUE(Choose(CommandSmall));
    ASSERT_TRUE(game->Active());
    EXPECT_EQ(game->Width(), 6);
    EXPECT_EQ(game->Play().viewState, ViewPlaying);
    EXPECT_TRUE(window->PlayField()->isVisible());
    EXPECT_TRUE(window->PadButton(CTessarineDlg::IdDigit1)->isVisible());
    EXPECT_FALSE(window->PadButton(CTessarineDlg::IdBlackCell)->isVisible());
    ASSERT_GT(game->Layout().m_cellSize, 0);

    // Pad "3", then a tap on a cell whose answer is 3.
    ClickDigit(3);
    EXPECT_EQ(window->PenLabel()->text(), "3");
    const QPoint three = FindCell([&](int x, int y) { return game->Solution()[x][y] == 3; });
    Tap(three.x(), three.y());
    EXPECT_EQ(Cell(three), 3);

    // A second 3 in its across run is refused and the first 3 turns red for a second.
    QPoint beside = three;
    for (int x = three.x() - 1; x >= 1 && game->Cells()[x][three.y()] != CellBlack; --x) {
        beside = {x, three.y()};
    }
    for (int x = three.x() + 1;
         beside == three && x < game->Width() && game->Cells()[x][three.y()] != CellBlack; ++x) {
        beside = {x, three.y()};
    }
    ASSERT_NE(beside, three);
    Tap(beside.x(), beside.y());
    EXPECT_EQ(Cell(beside), 0);
    EXPECT_TRUE(game->Play().flashOn);
    EXPECT_EQ(QPoint(game->Play().flashX, game->Play().flashY), three);
    clock.Advance(CPlayField::FlashMilliseconds + 200);
    EXPECT_FALSE(game->Play().flashOn);

    // Tap-and-hold: a right click, or a left press held half a second.
    RightClick(beside.x(), beside.y());
    EXPECT_EQ(game->Marks()[beside.x()][beside.y()][3], 1);
    QTest::mousePress(window->PlayField(), Qt::LeftButton, {}, Centre(beside.x(), beside.y()));
    clock.Advance(CPlayField::HoldMilliseconds + 150);
    QTest::mouseRelease(window->PlayField(), Qt::LeftButton, {}, Centre(beside.x(), beside.y()));
    EXPECT_EQ(game->Marks()[beside.x()][beside.y()][3], 0);
    EXPECT_EQ(Cell(beside), 0);

    // A clue cell lists its combinations.
    const QPoint clue = FindCell([&](int x, int y) {
        return game->AcrossRunIndex()[x][y] >= 0 || game->DownRunIndex()[x][y] >= 0;
    });
    const TMessageSeen list = AnswerMessage([&] { Tap(clue.x(), clue.y()); }, QMessageBox::Ok);
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list.text.toStdString(), game->CombinationsText(clue.x(), clue.y()));
    EXPECT_EQ(list.caption, "Tessarine");
    EXPECT_TRUE(list.text.startsWith("Possible "));

    // The assistant: automatic marks, a random cell.
    ASSERT_TRUE(Choose(CommandShowHideMarkup));
    EXPECT_TRUE(game->MarksShown());
    const int filled = FilledCells();
    ASSERT_TRUE(Choose(CommandShowRandomCell));
    EXPECT_EQ(FilledCells(), filled + 1);

    // The solution shown, the assistant closed meanwhile, the entries back.
    EXPECT_EQ(AnswerMessage([&] { Choose(CommandShowHideSolution); }, QMessageBox::Yes).text,
              "Show solution?");
    EXPECT_EQ(game->Play().viewState, ViewSolution);
    EXPECT_EQ(game->Cells(), game->Solution());
    EXPECT_FALSE(Choose(CommandShowRandomCell));
    ASSERT_TRUE(Choose(CommandShowHideSolution));
    EXPECT_EQ(game->Play().viewState, ViewPlaying);
    EXPECT_EQ(FilledCells(), filled + 1);
    EXPECT_EQ(Cell(three), 3);

    // Lock, write another digit, restart: only the locked digits stay.
    ASSERT_TRUE(Choose(CommandLockNumbers));
    const QPoint free = FindCell([&](int x, int y) { return game->Cells()[x][y] == 0; });
    ClickDigit(Solution(free));
    Tap(free.x(), free.y());
    EXPECT_EQ(Cell(free), Solution(free));
    AnswerMessage([&] { Choose(CommandRestartPuzzle); }, QMessageBox::Yes);
    EXPECT_EQ(Cell(free), 0);
    EXPECT_EQ(Cell(three), 3);
    // A locked digit takes no tap; unlocked it does.
    ClickPad(CTessarineDlg::IdErase);
    Tap(three.x(), three.y());
    EXPECT_EQ(Cell(three), 3);
    ASSERT_TRUE(Choose(CommandUnlockNumbers));
    Tap(three.x(), three.y());
    EXPECT_EQ(Cell(three), 0);

    // Save, spoil the board, open again.
    ClickDigit(3);
    Tap(three.x(), three.y());
    const QString path = folder.filePath("saved");
    AnswerFileDialog([&] { Choose(CommandSavePuzzle); }, path);
    ASSERT_TRUE(QFile::exists(path + ".kpz"));
    ClickPad(CTessarineDlg::IdErase);
    Tap(three.x(), three.y());
    // The spoilt board is not saved: Open asks first, and Discard lets it go
    // on to the file dialog.
    QString asked;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && asked.isEmpty()) {
            asked = box->text();
            box->button(QMessageBox::Discard)->click();
        } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            answer.stop();
            files->selectFile(path + ".kpz");
            if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                name->setText(QStringLiteral("saved.kpz"));
            }
            QMetaObject::invokeMethod(files, "accept");
        }
    });
    answer.start();
    ASSERT_TRUE(Choose(CommandOpenPuzzle));
    EXPECT_TRUE(asked.startsWith("The game in progress has moves that are not saved."));
    EXPECT_EQ(Cell(three), 3);
    EXPECT_EQ(game->Play().viewState, ViewPlaying);

    // Every answer written in: the next tick congratulates, once.
    for (int x = 0; x < game->Width(); ++x) {
        for (int y = 0; y < game->Height(); ++y) {
            if (game->Cells()[x][y] == 0) {
                ClickDigit(game->Solution()[x][y]);
                Tap(x, y);
            }
        }
    }
    const TMessageSeen congratulation =
        AnswerMessage([&] { clock.Advance(1300); }, QMessageBox::Ok);
    EXPECT_EQ(congratulation.count, 1);
    EXPECT_TRUE(congratulation.text.startsWith("Congratulations!"));
    EXPECT_EQ(game->Play().viewState, ViewSolved);
    bool again = false;
    WithModal(
        [&] {
            clock.Advance(1100);
            return 0;
        },
        [&](QWidget* modal) {
            again = true;
            modal->close();
        });
    EXPECT_FALSE(again);
    EXPECT_FALSE(Choose(CommandShowHideSolution));
    EXPECT_TRUE(Action(CommandRestartPuzzle)->isEnabled());
}

// A newspaper puzzle written in with "X" and the Cross Sums dialog, checked,
// then played: a 2 x 2 block in a 6 x 6 grid,
//      4  6
//   3  1  2
//   7  3  4
TEST_F(WindowTest, WritingInANewspaperPuzzle) {
    game->ResetBoardLayout(); // the board's paint sets the cell size
    WithModal(
        [&] {
            Choose(CommandEnterByHand);
            return 0;
        },
        [](QWidget* modal) {
            auto* dialog = dynamic_cast<CTemplateDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->ControlAs<QComboBox>(dialog_ids::SizeList)->setCurrentIndex(0);
            dialog->ControlAs<QPushButton>(IdOk)->click();
        });
    EXPECT_EQ(game->Play().viewState, ViewHandEntry);
    EXPECT_EQ(game->Width(), 6);
    EXPECT_TRUE(window->PadButton(CTessarineDlg::IdBlackCell)->isVisible());
    EXPECT_TRUE(window->PadButton(CTessarineDlg::IdErase)->isVisible());
    EXPECT_FALSE(window->PadButton(CTessarineDlg::IdDigit1)->isVisible());
    EXPECT_FALSE(window->StatusLine()->isVisible());
    EXPECT_GT(game->Layout().m_cellSize, 0);

    ClickPad(CTessarineDlg::IdBlackCell);
    EXPECT_EQ(window->PenLabel()->text(), "X");
    // Dismissing the dialog leaves the cell white.
    AnswerCrossSums([&] { Tap(1, 1); }, std::nullopt);
    EXPECT_EQ(game->Cells()[1][1], 0);

    // A clue of 9 that the block's bottom row cannot reach, at first.
    const std::map<std::pair<int, int>, std::pair<QString, QString>> clues = {
        {{1, 0}, {"", "4"}}, {{2, 0}, {"", "6"}}, {{0, 1}, {"3", ""}}, {{0, 2}, {"9", ""}}};
    for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 6; ++y) {
            if (x >= 1 && x <= 2 && y >= 1 && y <= 2) {
                continue;
            }
            const auto clue = clues.find({x, y});
            AnswerCrossSums([&] { Tap(x, y); },
                            clue != clues.end() ? clue->second : std::pair<QString, QString>());
            ASSERT_EQ(game->Cells()[x][y], CellBlack) << x << ", " << y;
        }
    }
    EXPECT_EQ(game->DownSums()[2][0], 6);
    EXPECT_EQ(game->AcrossSums()[0][2], 9);

    const TMessageSeen refusal =
        AnswerMessage([&] { Choose(CommandShowHideSolution); }, QMessageBox::Ok);
    EXPECT_EQ(refusal.count, 1);
    EXPECT_EQ(refusal.icon, QMessageBox::Critical);
    EXPECT_EQ(game->Play().viewState, ViewHandEntry);

    // Mend the clue on its cell and check again.
    AnswerCrossSums([&] { Tap(0, 2); }, std::pair<QString, QString>{"7", ""});
    const TMessageSeen success =
        AnswerMessage([&] { Choose(CommandShowHideSolution); }, QMessageBox::Ok);
    EXPECT_EQ(success.text, "The puzzle was solvable. You can now play it as a normal puzzle.");
    EXPECT_EQ(game->Play().viewState, ViewPlaying);
    EXPECT_TRUE(window->PadButton(CTessarineDlg::IdDigit1)->isVisible());
    EXPECT_FALSE(window->PadButton(CTessarineDlg::IdBlackCell)->isVisible());
    EXPECT_EQ(game->Solution()[1][1], 1);
    EXPECT_EQ(game->Solution()[2][2], 4);

    // Played like any puzzle.
    ClickDigit(3);
    Tap(1, 2);
    EXPECT_EQ(game->Cells()[1][2], 3);
}

// The window played from the keyboard: keys go to the widget with the focus,
// as the player's do.
class KeyboardWindowTest : public WindowTest {
protected:
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target != nullptr ? target : window.get(), static_cast<Qt::Key>(key),
                        modifiers);
    }
    QPoint Cursor() const { return {game->Play().cursorX, game->Play().cursorY}; }
    // Home, then up or down to the row, then right to the column.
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
    // Every empty white cell gets its digit of the solution by keys, then
    // the next second's check congratulates.
    TMessageSeen FinishByKeys() {
        for (int y = 0; y < game->Height(); ++y) {
            for (int x = 0; x < game->Width(); ++x) {
                if (game->Cells()[x][y] == 0) {
                    MoveTo({x, y});
                    Press(Qt::Key_0 + game->Solution()[x][y]);
                }
            }
        }
        return AnswerMessage([&] { game->OnSecondTick(); }, QMessageBox::Ok);
    }
};

TEST_F(KeyboardWindowTest, AHugePuzzleFromTheMenuIsFinishedWithKeysAlone) {
    // The menu offers both large sizes; the window grows for them within the
    // screen's available area, room for a title bar included, with cells of
    // 28 pixels or more.
    EXPECT_EQ(Action(CommandExtraLarge)->text(), "E&xtra Large (12x12)");
    EXPECT_EQ(Action(CommandHuge)->text(), "&Huge (14x14)");
    ASSERT_TRUE(Choose(CommandExtraLarge));
    EXPECT_EQ(game->Width(), 12);
    ASSERT_TRUE(Choose(CommandHuge));
    ASSERT_EQ(game->Width(), 14);
    EXPECT_EQ(game->SizeIndex(), 4);
    const QRect available = window->screen()->availableGeometry();
    EXPECT_LE(window->geometry().bottom(), available.bottom());
    EXPECT_GE(window->geometry().top(), available.top() + window_geometry::TitleAllowance);
    EXPECT_LE(window->width(), available.width());
    EXPECT_GE(game->Layout().m_cellSize, 28);

    Press(Qt::Key_Right); // the first key shows the cursor
    EXPECT_TRUE(game->Play().cursorShown);
    const TMessageSeen done = FinishByKeys();
    EXPECT_TRUE(done.text.startsWith("Congratulations!"));
    EXPECT_TRUE(game->Solved());
    EXPECT_FALSE(game->AidUsed());
}

TEST_F(KeyboardWindowTest, KeysMoveTheCursorWriteMarkAndErase) {
    PlaySmallBoard();
    ASSERT_EQ(QApplication::focusWidget(), window->PadButton(CTessarineDlg::IdDigit1));

    // The arrows stop at the board's edges; Home and End go along the row.
    const struct {
        int key;
        QPoint cell;
    } moves[] = {{Qt::Key_Left, {1, 1}},  {Qt::Key_Left, {0, 1}}, {Qt::Key_Left, {0, 1}},
                 {Qt::Key_Up, {0, 0}},    {Qt::Key_Up, {0, 0}},   {Qt::Key_End, {2, 0}},
                 {Qt::Key_Right, {2, 0}}, {Qt::Key_Down, {2, 1}}, {Qt::Key_Home, {0, 1}}};
    for (const auto& move : moves) {
        Press(move.key);
        EXPECT_EQ(Cursor(), move.cell) << move.key;
    }
    // The time stands apart, so that the status line changes only with the cursor.
    EXPECT_EQ(window->StatusLine()->text(), "Across 3 in 2: 1 way");
    EXPECT_EQ(window->TimeLabel()->text(), "Time: 0:00");

    // A digit writes and leaves the pad on it; with Shift, or in mark mode,
    // it toggles its mark; every erase key clears the cell.
    MoveTo({1, 1});
    Press(Qt::Key_2, Qt::ShiftModifier);
    EXPECT_EQ(game->Marks()[1][1][2], 1);
    Press(Qt::Key_M);
    EXPECT_TRUE(window->StatusLine()->text().contains("Pencil marks"));
    Press(Qt::Key_5);
    EXPECT_EQ(game->Marks()[1][1][5], 1);
    Press(Qt::Key_M);
    EXPECT_EQ(game->Cells()[1][1], 0);
    for (const int erase : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_0}) {
        Press(Qt::Key_1);
        EXPECT_EQ(game->Cells()[1][1], 1);
        EXPECT_EQ(window->PenLabel()->text(), "1");
        // The whole line, which a narrow window cuts short with "…".
        EXPECT_EQ(window->StatusLine()->accessibleName(),
                  "Across 2 in 1: 1 way \u00b7 Down 3 in 1: 1 way");
        Press(erase);
        EXPECT_EQ(game->Cells()[1][1], 0) << erase;
        EXPECT_EQ(window->PenLabel()->text(), "-");
    }
    // A refused double flashes, as a tap does.
    Press(Qt::Key_1);
    MoveTo({2, 1});
    Press(Qt::Key_1);
    EXPECT_EQ(game->Cells()[2][1], 0);
    EXPECT_TRUE(game->Play().flashOn);
    clock.Advance(CPlayField::FlashMilliseconds + 200);
    EXPECT_FALSE(game->Play().flashOn);

    // Enter on a clue cell lists its combinations.
    MoveTo({0, 2});
    const TMessageSeen list = AnswerMessage([&] { Press(Qt::Key_Return); }, QMessageBox::Ok);
    EXPECT_EQ(list.text.toStdString(), game->CombinationsText(0, 2));
    // A tap takes the cursor along.
    Tap(2, 2);
    EXPECT_EQ(Cursor(), QPoint(2, 2));
}

TEST_F(KeyboardWindowTest, APuzzleWrittenInAndPlayedByKeys) {
    game->OnEnterByHand(0);
    // X makes clue cells, Enter asks a clue cell's sums.
    const std::map<std::pair<int, int>, std::pair<QString, QString>> clues = {
        {{1, 0}, {"", "4"}}, {{2, 0}, {"", "6"}}, {{0, 1}, {"3", ""}}, {{0, 2}, {"7", ""}}};
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            if (x >= 1 && x <= 2 && y >= 1 && y <= 2) {
                continue;
            }
            MoveTo({x, y});
            Press(Qt::Key_X);
            ASSERT_EQ(game->Cells()[x][y], CellBlack) << x << ", " << y;
            if (const auto clue = clues.find({x, y}); clue != clues.end()) {
                AnswerCrossSums([&] { Press(Qt::Key_Return); }, clue->second);
            }
        }
    }
    EXPECT_EQ(window->PenLabel()->text(), "X");
    EXPECT_EQ(game->DownSums()[2][0], 6);
    EXPECT_EQ(game->AcrossSums()[0][2], 7);
    // Delete turns a cell white again, X makes it a clue cell once more.
    MoveTo({5, 5});
    Press(Qt::Key_Delete);
    EXPECT_EQ(game->Cells()[5][5], 0);
    Press(Qt::Key_X);

    const TMessageSeen solvable =
        AnswerMessage([&] { Choose(CommandShowHideSolution); }, QMessageBox::Ok);
    EXPECT_EQ(solvable.text, "The puzzle was solvable. You can now play it as a normal puzzle.");
    EXPECT_TRUE(FinishByKeys().text.startsWith("Congratulations!"));
}

TEST_F(KeyboardWindowTest, TheMistakeCheckStrikesOutWrongDigitsUntilUndone) {
    PlaySmallBoard();
    EXPECT_EQ(Action(CommandCheckForMistakes)->text(), "Chec&k for Mistakes");
    // The result stands in the information panel; no box covers the board.
    QLabel* result = window->InfoPanel()->MistakesLabel();
    ASSERT_TRUE(Choose(CommandCheckForMistakes));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(result->text(), "No mistakes: every digit you have entered is right.");
    EXPECT_TRUE(result->isVisible());

    MoveTo({1, 1});
    Press(Qt::Key_1);
    EXPECT_FALSE(result->isVisible()); // it told of the board as it was
    Press(Qt::Key_Down);
    Press(Qt::Key_4); // wrong: 3 belongs here
    ASSERT_TRUE(Choose(CommandCheckForMistakes));
    EXPECT_EQ(result->text(), "1 digit is wrong. It is struck out on the board.");
    EXPECT_EQ(game->Mistakes()[1][2], 1);
    EXPECT_EQ(game->Cells()[1][2], 4);
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(game->Mistakes()[1][2], 0);
    EXPECT_EQ(game->Cells()[1][2], 4); // the check is undone, not the digit
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(game->Cells()[1][2], 0);
    // Assistant items are off once the puzzle is solved.
    ASSERT_TRUE(FinishByKeys().text.startsWith("Congratulations!"));
    ASSERT_EQ(game->ViewState(), ViewSolved);
    EXPECT_FALSE(Choose(CommandCheckForMistakes));
}

TEST_F(KeyboardWindowTest, HShowsAHintOnTheBoardAndAgainAppliesItUntilUndone) {
    PlaySmallBoard();
    EXPECT_EQ(Action(CommandHint)->text(), "&Hint");
    const CBoardState start = game->BoardState();

    // The hint's cell is highlighted while its text stands in the panel.
    const auto colourOf = [&](QPoint cell) {
        const int S = game->Layout().m_cellSize;
        return window->PlayField()->grab().toImage().pixelColor(Centre(cell.x(), cell.y()) -
                                                                QPoint(0, S / 4));
    };
    const auto hinted = [&] {
        const CGridCell cell = game->HintInView()->cells.at(0);
        return QPoint(cell.x, cell.y);
    };
    Press(Qt::Key_H);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_NE(game->HintInView(), nullptr);
    const QColor seenWhileRead = colourOf(hinted());
    const QColor plain = colourOf(FindCell(
        [&](int x, int y) { return game->Cells()[x][y] == 0 && QPoint(x, y) != hinted(); }));
    const QString text = window->InfoPanel()->HintLabel()->text();
    EXPECT_TRUE(window->InfoPanel()->HintLabel()->isVisible());
    EXPECT_TRUE(text.startsWith("Look at the highlighted cell.")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("Choose Hint again to apply it."));
    EXPECT_NE(seenWhileRead, plain);
    EXPECT_EQ(game->BoardState(), start);
    ASSERT_NE(game->HintInView(), nullptr);
    const QPoint cell = hinted();

    Press(Qt::Key_H);
    EXPECT_EQ(Cell(cell), Solution(cell));
    EXPECT_TRUE(game->AidUsed());
    EXPECT_EQ(game->HintInView(), nullptr);
    EXPECT_FALSE(window->InfoPanel()->HintLabel()->isVisible());
    EXPECT_EQ(window->InfoPanel()->TimeLabel()->text().count(u'\n'), 1);
    EXPECT_TRUE(window->InfoPanel()->TimeLabel()->text().endsWith("Aids used"));
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(game->BoardState(), start);
}

TEST_F(KeyboardWindowTest, TheTitleNamesTheGradeOfThePuzzlePlayed) {
    EXPECT_EQ(window->windowTitle(), "Tessarine");
    PlaySmallBoard();
    // Worked out aside: the title fills in once the grade is there.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return window->windowTitle() ==
               QString::fromUtf8("Tessarine \u2013 Easy \u00b7 no guessing needed");
    })) << window->windowTitle().toStdString();
    game->OnEnterByHand(0);
    window->RedrawMainWindow();
    EXPECT_EQ(window->windowTitle(), "Tessarine");
}

TEST_F(KeyboardWindowTest, CheckAndPlayPointsAtTwoCellsOfAPuzzleWithTwoSolutions) {
    // Every run is 3 in two cells: 1 2 over 2 1, or the other way round.
    game->OnEnterByHand(0);
    for (int y = 0; y < game->Height(); ++y) {
        for (int x = 0; x < game->Width(); ++x) {
            if (x == 0 || y == 0 || x > 2 || y > 2) {
                game->SetPen(PenBlack);
                game->OnCrossSumEntered(x, y, x == 0 && y >= 1 && y <= 2 ? 3 : 0,
                                        y == 0 && x >= 1 && x <= 2 ? 3 : 0);
            }
        }
    }
    window->RedrawMainWindow();

    // Each message is read with the board behind it as it stands then.
    const auto colourOf = [&](int x, int y) {
        return window->PlayField()->grab().toImage().pixelColor(Centre(x, y));
    };
    QStringList texts;
    std::vector<bool> highlighted;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texts << box->text();
            highlighted.push_back(colourOf(1, 1) != colourOf(1, 2));
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start();
    ASSERT_TRUE(Choose(CommandShowHideSolution));
    answer.stop();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], "The puzzle was solvable. You can now play it as a normal puzzle.");
    EXPECT_TRUE(texts[1].startsWith("This puzzle has more than one solution."));
    EXPECT_EQ(highlighted, (std::vector<bool>{false, true}));
    EXPECT_EQ(game->Play().viewState, ViewPlaying);
    EXPECT_EQ(colourOf(2, 1), colourOf(1, 1)); // the two differing cells, (1, 1) and (2, 1)
}

// The panel's words in a language, for the board below.
struct TPanelWords {
    int language;
    const char* across;     // the heading of the across run at (1, 1)
    const char* ruledOut;   // how the description names a struck-out combination
    const char* oneMistake; // the mistake check's result
};

class InfoPanelTest : public KeyboardWindowTest, public ::testing::WithParamInterface<TPanelWords> {
protected:
    // #  #  #
    // #  1  9      clues: down 4 and 16, across 10 and 10
    // #  3  7
    void PlayTensBoard() {
        game->PlaySolvedGrid(3, 3, std::vector<int32_t>{-1, -1, -1, -1, 1, 9, -1, 3, 7});
        window->RedrawMainWindow();
    }
    void TearDown() override {
        LoadLanguageLibrary(0);
        WindowTest::TearDown();
    }
};

TEST_P(InfoPanelTest, TheCursorsRunsTheHintAndTheMistakeCheckStandInThePanel) {
    const TPanelWords& words = GetParam();
    SetLanguageLibraryFolder(QCoreApplication::applicationDirPath());
    LoadLanguageLibrary(words.language);
    PlayTensBoard();
    CInfoPanel* panel = window->InfoPanel();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->geometry().intersects(window->PlayField()->geometry()));

    // The runs at the cursor, across first; a placed 1 rules out the other
    // ways to make 10.
    MoveTo({1, 1});
    Press(Qt::Key_1);
    QLabel* runs = panel->RunsLabel();
    ASSERT_TRUE(runs->isVisible());
    EXPECT_TRUE(runs->text().contains(QString::fromUtf8(words.across)))
        << runs->text().toStdString();
    EXPECT_TRUE(runs->text().contains("1,9"));
    EXPECT_TRUE(runs->text().contains("<s>2,8</s>"));
    EXPECT_FALSE(runs->text().contains("<s>1,9</s>"));
    EXPECT_TRUE(runs->accessibleDescription().contains(
        QStringLiteral("2,8 (%1)").arg(QString::fromUtf8(words.ruledOut))));
    // On the clue cell, its runs.
    MoveTo({0, 2});
    EXPECT_TRUE(runs->text().contains("3,7"));

    // The hint stands in the panel, no box covers the board.
    Press(Qt::Key_H);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_NE(game->HintInView(), nullptr);
    EXPECT_EQ(panel->HintLabel()->text().toStdString(), game->HintInView()->text);
    EXPECT_TRUE(panel->HintLabel()->isVisible());

    // A wrong digit and the mistake check.
    MoveTo({2, 2});
    Press(Qt::Key_6);
    ASSERT_TRUE(Choose(CommandCheckForMistakes));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(panel->MistakesLabel()->text(), QString::fromUtf8(words.oneMistake));
    EXPECT_FALSE(panel->HintLabel()->isVisible()); // the board changed since the hint
}

INSTANTIATE_TEST_SUITE_P(
    Languages, InfoPanelTest,
    ::testing::Values(TPanelWords{0, "Across 10 in 2:", "ruled out",
                                  "1 digit is wrong. It is struck out on the board."},
                      TPanelWords{1, "Waagerecht 10 in 2:", "ausgeschlossen",
                                  "1 Zahl ist falsch. Sie ist auf dem Spielfeld durchgestrichen."}),
    [](const ::testing::TestParamInfo<TPanelWords>& words) {
        return std::string(words.param.language == 0 ? "English" : "German");
    });

TEST_F(KeyboardWindowTest, TheViewMenuHidesThePanelAndTheBoardTakesItsRoom) {
    PlaySmallBoard();
    ASSERT_TRUE(window->InfoPanel()->isVisible());
    const int withPanel = window->PlayField()->width();
    const int windowWidth = window->width();
    ASSERT_TRUE(Choose(CommandInfoPanel));
    EXPECT_FALSE(window->InfoPanel()->isVisible());
    EXPECT_FALSE(Action(CommandInfoPanel)->isChecked());
    EXPECT_FALSE(game->InfoPanelShown());
    EXPECT_EQ(window->width(), windowWidth - CTessarineDlg::InfoPanelWidth);
    EXPECT_EQ(window->PlayField()->width(), withPanel);
    // Kept for the next start.
    CPreferences kept;
    kept.SetPath(game->Preferences().Path());
    ASSERT_TRUE(kept.Load());
    EXPECT_FALSE(kept.Flag("info-panel", true));
    ASSERT_TRUE(Choose(CommandInfoPanel));
    EXPECT_TRUE(window->InfoPanel()->isVisible());
    EXPECT_TRUE(Action(CommandInfoPanel)->isChecked());
    // Its parts are reached with Tab.
    EXPECT_TRUE(window->InfoPanel()->TimeLabel()->focusPolicy() & Qt::TabFocus);
}

TEST_F(KeyboardWindowTest, PauseCoversTheBoardAndHoldsTheClock) {
    const QString data = folder.filePath("data");
    game->UseDataFolder(data.toStdString());
    PlaySmallBoard();
    clock.Advance(3000);
    EXPECT_EQ(game->Seconds(), 3u);
    const QImage playing = window->PlayField()->grab().toImage();

    Press(Qt::Key_P);
    ASSERT_TRUE(game->Play().paused);
    const QImage paused = window->PlayField()->grab().toImage();
    EXPECT_NE(paused, playing);
    // Nothing of the puzzle shows: below the word, white and black cells
    // alike take the cover's colour.
    const QPoint low(0, game->Layout().m_cellSize / 3);
    EXPECT_EQ(paused.pixelColor(Centre(1, 2) + low), paused.pixelColor(Centre(0, 2) + low));
    EXPECT_NE(playing.pixelColor(Centre(1, 2) + low), playing.pixelColor(Centre(0, 2) + low));
    clock.Advance(5000);
    EXPECT_EQ(game->Seconds(), 3u);
    Tap(1, 1);
    EXPECT_EQ(game->Cells()[1][1], 0);
    // The resume file holds the time at the pause, should the program end.
    CQtDesktop other;
    CPuzzleGame resumed(other, folder.filePath("other").toStdString());
    resumed.UseDataFolder(data.toStdString());
    resumed.ResumeGame();
    EXPECT_EQ(resumed.Seconds(), 3u);

    QTest::keyClick(window.get(), Qt::Key_Pause);
    EXPECT_FALSE(game->Play().paused);
    EXPECT_EQ(window->PlayField()->grab().toImage(), playing);
    clock.Advance(2000);
    EXPECT_EQ(game->Seconds(), 5u);
}

TEST_F(KeyboardWindowTest, TheClockStopsUnderADialogAndWhileMinimised) {
    PlaySmallBoard();
    clock.Advance(2000);
    WithModal(
        [&] {
            window->RunCommand(CommandExit);
            return 0;
        },
        [&](QWidget* modal) {
            clock.Advance(4000);
            qobject_cast<QMessageBox*>(modal)->button(QMessageBox::No)->click();
        });
    EXPECT_EQ(game->Seconds(), 2u);
    window->setWindowState(Qt::WindowMinimized);
    clock.Advance(3000);
    EXPECT_EQ(game->Seconds(), 2u);
    window->setWindowState(Qt::WindowNoState);
    clock.Advance(1000);
    EXPECT_EQ(game->Seconds(), 3u);
}

TEST_F(KeyboardWindowTest, ANewGameAsksFirstOnlyWhenMovesWouldBeLost) {
    // A board without moves goes without a word.
    PlaySmallBoard();
    ASSERT_TRUE(Choose(CommandSmall));
    EXPECT_EQ(game->Width(), 6);

    PlaySmallBoard();
    MoveTo({1, 1});
    Press(Qt::Key_1);
    const TMessageSeen kept = AnswerMessage([&] { Choose(CommandSmall); }, QMessageBox::Cancel);
    EXPECT_TRUE(kept.text.startsWith("The game in progress has moves that are not saved."));
    EXPECT_EQ(kept.icon, QMessageBox::Question);
    EXPECT_EQ(game->Width(), 3);
    EXPECT_EQ(game->Cells()[1][1], 1);
    // Enter by Hand asks before its size dialog.
    AnswerMessage([&] { Choose(CommandEnterByHand); }, QMessageBox::Cancel);
    EXPECT_FALSE(game->HandEntry());

    AnswerMessage([&] { Choose(CommandSmall); }, QMessageBox::Discard);
    EXPECT_EQ(game->Width(), 6);
}

TEST_F(KeyboardWindowTest, ASolvedBoardLightsUpAndThePanelGivesTheTimeAndAids) {
    PlaySmallBoard();
    clock.Advance(4000);
    for (int y = 0; y < game->Height(); ++y) {
        for (int x = 0; x < game->Width(); ++x) {
            if (game->Cells()[x][y] == 0) {
                MoveTo({x, y});
                Press(Qt::Key_0 + game->Solution()[x][y]);
            }
        }
    }
    const auto colour = [&] {
        return window->PlayField()->grab().toImage().pixelColor(Centre(1, 2) + QPoint(0, 8));
    };
    // Beside the congratulation, the board lights up.
    QColor lit;
    QString text;
    WithModal(
        [&] {
            clock.Advance(1000);
            return 0;
        },
        [&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            text = box->text();
            EXPECT_GT(game->Play().solvedHighlight, 0);
            lit = colour();
            box->button(QMessageBox::Ok)->click();
        });
    EXPECT_TRUE(text.startsWith("Congratulations!"));
    const QString panel = window->InfoPanel()->TimeLabel()->text();
    EXPECT_TRUE(panel.startsWith("Solved in 0:05")) << panel.toStdString();
    EXPECT_TRUE(panel.endsWith("No aids used"));
    // The highlight is short, and no sound is made.
    clock.Advance(CTessarineDlg::SolvedHighlightSteps * CTessarineDlg::SolvedHighlightMilliseconds);
    EXPECT_EQ(game->Play().solvedHighlight, 0);
    EXPECT_NE(colour(), lit);
}

// Runs start, answering every dialog it opens: File > Open Address... with
// address, a question with Cancel, any other message box with OK. Returns the
// texts of the message boxes in the order they came.
std::vector<QString> AnswerAddressDialogs(const std::function<void()>& start,
                                          const QString& address) {
    std::vector<QString> messages;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            input->setTextValue(address);
            input->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages.push_back(box->text());
            QAbstractButton* cancel = box->button(QMessageBox::Cancel);
            (cancel != nullptr ? cancel : box->button(QMessageBox::Ok))->click();
        } else if (modal != nullptr) {
            ADD_FAILURE() << "a dialog other than expected";
            modal->close();
        }
    });
    poll.start();
    start();
    return messages;
}

// Puzzles shared as addresses: pasted on the start screen, given to File >
// Open Address..., and copied back with File > Copy Address.
TEST_F(WindowTest, AddressesOpenFromThePasteAndTheMenuAndCopyBack) {
    const QString address = "https://puzz.link/p?kakuro/7/7/"
                            "l.hEofJsc0.07l78l70b0ags05o.03lDKHcgghPB6";
    const QString solvable = "The puzzle was solvable. You can now play it as a normal puzzle.";
    QClipboard* clipboard = QGuiApplication::clipboard();
    // As the player does, to the window in front.
    const auto paste = [&] {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_V, Qt::ControlModifier);
    };
    EXPECT_FALSE(Choose(CommandCopyAddress));

    clipboard->setText("kakuro/8/8/zzk");
    const TMessageSeen bad = AnswerMessage(paste, QMessageBox::Ok);
    EXPECT_EQ(bad.text, "The address cannot be opened: the body ends after 33 of 64 cells");
    EXPECT_EQ(bad.icon, QMessageBox::Critical);
    EXPECT_EQ(game->ViewState(), ViewNone);

    clipboard->setText(address);
    EXPECT_EQ(AnswerMessage(paste, QMessageBox::Ok).text, solvable);
    EXPECT_EQ(game->ViewState(), ViewPlaying);
    EXPECT_EQ(game->Width(), 8);
    EXPECT_EQ(game->AcrossSums()[0][1], 16);
    EXPECT_EQ(game->DownSums()[1][0], 23);
    EXPECT_TRUE(window->PadButton(CTessarineDlg::IdDigit1)->isVisible());

    clipboard->clear();
    ASSERT_TRUE(Choose(CommandCopyAddress));
    EXPECT_EQ(clipboard->text(), address);

    // Pasting during play opens nothing.
    clipboard->setText("kakuro/8/8/zzk");
    paste();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // A board the game cannot hold, refused before anything is asked;
    // then, with a move on the board, the question before it is left.
    ClickDigit(9);
    Tap(1, 1);
    ASSERT_EQ(game->Cells()[1][1], 9);
    EXPECT_EQ(AnswerAddressDialogs([&] { Choose(CommandOpenAddress); },
                                   "https://puzz.link/p?kakuro/50/1/zzzl" + QString(51, u'1')),
              std::vector<QString>{"The puzzle of this address is 51 cells wide and 2 cells high, "
                                   "clue row and column included. The game plays puzzles of up to "
                                   "50 cells a side."});
    EXPECT_EQ(AnswerAddressDialogs([&] { Choose(CommandOpenAddress); }, address),
              std::vector<QString>{"The game in progress has moves that are not saved. Save it "
                                   "before you leave it?"});
    EXPECT_EQ(game->Cells()[1][1], 9);
    EXPECT_EQ(game->ViewState(), ViewPlaying);
}

} // namespace
