#include "game/puzzle_game.h"
#include "platform/clock.h"
#include "ui/play_field.h"
#include "ui/qt_desktop.h"
#include "ui/tessarine_dlg.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

// A system clock that runs eleven seconds on at every reading until the
// deadline, so that every generator call before it ends at its first test of
// the budget and the game starts over with a fresh seed; then the real clock.
class CRunawayClock {
public:
    explicit CRunawayClock(Clock::time_point deadline) {
        platform::SetSystemTimeSource([this, deadline](uint64_t& fileTime) {
            if (Clock::now() >= deadline) {
                fileTime = RealFileTime();
                return true;
            }
            fileTime = platform::UnixEpochAsFileTime +
                       (m_readings++ * 11 + 1'000'000'000ull) * platform::FileTimePerSecond;
            return true;
        });
    }
    ~CRunawayClock() { platform::SetSystemTimeSource({}); }
    CRunawayClock(const CRunawayClock&) = delete;
    CRunawayClock& operator=(const CRunawayClock&) = delete;

private:
    static uint64_t RealFileTime() {
        const auto since = std::chrono::system_clock::now().time_since_epoch();
        return platform::UnixEpochAsFileTime +
               static_cast<uint64_t>(
                   std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100);
    }
    std::atomic<uint64_t> m_readings = 0;
};

// The main window over a game whose generations are made slow.
class GenerationAsideTest : public ::testing::Test {
protected:
    GenerationAsideTest() {
        game = std::make_unique<CPuzzleGame>(desktop, folder.path().toStdString());
        game->SetSeedSource(
            [seed = std::make_shared<std::atomic<uint32_t>>(1)] { return (*seed)++; });
        window = std::make_unique<CTessarineDlg>(*game);
        desktop.AttachMainWindow(window.get(), window.get());
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    ~GenerationAsideTest() override { desktop.AttachMainWindow(nullptr, nullptr); }

    QTemporaryDir folder;
    CQtDesktop desktop;
    std::unique_ptr<CPuzzleGame> game;
    std::unique_ptr<CTessarineDlg> window;
};

TEST_F(GenerationAsideTest, TheWindowAnswersWhileASlowPuzzleIsGenerated) {
    const CRunawayClock clock(Clock::now() + std::chrono::milliseconds(1500));

    // A timer of the window's thread: how often it came through while the
    // puzzle was generated, and the longest wait between two of its ticks.
    QTimer ticker;
    ticker.setInterval(10);
    int ticks = 0;
    qint64 longestGap = 0;
    QElapsedTimer sinceTick;
    bool waitPictureShown = false;
    bool otherSizeRefused = false;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (!game->Busy()) {
            return;
        }
        if (sinceTick.isValid()) {
            longestGap = std::max(longestGap, sinceTick.elapsed());
        }
        sinceTick.start();
        if (++ticks == 20) {
            // The window paints: the wait picture covers it, not the board.
            const QImage shown = window->grab(window->ClientRect()).toImage();
            waitPictureShown =
                !window->PlayField()->isVisible() && shown.pixelColor(5, 5) != QColor(Qt::white);
            // A second request is refused while the first is made.
            window->RunCommand(CommandLarge);
            otherSizeRefused = game->Busy() && game->SizeIndex() == 1;
        }
    });
    ticker.start();

    QElapsedTimer generation;
    generation.start();
    window->RunCommand(CommandMedium);
    const qint64 took = generation.elapsed();
    ticker.stop();

    EXPECT_GE(took, 1400);
    EXPECT_GE(ticks, 20);
    // A window frozen by the generation would wait as long as it ran.
    EXPECT_LT(longestGap, took / 3);
    EXPECT_TRUE(waitPictureShown);
    EXPECT_TRUE(otherSizeRefused);
    ASSERT_TRUE(game->Active());
    EXPECT_FALSE(game->Busy());
    EXPECT_EQ(game->Width(), 7);
    EXPECT_EQ(game->Play().viewState, ViewPlaying);
    EXPECT_TRUE(window->PlayField()->isVisible());
}

TEST_F(GenerationAsideTest, ClosingTheWindowEndsAGenerationThatWouldNeverEnd) {
    // A generation that would never end.
    const CRunawayClock clock(Clock::now() + std::chrono::hours(1));
    QTimer::singleShot(300, window.get(), [&] {
        EXPECT_TRUE(game->Busy());
        window->close();
    });
    window->RunCommand(CommandSmall);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(game->Busy());
    EXPECT_FALSE(game->Active());
}

} // namespace
