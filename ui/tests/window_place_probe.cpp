// Opens the program's window as a first start does, starts a new puzzle of a
// size and reports where everything landed, for the test that runs it on
// screens of chosen sizes and scale factors. Arguments: the program folder and
// the New Game command's id. It prints one line per rectangle, in the screen's
// coordinates: "available", "window" (with the frame), "client", then
// "board", "pen", "status" and "pad" for every control shown; then
// "marks <pixels>", the height
// of the pencil marks' digits, and "scrolled 0" or "scrolled 1".

#include "game/puzzle_game.h"
#include "ui/dialog_units.h"
#include "ui/play_field.h"
#include "ui/qt_desktop.h"
#include "ui/tessarine_dlg.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <cstdio>
#include <cstdlib>

namespace {
void Print(const char* name, const QRect& rect) {
    std::printf("%s %d %d %d %d\n", name, rect.x(), rect.y(), rect.width(), rect.height());
}
void PrintWidget(const char* name, const QWidget* widget) {
    if (widget->isVisible()) {
        Print(name, QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
    }
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    InstallDialogFontSubstitutes();
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_place_probe <program folder> <command>\n");
        return 2;
    }
    CQtDesktop desktop;
    CPuzzleGame game(desktop, argv[1]);
    // English, as the first start's choice stores it.
    CSettings english = game.Settings();
    english.m_language = 0;
    game.StoreSettings(english);
    // Seeds from 11 on: a seed whose try runs out of work is followed by the
    // next, as the game does with the clock.
    game.SetSeedSource([next = 11u]() mutable { return next++; });
    CTessarineDlg window(game);
    desktop.AttachMainWindow(&window, &window);
    window.ShowPlaced();
    if (!QTest::qWaitForWindowExposed(&window)) {
        return 3;
    }
    window.RunCommand(std::atoi(argv[2]));
    if (!QTest::qWaitFor([&] { return game.Active() && !game.Busy(); }, 30000)) {
        return 4;
    }
    QTest::qWait(50);
    window.PlayField()->repaint();

    Print("available", window.screen()->availableGeometry());
    Print("window", window.frameGeometry());
    Print("client", window.geometry());
    PrintWidget("board", window.PlayField());
    PrintWidget("pen", window.PenLabel());
    PrintWidget("status", window.StatusLine());
    for (int id = CTessarineDlg::IdErase; id <= CTessarineDlg::IdDigit1 + 8; ++id) {
        PrintWidget("pad", window.PadButton(id));
    }
    std::printf("marks %d\n", game.Layout().m_markInk);
    const bool scrolled =
        window.PlayField()->BoardExtent().width() > window.PlayField()->ViewportSize().width() ||
        window.PlayField()->BoardExtent().height() > window.PlayField()->ViewportSize().height();
    std::printf("scrolled %d\n", scrolled ? 1 : 0);
    std::fflush(stdout);
    desktop.AttachMainWindow(nullptr, nullptr);
    return 0;
}
