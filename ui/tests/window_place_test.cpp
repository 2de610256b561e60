/*
 * Tests where the main window lands on the screen and how its board zooms, scrolls and takes its
 * colours. The first test starts a probe program once for each scale and puzzle size, parses the
 * lines it prints into a TProbeResult and checks those rectangles. The other tests share a fixture
 * that runs a game and its window in this process; rebuilding both over the same folder stands for
 * a program restart. Cell size and origin are worked out when the board paints, so tests repaint
 * the field before they read the layout.
 */
#include "game/color_themes.h"
#include "game/puzzle_game.h"
#include "resources/resource_ids.h"
#include "ui/play_field.h"
#include "ui/qt_desktop.h"
#include "ui/tessarine_dlg.h"
#include "ui/window_geometry.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>

namespace {

using window_geometry::TitleAllowance;

// A 1280 x 1024 screen at a scale factor: where the window landed and what
// it showed after a new puzzle of the command's size.
struct TProbeResult {
    // Rectangles by the name the probe printed, in output order. A name may repeat: the pad has
    // ten.
    std::map<std::string, std::vector<QRect>> rects;
    // This default and the next are failing values, so a probe that prints neither line cannot
    // pass at scale 1.
    int marks = 0;
    bool scrolled = true;
};

// Runs the probe in a process of its own, because Qt reads the platform and scale factor when the
// application object is created, too late to vary them here. A failed step is recorded as a test
// failure but does not stop the function, so the result may come back empty.
TProbeResult RunProbe(int command, const char* scale) {
    QTemporaryDir folder;
    const QString screens = folder.filePath(QStringLiteral("screens.json"));
    QFile file(screens);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"screens": [{"name": "probe", "x": 0, "y": 0, "width": 1280, "height": 1024,
                  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    // Closing flushes the JSON to disk before the probe reads it.
    file.close();
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       QStringLiteral("offscreen:configfile=") + screens);
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(WINDOW_PLACE_PROBE), {folder.path(), QString::number(command)});
    EXPECT_TRUE(probe.waitForFinished(60000));
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    TProbeResult result;
    std::istringstream lines(probe.readAllStandardOutput().toStdString());
    std::string name;
    // Each record is a name followed by its values: one for "marks" and "scrolled", four for any
    // other name, which is taken as a rectangle. "pad 10 20 30 40" adds QRect(10, 20, 30, 40)
    // under "pad".
    while (lines >> name) {
        if (name == "marks") {
            lines >> result.marks;
        } else if (name == "scrolled") {
            lines >> result.scrolled;
        } else {
            int x = 0, y = 0, width = 0, height = 0;
            lines >> x >> y >> width >> height;
            result.rects[name].push_back(QRect(x, y, width, height));
        }
    }
    return result;
}

TEST(WindowPlace, TheFirstWindowIsWhollyOnA1280By1024ScreenAtScales1And2) {
    for (const char* scale : {"1", "2"}) {
        for (const int command : {CommandSmall, CommandHuge}) {
            SCOPED_TRACE(::testing::Message() << "scale " << scale << ", command " << command);
            const TProbeResult result = RunProbe(command, scale);
            ASSERT_EQ(result.rects.count("available"), 1u);
            const QRect available = result.rects.at("available").front();
            // Qt reports sizes in device-independent pixels, so at scale 2 the same screen
            // measures 1280 / 2 by 1024 / 2.
            EXPECT_EQ(available.size(),
                      std::string(scale) == "1" ? QSize(1280, 1024) : QSize(640, 512));
            // The window, with room for a title bar above it, and every
            // control it shows: board, pen label, pad and status line.
            const QRect client = result.rects.at("client").front();
            EXPECT_TRUE(available.contains(result.rects.at("window").front()));
            EXPECT_GE(client.top() - available.top(), TitleAllowance);
            for (const char* control : {"board", "pen", "status", "pad"}) {
                ASSERT_TRUE(result.rects.count(control)) << control;
                for (const QRect& rect : result.rects.at(control)) {
                    EXPECT_TRUE(client.contains(rect)) << control;
                }
            }
            EXPECT_EQ(result.rects.at("pad").size(), 10u);
            // Marks of at least 9 pixels; at scale 1 the whole board shows too.
            EXPECT_GE(result.marks, MinLegibleInk);
            if (std::string(scale) == "1") {
                EXPECT_FALSE(result.scrolled);
            }
        }
    }
}

// The main window over a game in a folder of its own; Restart makes both
// again from the same folder, as the next start of the program does.
class WindowPlaceTest : public ::testing::Test {
protected:
    WindowPlaceTest() { Restart(); }
    // Detaches the desktop while the window still exists, since the desktop was given plain
    // pointers to it.
    ~WindowPlaceTest() override { desktop.AttachMainWindow(nullptr, nullptr); }

    // Closes, detaches and destroys the old window before replacing the game, because the window
    // was built on a reference to that game. On the first call, from the constructor, there is no
    // window to close.
    void Restart() {
        if (window) {
            window->close();
        }
        desktop.AttachMainWindow(nullptr, nullptr);
        window.reset();
        game = std::make_unique<CPuzzleGame>(desktop, folder.path().toStdString());
        // A fixed seed makes each run generate the same puzzles.
        game->SetSeedSource([] { return 5u; });
        window = std::make_unique<CTessarineDlg>(*game);
        desktop.AttachMainWindow(window.get(), window.get());
        window->ShowPlaced();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Members are destroyed in reverse order: the window, then the game it refers to, then the
    // desktop the game refers to, and the folder last.
    QTemporaryDir folder;
    CQtDesktop desktop;
    std::unique_ptr<CPuzzleGame> game;
    std::unique_ptr<CTessarineDlg> window;
};

TEST_F(WindowPlaceTest, SizePositionMaximisedStateAndZoomComeBackAfterARestart) {
    const QRect place(60, 70, 560, 640);
    window->setGeometry(place);
    window->PlayField()->SetZoom(150);
    Restart();
    EXPECT_EQ(window->geometry(), place);
    EXPECT_EQ(window->PlayField()->Zoom(), 150);
    EXPECT_FALSE(window->isMaximized());

    window->showMaximized();
    // Lets the window system's state change arrive before the window is closed or measured.
    QTest::qWait(20);
    Restart();
    EXPECT_TRUE(window->isMaximized());
    window->showNormal();
    QTest::qWait(20);
    // The normal place must survive a restart made while maximised, not be overwritten by the
    // full-screen rectangle.
    EXPECT_EQ(window->geometry(), place);

    // A place off every screen is brought back onto one.
    window->setGeometry(QRect(5000, -3000, 560, 640));
    Restart();
    const QRect available = window->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(window->geometry())) << window->geometry().x();
    EXPECT_GE(window->geometry().top() - available.top(), TitleAllowance);
}

TEST_F(WindowPlaceTest, ZoomGoesByStepsFromTheKeysAndTheWheelAndScrollsTheBoard) {
    window->RunCommand(CommandMedium);
    CPlayField* field = window->PlayField();
    field->repaint();
    // The cell size at 100 percent, the base for the comparisons below.
    const int fitted = game->Layout().m_cellSize;
    ASSERT_EQ(field->Zoom(), 100);
    EXPECT_FALSE(field->findChildren<QScrollBar*>().first()->isVisible());

    // Keys go to the window rather than the field, and the repaint brings the layout up to date
    // with the new zoom.
    const auto press = [&](int key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(window.get(), static_cast<Qt::Key>(key), modifiers);
        field->repaint();
    };
    press(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(field->Zoom(), 110);
    press(Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(field->Zoom(), 125);
    EXPECT_GT(game->Layout().m_cellSize, fitted);
    // Larger than the field: scroll bars, and the cells grow with the zoom.
    for (const QScrollBar* bar : field->findChildren<QScrollBar*>()) {
        EXPECT_TRUE(bar->isVisible());
    }
    // Cells are whole pixels, so a small rounding difference is allowed.
    EXPECT_NEAR(game->Layout().m_cellSize, fitted * 1.25, 2);

    // Ctrl and the wheel: one step a notch, in both directions.
    const QPointF middle(field->width() / 2.0, field->height() / 2.0);
    const auto wheel = [&](int delta) {
        // Qt counts 120 units of angle a notch. From 125, a delta of 240 is two steps, 150 and
        // then 175; -120 goes back to 150.
        QWheelEvent event(middle, field->mapToGlobal(middle), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(field, &event);
    };
    wheel(240);
    EXPECT_EQ(field->Zoom(), 175);
    wheel(-120);
    EXPECT_EQ(field->Zoom(), 150);

    press(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(field->Zoom(), 100);
    EXPECT_EQ(game->Layout().m_cellSize, fitted);
    // More presses than there are steps, so the zoom must stop at its limit.
    for (int i = 0; i < 20; ++i) {
        press(Qt::Key_Minus, Qt::ControlModifier);
    }
    EXPECT_EQ(field->Zoom(), CBoardView::MinZoom);
    for (int i = 0; i < 20; ++i) {
        field->ZoomIn();
    }
    EXPECT_EQ(field->Zoom(), CBoardView::MaxZoom);
}

TEST_F(WindowPlaceTest, TheSystemThemeFollowsTheDesktopFromLightToDarkWhileItRuns) {
    ASSERT_TRUE(game->StoreTheme(color_themes::System));
    window->RunCommand(CommandSmall);
    // The palette belongs to the whole application, so it is kept here to be put back for later
    // tests.
    const QPalette before = QApplication::palette();
    // This constructor derives the window colour from the button colour it is given, which is why
    // the window is later expected to be 49, 54, 59.
    QPalette dark(QColor(49, 54, 59));
    dark.setColor(QPalette::Base, QColor(35, 38, 41));
    dark.setColor(QPalette::Text, QColor(239, 240, 241));
    QApplication::setPalette(dark);
    // Delivers the palette change to the window and game before their colours are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(game->BoardColors().cellRgb, (std::array<int32_t, 3>{35, 38, 41}));
    const QImage board = window->PlayField()->RenderBoard();
    const int S = game->Layout().m_cellSize;
    int white = 1;
    // Finds the first white cell of row 1; column 0 is skipped as it holds clues.
    while (game->Cells()[white][1] == CellBlack) {
        ++white;
    }
    // Samples the cell at mid-width, 4 pixels below the cue band at its top. With S = 40 and white
    // = 2, that is 100 pixels right of the origin and 44 + CueBand(40) below it.
    EXPECT_EQ(board.pixelColor(game->Layout().m_originX + white * S + S / 2,
                               game->Layout().m_originY + S + 4 + CueBand(S)),
              QColor(35, 38, 41));
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(49, 54, 59));
    QApplication::setPalette(before);
    QCoreApplication::processEvents();
    EXPECT_EQ(game->BoardColors().cellRgb[0], before.color(QPalette::Base).red());
    // The fixed themes keep their colours and the window its white.
    ASSERT_TRUE(game->StoreTheme(1));
    QApplication::setPalette(dark);
    QCoreApplication::processEvents();
    EXPECT_EQ(game->BoardColors().cellRgb, (std::array<int32_t, 3>{0, 172, 53}));
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(Qt::white));
    QApplication::setPalette(before);
}

TEST_F(WindowPlaceTest, ASmallWindowKeepsItsMarksLegibleAndTheCursorInView) {
    window->RunCommand(CommandHuge);
    // Set after the command, because choosing a huge puzzle makes the window grow.
    window->setGeometry(QRect(40, 60, 300, 330));
    CPlayField* field = window->PlayField();
    // A pencil mark 5 in the last cell, by a tap-and-hold with the pad's 5.
    game->SetPen(5);
    // The board is 14 cells a side, so index 13 is the last column and row, the farthest from the
    // unscrolled view.
    game->TapCell(13, 13, true);
    game->SetPen(PenErase);
    ASSERT_EQ(game->Marks()[13][13][5], 1);
    field->repaint();
    // Too small for legible cells: the board keeps them and scrolls.
    EXPECT_GE(game->Layout().m_cellSize, field->LegibleCellSize());
    EXPECT_GT(field->BoardExtent().width(), field->ViewportSize().width());
    // The cursor brings the view along.
    game->PlaceCursor(13, 13);
    // Scrolling moves the layout's origin, so the cursor's rectangle is worked out only after this
    // paint.
    field->repaint();
    const int S = game->Layout().m_cellSize;
    const QRect cursor(game->Layout().m_originX + 13 * S, game->Layout().m_originY + 13 * S, S, S);
    EXPECT_TRUE(QRect(QPoint(0, 0), field->ViewportSize()).contains(cursor));
    // A tap there hits the cell it shows.
    int x = -1;
    // Starting from -1, no valid cell, shows that HitCell really filled in both coordinates.
    int y = -1;
    EXPECT_TRUE(game->HitCell(cursor.center().x(), cursor.center().y(), x, y));
    EXPECT_EQ(QPoint(x, y), QPoint(13, 13));
}

} // namespace
