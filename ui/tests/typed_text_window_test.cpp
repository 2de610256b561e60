#include "game/puzzle_game.h"
#include "resources/resource_ids.h"
#include "ui/play_field.h"
#include "ui/qt_desktop.h"
#include "ui/tessarine_dlg.h"
#include "ui/tests/modal.h"
#include "ui/window_timer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// The grid text of a board of columns x rows cells: 2 x 2 blocks of white
// cells between black rows and columns, each block
//     1 2
//     3 9
// which its clues (3 and 12 across, 4 and 11 down) allow alone; written with
// "x" for black and "0" for white cells, cells separated by " | ".
std::string BlockBoardText(int columns, int rows) {
    std::string text;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            text += x == 0 ? "" : " | ";
            if (x % 3 != 0 && y % 3 != 0) {
                text += "0";
                continue;
            }
            const bool downRun = x % 3 != 0 && y + 1 < rows && (y + 1) % 3 != 0;
            const bool acrossRun = y % 3 != 0 && x + 1 < columns && (x + 1) % 3 != 0;
            if (!downRun && !acrossRun) {
                text += "x";
                continue;
            }
            text += downRun ? std::to_string(x % 3 == 1 ? 4 : 11) : "";
            text += "\\";
            text += acrossRun ? std::to_string(y % 3 == 1 ? 3 : 12) : "";
        }
        text += '\n';
    }
    return text;
}

// The window over a game that keeps its game in progress in a data folder,
// as the program started from a desktop does.
class TypedTextWindowTest : public ::testing::Test {
protected:
    TypedTextWindowTest() { Start(); }
    ~TypedTextWindowTest() override { Stop(); }

    // A start of the program: the game, the window, the game in progress back.
    void Start() {
        game = std::make_unique<CPuzzleGame>(desktop, folder.path().toStdString());
        game->UseDataFolder(folder.filePath(QStringLiteral("data")).toStdString());
        window = std::make_unique<CTessarineDlg>(*game);
        desktop.AttachMainWindow(window.get(), window.get());
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        game->ResumeGame();
        window->RedrawMainWindow();
    }
    // The end of it: the window closed as the player closes it.
    void Stop() {
        if (window) {
            window->close();
            game->KeepGame();
            desktop.AttachMainWindow(nullptr, nullptr);
        }
        window.reset();
        game.reset();
    }

    std::string Write(const QString& name, const std::string& text) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
        return path.toStdString();
    }
    void Choose(int command) {
        for (QAction* popup : window->MenuBar()->actions()) {
            for (QAction* item : popup->menu()->actions()) {
                if (item->data().toInt() == command) {
                    emit popup->menu()->aboutToShow();
                    ASSERT_TRUE(item->isEnabled()) << command;
                    item->trigger();
                    return;
                }
            }
        }
        ADD_FAILURE() << "no menu item " << command;
    }
    // Runs the command, answering the modal dialogs it opens in turn.
    void ChooseAnswering(int command, std::deque<std::function<void(QWidget*)>> answers) {
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != nullptr && !answers.empty() && modal->isVisible()) {
                const auto answer = std::move(answers.front());
                answers.pop_front();
                answer(modal);
            }
        });
        poll.start();
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "a dialog was left open";
                modal->close();
            }
        });
        guard.start(20000);
        Choose(command);
        EXPECT_TRUE(answers.empty()) << answers.size() << " dialogs did not open";
    }
    static std::function<void(QWidget*)> Box(QString* text) {
        return [text](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            *text = box->text();
            box->accept();
        };
    }
    static std::function<void(QWidget*)> FileChosen(const std::string& path,
                                                    QStringList* filters = nullptr) {
        return [path, filters](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            if (filters != nullptr) {
                *filters = dialog->nameFilters();
            }
            dialog->selectFile(QString::fromStdString(path));
            static_cast<QDialog*>(dialog)->accept();
        };
    }

    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target != nullptr ? target : window.get(), static_cast<Qt::Key>(key),
                        modifiers);
    }
    void MoveTo(int x, int y) {
        Press(Qt::Key_Home);
        while (game->Cursor().y > y) {
            Press(Qt::Key_Up);
        }
        while (game->Cursor().y < y) {
            Press(Qt::Key_Down);
        }
        while (game->Cursor().x < x) {
            Press(Qt::Key_Right);
        }
        ASSERT_EQ(game->Cursor(), (CGridCell{x, y}));
    }
    void Tap(int x, int y) {
        window->PlayField()->grab(); // laid out as painted, scrolled to the cursor
        const int size = game->Layout().m_cellSize;
        const QPoint centre(game->Layout().m_originX + x * size + size / 2,
                            game->Layout().m_originY + y * size + size / 2);
        QTest::mouseClick(window->PlayField(), Qt::LeftButton, {}, centre);
    }
    int Cell(int x, int y) const { return game->Cells()[x][y]; }
    bool Marked(int x, int y, int digit) const {
        return game->Marks()[x][y][static_cast<size_t>(digit)] != 0;
    }

    CManualClock clock;
    QTemporaryDir folder;
    CQtDesktop desktop;
    std::unique_ptr<CPuzzleGame> game;
    std::unique_ptr<CTessarineDlg> window;
};

TEST_F(TypedTextWindowTest, OpenPuzzleReadsTypedTextAndRefusesWhatItCannotRead) {
    const std::string path = Write(QStringLiteral("k4.txt"), BlockBoardText(12, 9));
    QStringList filters;
    QString said;
    ChooseAnswering(CommandOpenPuzzle, {FileChosen(path, &filters), Box(&said)});
    EXPECT_TRUE(filters.contains(QStringLiteral("Puzzle Texts (*.txt *.grid *.board *.csv)")))
        << filters.join(QStringLiteral(";;")).toStdString();
    EXPECT_TRUE(filters.contains(QStringLiteral("All Files (*)")));
    EXPECT_EQ(said, "The puzzle was solvable. You can now play it as a normal puzzle.");
    ASSERT_EQ(game->Width(), 12);
    ASSERT_EQ(game->Height(), 9);
    EXPECT_EQ(game->ViewState(), ViewPlaying);
    EXPECT_EQ(game->Solution()[11][8], 9);

    desktop.AnswerNextOpenWith(Write(QStringLiteral("bad.csv"), "x,x|x\n"));
    ChooseAnswering(CommandOpenPuzzle, {Box(&said)});
    EXPECT_EQ(said, "This puzzle text cannot be opened: the text separates cells both with \",\" "
                    "and with \"|\"");
    EXPECT_EQ(game->Width(), 12);
    EXPECT_EQ(game->ViewState(), ViewPlaying);
}

TEST_F(TypedTextWindowTest, LargeBoardsArePlayedSavedReopenedAndResumed) {
    const struct {
        int columns;
        int rows;
    } boards[] = {{12, 18}, {31, 46}};
    for (const auto& board : boards) {
        const std::string name = std::to_string(board.columns) + "x" + std::to_string(board.rows);
        SCOPED_TRACE(name);
        QString said;
        desktop.AnswerNextOpenWith(Write(QString::fromStdString(name + ".txt"),
                                         BlockBoardText(board.columns, board.rows)));
        // The board on the screen before has no moves of the player's left.
        ChooseAnswering(CommandOpenPuzzle, {Box(&said)});
        EXPECT_EQ(said, "The puzzle was solvable. You can now play it as a normal puzzle.");
        ASSERT_EQ(game->Width(), board.columns);
        ASSERT_EQ(game->Height(), board.rows);

        // Digits by keys and by a click, a pencil mark, in the last block
        // and the first; the clock runs meanwhile.
        const int farX = board.columns - 1 - (board.columns - 3) % 3;
        const int farY = board.rows - 1 - (board.rows - 3) % 3;
        MoveTo(farX, farY);
        Press(Qt::Key_9);
        MoveTo(1, 1);
        Press(Qt::Key_1);
        QTest::mouseClick(window->PadButton(CTessarineDlg::IdDigit1 + 2), Qt::LeftButton);
        Tap(1, 2);
        clock.Advance(7000);
        MoveTo(2, 1);
        Press(Qt::Key_4, Qt::ShiftModifier);
        Press(Qt::Key_7, Qt::ShiftModifier);
        const auto played = [&] {
            EXPECT_EQ(Cell(farX, farY), 9);
            EXPECT_EQ(Cell(1, 1), 1);
            EXPECT_EQ(Cell(1, 2), 3);
            EXPECT_EQ(Cell(2, 1), 0);
            EXPECT_TRUE(Marked(2, 1, 4));
            EXPECT_TRUE(Marked(2, 1, 7));
            EXPECT_FALSE(Marked(2, 1, 5));
        };
        played();
        EXPECT_GE(game->Seconds(), 7u);
        if (::testing::Test::HasFailure()) {
            return;
        }
        const uint32_t seconds = game->Seconds();

        // Saved as a sheet, which no puzzle file could hold.
        const std::string saved = folder.filePath(QString::fromStdString(name)).toStdString();
        ChooseAnswering(CommandSavePuzzle, {FileChosen(saved)});
        ASSERT_TRUE(QFile::exists(QString::fromStdString(saved + ".tessarine")));

        // Opened again over a fresh board, the moves are there.
        desktop.AnswerNextOpenWith(Write(QStringLiteral("small.txt"), BlockBoardText(6, 6)));
        ChooseAnswering(CommandOpenPuzzle, {Box(&said)});
        ASSERT_EQ(game->Width(), 6);
        desktop.AnswerNextOpenWith(saved + ".tessarine");
        Choose(CommandOpenPuzzle);
        ASSERT_EQ(game->Width(), board.columns);
        ASSERT_EQ(game->Height(), board.rows);
        played();
        EXPECT_EQ(game->Seconds(), seconds);

        // One more move, and the program ends; at its next start the game
        // comes back as it was left.
        MoveTo(2, 2);
        Press(Qt::Key_9);
        clock.Advance(3000);
        const uint32_t left = game->Seconds();
        Stop();
        Start();
        ASSERT_TRUE(game->Active());
        ASSERT_EQ(game->Width(), board.columns);
        ASSERT_EQ(game->Height(), board.rows);
        EXPECT_EQ(game->ViewState(), ViewPlaying);
        played();
        EXPECT_EQ(Cell(2, 2), 9);
        EXPECT_EQ(game->Seconds(), left);
        // And it goes on: the board takes moves where it was left.
        MoveTo(farX - 1, farY);
        Press(Qt::Key_3);
        EXPECT_EQ(Cell(farX - 1, farY), 3);
        // Saved, so that the next board replaces it without a question.
        ChooseAnswering(CommandSavePuzzle, {FileChosen(saved + "-end")});
    }
}

} // namespace
