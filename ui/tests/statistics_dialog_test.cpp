/*
 * Plays puzzles to their end in a real window and checks the statistics dialog: its rows, its
 * reset and its texts in each language. The fixture joins game, window and desktop over a
 * temporary folder; FinishSmallGame produces results and Row reads them back from the dialog's
 * grid. Dialogs block their caller, so WithModal pairs the call that opens one with the code that
 * answers it.
 */
#include "game/puzzle_game.h"
#include "ui/language_module.h"
#include "ui/qt_desktop.h"
#include "ui/statistics_dialog.h"
#include "ui/tessarine_dlg.h"
#include "ui/tests/modal.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class StatisticsDialogTest : public ::testing::Test {
protected:
    // The data folder is set before anything is played, so results go into the temporary folder.
    // The desktop needs the window attached before a command can open dialogs over it.
    StatisticsDialogTest() {
        game = std::make_unique<CPuzzleGame>(desktop, folder.path().toStdString());
        game->UseDataFolder(folder.filePath(QStringLiteral("data")).toStdString());
        window = std::make_unique<CTessarineDlg>(*game);
        desktop.AttachMainWindow(window.get(), window.get());
        window->show();
    }
    ~StatisticsDialogTest() override {
        // Detached first, because the members are destroyed in reverse order and the window would
        // go while the desktop still pointed to it.
        desktop.AttachMainWindow(nullptr, nullptr);
        LoadLanguageLibrary(0);
    }

    // Plays a generated 6 x 6 puzzle to its end; revealOne uses an aid.
    void FinishSmallGame(uint32_t seconds, bool revealOne) {
        // A constant seed keeps the generated puzzle from varying between runs.
        game->SetSeedSource([] { return 11u; });
        window->RunCommand(CommandSmall);
        ASSERT_TRUE(game->Active());
        if (revealOne) {
            game->RevealCell(1, 1);
        }
        // The clock at one second short, then every answer written in.
        for (uint32_t second = 1; second < seconds; ++second) {
            game->OnSecondTick();
        }
        ASSERT_EQ(game->Seconds(), seconds - 1);
        for (int x = 0; x < game->Width(); ++x) {
            for (int y = 0; y < game->Height(); ++y) {
                // Cells that already hold something, such as the revealed one, are left alone. The
                // pen must be set before the tap that writes it.
                if (game->Cells()[x][y] == 0) {
                    game->SetPen(game->Solution()[x][y]);
                    game->TapCell(x, y, false);
                }
            }
        }
        // This tick completes the time and opens the congratulation, which holds up OnSecondTick
        // until it is closed.
        WithModal(
            [&] {
                game->OnSecondTick();
                return 0;
            },
            [](QWidget* modal) { modal->close(); }); // the congratulation
        ASSERT_TRUE(game->Solved());
    }

    // The texts of a row of the dialog's table.
    static QStringList Row(const CStatisticsDlg& dialog, int row) {
        QStringList texts;
        for (int column = 0; column < dialog.Table()->columnCount(); ++column) {
            // A position with no item, or with something other than a label, yields an empty text,
            // so the list has one entry per column whatever the row holds.
            QLayoutItem* item = dialog.Table()->itemAtPosition(row, column);
            auto* label = item != nullptr ? qobject_cast<QLabel*>(item->widget()) : nullptr;
            texts << (label != nullptr ? label->text() : QString());
        }
        return texts;
    }

    QTemporaryDir folder;
    CQtDesktop desktop;
    std::unique_ptr<CPuzzleGame> game;
    std::unique_ptr<CTessarineDlg> window;
};

TEST_F(StatisticsDialogTest, ShowsTwoFinishedGamesAndResetsThem) {
    game->UseLevelsForThisRun(2, CPuzzleGame::CGradedChoice::Off);
    FinishSmallGame(125, false);
    FinishSmallGame(61, true);

    // The checks sit inside the callback, so without this flag the test would pass even if no
    // dialog opened.
    bool shown = false;
    WithModal(
        [&] {
            window->RunCommand(CommandStatistics);
            return 0;
        },
        [&](QWidget* modal) {
            auto* dialog = dynamic_cast<CStatisticsDlg*>(modal);
            ASSERT_NE(dialog, nullptr);
            shown = true;
            EXPECT_FALSE(dialog->NoGamesNote()->isVisible());
            EXPECT_EQ(Row(*dialog, 1), (QStringList{"Size", "Level", "Games", "Best", "Average",
                                                    "Games", "Best", "Average"}));
            // Both games share one row. The first three figures cover them all: best 61 s, average
            // (125 + 61) / 2 = 93 s, or 1:33. The last three leave out the game with the revealed
            // cell, so 125 s is both best and average.
            EXPECT_EQ(Row(*dialog, 2),
                      (QStringList{"6 × 6", "Hard", "2", "1:01", "1:33", "1", "2:05", "2:05"}));
            EXPECT_EQ(dialog->Table()->rowCount(), 3);

            // Reset, declined and then confirmed.
            auto* reset = dialog->findChild<QPushButton*>(QStringLiteral("reset"));
            ASSERT_NE(reset, nullptr);
            // The click blocks on its question, hence a WithModal inside the other. No must come
            // first, while there is still something to keep.
            for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
                WithModal(
                    [&] {
                        reset->click();
                        return 0;
                    },
                    [&](QWidget* question) {
                        auto* box = qobject_cast<QMessageBox*>(question);
                        ASSERT_NE(box, nullptr);
                        box->button(answer)->click();
                    });
                EXPECT_EQ(game->Statistics().IsEmpty(), answer == QMessageBox::Yes);
            }
            EXPECT_TRUE(dialog->NoGamesNote()->isVisible());
            EXPECT_EQ(dialog->Table()->count(), 0);
            // Closing the dialog lets RunCommand return and ends the outer WithModal.
            dialog->reject();
        });
    EXPECT_TRUE(shown);

    // The reset reached the file.
    CPuzzleGame next(desktop, folder.path().toStdString());
    next.UseDataFolder(folder.filePath(QStringLiteral("data")).toStdString());
    // With a different path the new game would be empty anyway and the last check would prove
    // nothing.
    ASSERT_EQ(next.StatisticsPath(), game->StatisticsPath());
    next.LoadStatistics();
    EXPECT_TRUE(next.Statistics().IsEmpty());
}

TEST_F(StatisticsDialogTest, EveryLanguageNamesTheDialogAndItsMenuItem) {
    // A finished 14 x 14 Easy game, as the statistics file of the data folder holds it.
    CStatistics finished;
    finished.RecordFinishedGame(4, 1, 600, false);
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("data"))));
    QFile file(QString::fromStdString(game->StatisticsPath()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(finished.FileText()));
    // Closing flushes the buffered text, which LoadStatistics needs to find on disk.
    file.close();
    game->LoadStatistics();
    ASSERT_EQ(game->Statistics(), finished);
    // Read before the loop changes the language, as the reference for the caption comparison
    // below.
    const QString english = LanguageModule().LoadString(StringStatisticsCaption);
    for (const int language : {0, 1, 2, 3}) {
        LoadLanguageLibrary(language);
        SCOPED_TRACE(LanguageModule().Name().toStdString());
        // Relies on the string ids between these two being consecutive.
        for (int id = StringResumeSetAside; id <= StringStatisticsResetQuestion; ++id) {
            EXPECT_FALSE(LanguageModule().LoadString(id).isEmpty()) << id;
        }
        int items = 0;
        for (const CMenuPopup& popup : LanguageModule().Menu()) {
            for (const CMenuItem& item : popup.items) {
                if (item.id == CommandStatistics) {
                    ++items;
                    // One ampersand marks one shortcut letter; a doubled one would count as two
                    // and fail.
                    EXPECT_EQ(item.text.count(u'&'), 1) << item.text.toStdString();
                }
            }
        }
        EXPECT_EQ(items, 1);
        // Built anew in each pass, after the language is loaded, so that its texts come from that
        // module.
        CStatisticsDlg dialog(*game, window.get());
        EXPECT_EQ(dialog.windowTitle(), LanguageModule().LoadString(StringStatisticsCaption));
        // The caption must match the English one for language 0 and differ from it for the other
        // three.
        EXPECT_EQ(dialog.windowTitle() == english, language == 0);
        EXPECT_EQ(Row(dialog, 2)[0], "14 × 14");
        EXPECT_EQ(Row(dialog, 2)[1], LanguageModule().LoadString(StringDifficultyEasy));
    }
}

} // namespace
