/*
 * Takes the puzzle on the board through export and print, then reads the written PDF or SVG back
 * and compares its numbers with those the game holds. Most tests use the real window: a menu item,
 * shortcut or direct call opens Qt dialogs, and a list of prepared answers deals with them in the
 * order they appear. The fixture fixes the seed, so titles and file contents can be foretold. The
 * last two tests need no window, as a headless desktop records messages and file dialogs and
 * replies from values set beforehand.
 */
#include "engine/puzzle_sheet.h"
#include "game/page_layout.h"
#include "game/printed_puzzle.h"
#include "game/puzzle_game.h"
#include "page/page_output.h"
#include "page/tests/page_reading.h"
#include "platform/headless_desktop.h"
#include "ui/print_export.h"
#include "ui/qt_desktop.h"
#include "ui/tessarine_dlg.h"
#include "ui/tests/modal.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>
#include <memory>

namespace {

using TAnswer = std::function<void(QWidget*)>;

// Runs start, handing each modal dialog it opens to the next answer in turn;
// a dialog left without an answer fails the test and is closed.
template <typename Start>
void AnswerModals(Start start, std::deque<TAnswer> answers) {
    // The dialog last answered, so that one still open at the next tick is not answered twice. As
    // a QPointer it turns null when that dialog is destroyed, so a new dialog at the same address
    // still counts as new.
    QPointer<QWidget> answered;
    QTimer poll;
    // The timer keeps firing inside a dialog's own event loop, which is how a dialog can be
    // answered while start is blocked in it.
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == answered) {
            return;
        }
        answered = modal;
        if (answers.empty()) {
            ADD_FAILURE() << "an unexpected dialog: " << modal->metaObject()->className();
            // Without this the dialog would keep its event loop running and start could not
            // return.
            modal->close();
            return;
        }
        // Copied and removed before the call, so that a further dialog opened while this answer
        // runs gets the next one.
        const TAnswer answer = answers.front();
        answers.pop_front();
        answer(modal);
    });
    poll.start();
    WithModal(
        [&] {
            start();
            return 0;
        },
        [](QWidget*) {});
    // An answer left over means an expected dialog never came, which the poll alone would not
    // notice.
    EXPECT_TRUE(answers.empty()) << answers.size() << " dialogs did not open";
}

// Fits only the question about the solution, since the wording is checked too. A failed ASSERT
// leaves just this answer, not the test.
TAnswer Press(QMessageBox::StandardButton button) {
    return [button](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "Add the solution on a second page?");
        box->button(button)->click();
    };
}

// The full path sets the folder and the line edit then gets the bare file name, so a file that
// does not exist yet can be named. The accept slot is protected in QFileDialog, hence the call by
// name.
TAnswer ChooseFile(const QString& path) {
    return [path](QWidget* modal) {
        auto* files = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(files, nullptr);
        EXPECT_TRUE(files->nameFilters().join(u';').contains(u"*.svg"));
        files->selectFile(path);
        if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            name->setText(QFileInfo(path).fileName());
        }
        QMetaObject::invokeMethod(files, "accept");
    };
}

// The main window with a 6 x 6 puzzle of a known seed on the board.
class PrintExportTest : public ::testing::Test {
protected:
    // The board stays empty until a test calls OnNewGame(0). The seed 5 set here is the one
    // expected in the titles and in Page.
    PrintExportTest() {
        game = std::make_unique<CPuzzleGame>(desktop, folder.path().toStdString());
        game->SetSeedSource([] { return 5u; });
        window = std::make_unique<CTessarineDlg>(*game);
        desktop.AttachMainWindow(window.get(), window.get());
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // Runs before the members are destroyed: the window goes first and the desktop outlives it, so
    // the desktop must let go of the window here.
    ~PrintExportTest() override { desktop.AttachMainWindow(nullptr, nullptr); }

    // Looks only at the items directly in each menu, not in submenus. An item without data reads
    // as 0, so 0 is no use as a command to search for.
    QAction* Action(int command) const {
        for (QAction* popup : window->MenuBar()->actions()) {
            for (QAction* item : popup->menu()->actions()) {
                if (item->data().toInt() == command) {
                    // Announces the menu as opening it would, so that its items are brought up to
                    // date. A test must therefore call Action again after the game changes.
                    emit popup->menu()->aboutToShow();
                    return item;
                }
            }
        }
        ADD_FAILURE() << "no menu item " << command;
        return nullptr;
    }

    // The clues of the puzzle, and its solution's digits.
    std::vector<int> Clues() const {
        std::vector<int> clues;
        for (const TPrintedCell& cell : PrintedPuzzle(*game).cells) {
            // A cell with both clues adds two numbers, across first, and a cell without clues adds
            // none.
            for (const std::optional<int32_t>& sum : {cell.across, cell.down}) {
                if (sum) {
                    clues.push_back(*sum);
                }
            }
        }
        return clues;
    }
    std::vector<int> Digits() const {
        std::vector<int> digits;
        for (const TPrintedCell& cell : PrintedPuzzle(*game).cells) {
            if (!cell.black) {
                digits.push_back(cell.digit);
            }
        }
        return digits;
    }
    // The numbers a page shows: the title's size and seed, then the others.
    static std::vector<int> Page(std::vector<int> numbers, const std::vector<int>& more = {}) {
        // Sorted, because only which numbers appear and how often matters, not their place on the
        // page. Clues 4 and 7 with the digit 1 give 1, 4, 5, 6, 6, 7.
        numbers.insert(numbers.end(), {6, 6, 5});
        numbers.insert(numbers.end(), more.begin(), more.end());
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }

    // The order matters: the game uses the desktop and the folder, and the window uses the game,
    // so each is destroyed before what it relies on.
    QTemporaryDir folder;
    CQtDesktop desktop;
    std::unique_ptr<CPuzzleGame> game;
    std::unique_ptr<CTessarineDlg> window;
};

TEST_F(PrintExportTest, TheItemsWaitForAPuzzle) {
    QAction* print = Action(CommandPrint);
    QAction* exportItem = Action(CommandExport);
    ASSERT_TRUE(print != nullptr && exportItem != nullptr);
    EXPECT_FALSE(print->isEnabled());
    EXPECT_FALSE(exportItem->isEnabled());
    EXPECT_TRUE(print->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_P)));
    game->OnNewGame(0);
    EXPECT_TRUE(Action(CommandPrint)->isEnabled());
    EXPECT_TRUE(Action(CommandExport)->isEnabled());
}

TEST_F(PrintExportTest, ExportWritesThePuzzleAndItsSolutionAsPdf) {
    game->OnNewGame(0);
    const QString path = folder.filePath(QStringLiteral("puzzle.pdf"));
    // The question about the solution comes before the file dialog, so the answers must stand in
    // this order.
    AnswerModals([&] { Action(CommandExport)->trigger(); },
                 {Press(QMessageBox::Yes), ChooseFile(path)});
    ASSERT_EQ(PdfPageCount(path), 2);
    const QString first = PdfPageText(path, 1);
    EXPECT_TRUE(first.startsWith(u"Tessarine \u00b7 6 \u00d7 6 \u00b7 Easy \u00b7 seed 5"))
        << first.toStdString();
    EXPECT_EQ(NumbersIn(first), Page(Clues()));
    // The second page repeats the clues and adds the solution's digits; the first must show no
    // digits.
    EXPECT_EQ(NumbersIn(PdfPageText(path, 2)), Page(Clues(), Digits()));
}

TEST_F(PrintExportTest, ExportWritesAnSvgForANameEndingInSvg) {
    game->OnNewGame(0);
    const QString path = folder.filePath(QStringLiteral("puzzle.svg"));
    AnswerModals([&] { Action(CommandExport)->trigger(); },
                 {Press(QMessageBox::No), ChooseFile(path)});
    const QStringList texts = SvgTexts(path);
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.front(), u"Tessarine \u00b7 6 \u00d7 6 \u00b7 Easy \u00b7 seed 5");
    // Joined with spaces so that neighbouring numbers stay apart: 1 and 2 must not read as 12.
    EXPECT_EQ(NumbersIn(texts.join(u' ')), Page(Clues()));
}

TEST_F(PrintExportTest, ANameWithoutExtensionTakesThatOfTheTypeChosen) {
    game->OnNewGame(0);
    const QString path = folder.filePath(QStringLiteral("puzzle"));
    AnswerModals([&] { Action(CommandExport)->trigger(); },
                 {Press(QMessageBox::No), [&](QWidget* modal) {
                      auto* types = modal->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                      ASSERT_NE(types, nullptr);
                      ASSERT_EQ(types->count(), 2);
                      // Setting the index in code does not emit textActivated, which Qt sends only
                      // for a user's choice, so the signal is sent by hand. Both must happen
                      // before ChooseFile accepts the dialog.
                      types->setCurrentIndex(1);
                      emit types->textActivated(types->itemText(1)); // as a choice does
                      ChooseFile(path)(modal);
                  }});
    EXPECT_FALSE(SvgTexts(path + QStringLiteral(".svg")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".pdf")));
}

TEST_F(PrintExportTest, PrintingWithoutTheSolutionPrintsOnePage) {
    game->OnNewGame(0);
    const QString path = folder.filePath(QStringLiteral("printed.pdf"));
    AnswerModals(
        [&] {
            // The callback sets the printer up in place of the print dialog, so the question is
            // the only dialog to answer.
            PrintPuzzle(*game, window.get(), [&](QPrinter& printer) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(path);
                return true;
            });
        },
        {Press(QMessageBox::No)});
    ASSERT_EQ(PdfPageCount(path), 1);
    EXPECT_EQ(NumbersIn(PdfPageText(path, 1)), Page(Clues()));
}

TEST_F(PrintExportTest, CtrlPAsksForTheSolutionThenOpensThePrintDialog) {
    game->OnNewGame(0);
    bool printDialog = false;
    AnswerModals([&] { QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier); },
                 {Press(QMessageBox::Yes), [&](QWidget* modal) {
                      // The type is only noted here and checked at the end; the dialog is closed
                      // whatever it is, so nothing is printed and a wrong one cannot block the
                      // test.
                      printDialog = qobject_cast<QPrintDialog*>(modal) != nullptr;
                      modal->close();
                  }});
    EXPECT_TRUE(printDialog);
}

TEST(ExportFailure, AFileThatCannotBeWrittenGivesTheMessage) {
    QTemporaryDir folder;
    // The save dialog answers with a file in a folder that is not there.
    platform::HeadlessDesktop desktop;
    desktop.savePath = folder.filePath(QStringLiteral("missing/puzzle.pdf")).toStdString();
    CPuzzleGame game(desktop, folder.path().toStdString());
    // The grid is listed row by row with -1 for a black cell, so the cell (x, y) is at y * 3 + x:
    // the 3 at index 7 is (1, 2).
    game.PlaySolvedGrid(3, 3, std::vector<int32_t>{-1, -1, -1, -1, 1, 2, -1, 3, 4});
    ExportPuzzle(game);
    // The question about the solution, then the failure, with the file and why.
    ASSERT_EQ(desktop.messages.size(), 2u);
    EXPECT_EQ(desktop.messages[1].text,
              "Could not write " + *desktop.savePath + ": No such file or directory.");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(*desktop.savePath)));

    // Nothing on the board: nothing asked, nothing written.
    CPuzzleGame empty(desktop, folder.path().toStdString());
    ASSERT_EQ(empty.ViewState(), ViewNone);
    // Cleared so that the check below counts only what the empty game's export asks.
    desktop.messages.clear();
    ExportPuzzle(empty);
    EXPECT_TRUE(desktop.messages.empty());
}

TEST(ExportQuestion, CancelWritesNothingAndTheDialogSuggestsANameOfThePuzzle) {
    QTemporaryDir folder;
    platform::HeadlessDesktop desktop;
    desktop.savePath = folder.filePath(QStringLiteral("puzzle.pdf")).toStdString();
    CPuzzleGame game(desktop, folder.path().toStdString());
    game.PlaySolvedGrid(3, 3, std::vector<int32_t>{-1, -1, -1, -1, 1, 2, -1, 3, 4});
    // Set before the call, as the export runs to its end without waiting for anyone.
    desktop.answers = {platform::MessageAnswer::Cancel};
    ExportPuzzle(game);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].buttons, platform::MessageButtons::YesNoCancel);
    EXPECT_TRUE(desktop.dialogs.empty()); // no file dialog after Cancel
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(*desktop.savePath)));

    desktop.answers = {platform::MessageAnswer::No};
    ExportPuzzle(game);
    // Exactly one, as the cancelled export opened none and the list was not cleared in between.
    ASSERT_EQ(desktop.dialogs.size(), 1u);
    EXPECT_EQ(desktop.dialogs[0].suggestedName, "tessarine-3x3.pdf");
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(*desktop.savePath)));
    // The same puzzle opened from a sheet that tells where it came from.
    TPuzzleSheet sheet = game.PuzzleSheetOfBoard();
    // Level 2 and seed 1234 both enter the suggested name; without an origin, as above, it holds
    // only the size.
    sheet.origin = TSheetOrigin{2, 1234};
    ASSERT_TRUE(game.InstallPuzzleSheet(sheet));
    EXPECT_EQ(SuggestedExportName(game), "tessarine-3x3-level2-seed1234.pdf");
}

} // namespace
