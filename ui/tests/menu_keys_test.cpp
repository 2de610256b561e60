#include "game/puzzle_game.h"
#include "ui/language_module.h"
#include "ui/qt_desktop.h"
#include "ui/tessarine_dlg.h"

#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

// The letter a single "&" marks in a menu text, upper case; null when the
// text has none ("&&" is a plain ampersand).
QChar MnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') {
            continue;
        }
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return text[i + 1].toUpper();
    }
    return {};
}

// Adds to faults every text of a menu without a mnemonic and every letter two
// of its texts share.
void FindMnemonicFaults(const QString& where, const QStringList& texts, std::set<QString>& faults) {
    std::map<QChar, QString> taken;
    for (const QString& text : texts) {
        const QChar letter = MnemonicOf(text);
        if (letter.isNull()) {
            faults.insert(QStringLiteral("%1: \"%2\" has no mnemonic").arg(where, text));
            continue;
        }
        const auto [found, fresh] = taken.emplace(letter, text);
        if (!fresh && found->second != text) {
            faults.insert(QStringLiteral("%1: the letter %2 is taken by both \"%3\" and \"%4\"")
                              .arg(where, letter, found->second, text));
        }
    }
}

// The modal window that start opens, by class name, closed at once (a
// message box with No when it has one); empty when none opens.
template <typename Start>
QString ModalOpenedBy(Start start) {
    QString opened;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            return;
        }
        opened = QString::fromLatin1(modal->metaObject()->className());
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box != nullptr && box->button(QMessageBox::No) != nullptr) {
            box->button(QMessageBox::No)->click();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
    });
    poll.start();
    start();
    // A modal window that opened without blocking closes here.
    QTest::qWait(50);
    return opened;
}

class MenuKeysTest : public ::testing::Test {
protected:
    MenuKeysTest() {
        SetLanguageLibraryFolder(QCoreApplication::applicationDirPath());
        game = std::make_unique<CPuzzleGame>(desktop, folder.path().toStdString());
    }
    ~MenuKeysTest() override {
        desktop.AttachMainWindow(nullptr, nullptr);
        LoadLanguageLibrary(0);
    }

    void OpenWindow() {
        window = std::make_unique<CTessarineDlg>(*game);
        desktop.AttachMainWindow(window.get(), window.get());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QTemporaryDir folder;
    CQtDesktop desktop;
    std::unique_ptr<CPuzzleGame> game;
    std::unique_ptr<CTessarineDlg> window;
};

// Every menu title and item carries a mnemonic of its own within its menu,
// in every language and whatever text the update handlers give an item.
TEST_F(MenuKeysTest, EveryMenuItemHasAMnemonicOfItsOwn) {
    const char* const names[] = {"English", "German", "Norwegian", "French"};
    std::set<QString> faults; // each once, though several view states show it
    for (int language = 0; language < 4; ++language) {
        LoadLanguageLibrary(language);
        ASSERT_EQ(LanguageModule().Name() == u"english", language == 0) << names[language];
        game = std::make_unique<CPuzzleGame>(desktop, folder.path().toStdString());
        CTessarineDlg languageWindow(*game);
        QStringList titles;
        for (const QAction* popup : languageWindow.MenuBar()->actions()) {
            titles << popup->text();
        }
        FindMnemonicFaults(QStringLiteral("%1 menu bar").arg(names[language]), titles, faults);
        // The view states as the player comes to them: none at the start,
        // then hand entry, then play.
        for (const int view : {ViewNone, ViewHandEntry, ViewPlaying}) {
            if (view == ViewHandEntry) {
                game->OnEnterByHand(0);
            } else if (view == ViewPlaying) {
                game->PlaySolvedGrid(3, 3, std::vector<int32_t>{-1, -1, -1, -1, 1, 2, -1, 3, 4});
            }
            ASSERT_EQ(game->ViewState(), view);
            for (const QAction* popup : languageWindow.MenuBar()->actions()) {
                languageWindow.UpdateMenuItems(popup->menu());
                QStringList items;
                for (const QAction* item : popup->menu()->actions()) {
                    if (!item->isSeparator()) {
                        items << item->text();
                    }
                }
                FindMnemonicFaults(QStringLiteral("%1 menu %2").arg(names[language], popup->text()),
                                   items, faults);
            }
        }
    }
    for (const QString& fault : faults) {
        ADD_FAILURE() << qPrintable(fault);
    }
}

TEST_F(MenuKeysTest, StandardShortcutsRunTheirCommandsWhenTheyAreEnabled) {
    OpenWindow();
    // No puzzle yet: Save Puzzle is disabled, although its menu never opened.
    EXPECT_EQ(ModalOpenedBy([&] { QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier); }),
              "");
    EXPECT_EQ(ModalOpenedBy([&] { QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier); }),
              "QFileDialog");
    EXPECT_EQ(ModalOpenedBy([&] { QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier); }),
              "QMessageBox");
    EXPECT_TRUE(window->isVisible()); // the exit question answered with No

    game->OnEnterByHand(0);
    EXPECT_EQ(ModalOpenedBy([&] { QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier); }),
              "QFileDialog");
}

TEST_F(MenuKeysTest, AltWithATitlesLetterOrF10OpensAMenu) {
    OpenWindow();
    QTest::keyClick(window.get(), Qt::Key_A, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::activePopupWidget(), window->MenuBar()->actions()[2]->menu());
    QApplication::activePopupWidget()->close();

    QTest::keyClick(window.get(), Qt::Key_F10);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup, window->MenuBar()->actions().first()->menu());
    // The arrow keys walk on to the next menu.
    QTest::keyClick(popup, Qt::Key_Right);
    EXPECT_EQ(QApplication::activePopupWidget(), window->MenuBar()->actions()[1]->menu());
    QApplication::activePopupWidget()->close();
}

} // namespace
