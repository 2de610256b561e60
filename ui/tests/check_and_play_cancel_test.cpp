// Check & Play runs aside with a Cancel beside the wait picture: the Cancel,
// Escape or the window's close end a check that would take long, and the
// puzzle stays in hand entry as it was written.
#include "engine/board.h"
#include "engine/tests/support/board_families.h"
#include "game/puzzle_game.h"
#include "ui/qt_desktop.h"
#include "ui/tessarine_dlg.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr int Side = 12;

// A layout of side 12 filled at random, with the clues of its filling
// (random-12/seed20 of the benchmarks): it has several solutions, and the walk
// to the smallest of them takes seconds (testdata/adversarial/several12.grid).
std::vector<int32_t> SlowFilling() {
    return FamilyFilling(Side, 20);
}

class CheckAndPlayCancelTest : public ::testing::Test {
protected:
    CheckAndPlayCancelTest() {
        game = std::make_unique<CPuzzleGame>(desktop, folder.path().toStdString());
        window = std::make_unique<CTessarineDlg>(*game);
        desktop.AttachMainWindow(window.get(), window.get());
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));

        // The filling's clues written in by hand, as the player does.
        game->OnEnterByHand(3); // 12 x 12
        EXPECT_EQ(game->Width(), Side);
        const std::vector<int32_t> values = SlowFilling();
        for (int y = 0; y < Side; ++y) {
            for (int x = 0; x < Side; ++x) {
                const auto cell = static_cast<uint32_t>(y * Side + x);
                if (values[cell] != CellUnfillable) {
                    continue;
                }
                const TRunClue down =
                    SolvedRunClue(Side, Side, values.data(), cell, TDirection::Down);
                const TRunClue across =
                    SolvedRunClue(Side, Side, values.data(), cell, TDirection::Across);
                game->SetPen(PenBlack);
                game->OnCrossSumEntered(x, y, static_cast<int>(across.sum),
                                        static_cast<int>(down.sum));
            }
        }
        written = game->Cells();
    }
    ~CheckAndPlayCancelTest() override { desktop.AttachMainWindow(nullptr, nullptr); }

    QPushButton* CancelButton() const {
        return window->findChild<QPushButton*>(QStringLiteral("asideCancel"));
    }

    // Starts Check & Play and, once it has run for a while, does what is asked
    // to end it; true when the check was still running then.
    bool CheckAndEnd(const std::function<void()>& end) {
        bool running = false;
        QTimer::singleShot(300, window.get(), [&] {
            running = game->Busy();
            end();
        });
        window->RunCommand(CommandShowHideSolution);
        return running;
    }

    QTemporaryDir folder;
    CQtDesktop desktop;
    std::unique_ptr<CPuzzleGame> game;
    std::unique_ptr<CTessarineDlg> window;
    CCellGrid written;
};

TEST_F(CheckAndPlayCancelTest, CancelOrEscapeEndsTheCheckAndKeepsTheHandEntry) {
    for (const bool escape : {false, true}) {
        bool cancelShown = false;
        bool otherInputHeld = false;
        EXPECT_TRUE(CheckAndEnd([&] {
            QPushButton* cancel = CancelButton();
            cancelShown = cancel != nullptr && cancel->isVisible();
            // A command of the window waits for the check to end.
            window->RunCommand(CommandShowHideSolution);
            otherInputHeld = game->Busy();
            if (escape) {
                QTest::keyClick(window.get(), Qt::Key_Escape);
            } else if (cancel != nullptr) {
                QTest::mouseClick(cancel, Qt::LeftButton);
            }
        })) << escape;
        EXPECT_TRUE(cancelShown);
        EXPECT_TRUE(otherInputHeld);
        EXPECT_EQ(CancelButton(), nullptr);
        EXPECT_TRUE(game->CheckStopped());
        EXPECT_FALSE(game->Busy());
        EXPECT_TRUE(game->HandEntry());
        EXPECT_TRUE(game->Active());
        EXPECT_EQ(game->Cells(), written);
        // Cancelled by the player: no message about the puzzle.
        EXPECT_TRUE(window->isVisible());
    }
}

TEST_F(CheckAndPlayCancelTest, ClosingTheWindowEndsTheCheck) {
    EXPECT_TRUE(CheckAndEnd([&] { window->close(); }));
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(game->Busy());
    EXPECT_TRUE(game->CheckStopped());
}

} // namespace
