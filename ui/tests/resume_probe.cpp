// Plays the first moves of a small puzzle in the program's window, run as the
// program runs it, with the game kept in the data folder of $XDG_DATA_HOME.
// Arguments: "exit" or "hold", the program folder to use, and optionally a
// puzzle file to open with File > Open Puzzle instead of a new small puzzle.
// Once the moves
// are made it prints "moved X Y D X Y D X Y M": two digits written, then a
// pencil mark set, each cell and digit. Then it closes the window as the
// player does and ends ("exit"), or waits to be killed ("hold").

#include "game/puzzle_game.h"
#include "platform/paths.h"
#include "ui/dialog_units.h"
#include "ui/play_field.h"
#include "ui/qt_desktop.h"
#include "ui/tessarine_dlg.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstring>

namespace {
void Tap(CPuzzleGame& game, CTessarineDlg& window, int x, int y, Qt::MouseButton button) {
    const int S = game.Layout().m_cellSize;
    const QPoint centre(game.Layout().m_originX + x * S + S / 2,
                        game.Layout().m_originY + y * S + S / 2);
    QTest::mouseClick(window.PlayField(), button, {}, centre);
}

void PlayFirstMoves(CQtDesktop& desktop, CPuzzleGame& game, CTessarineDlg& window,
                    bool exitAfterwards, const char* file) {
    if (file != nullptr) {
        desktop.AnswerNextOpenWith(file);
        window.RunCommand(CommandOpenPuzzle);
        // The board is laid out as it is painted.
        QApplication::processEvents();
        window.PlayField()->repaint();
    } else {
        window.RunCommand(CommandSmall);
    }
    std::string moved = "moved";
    int made = 0;
    for (int x = 1; x < game.Width() && made < 3; ++x) {
        for (int y = 1; y < game.Height() && made < 3; ++y) {
            if (game.Cells()[x][y] == CellBlack) {
                continue;
            }
            const int digit = game.Solution()[x][y];
            QTest::mouseClick(window.PadButton(CTessarineDlg::IdDigit1 + digit - 1),
                              Qt::LeftButton);
            Tap(game, window, x, y, made < 2 ? Qt::LeftButton : Qt::RightButton);
            for (const int number : {x, y, digit}) {
                moved += ' ';
                moved += std::to_string(number);
            }
            ++made;
        }
    }
    std::printf("%s\n", moved.c_str());
    std::fflush(stdout);
    if (exitAfterwards) {
        window.close();
    }
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    InstallDialogFontSubstitutes();
    if ((argc != 3 && argc != 4) ||
        (std::strcmp(argv[1], "exit") != 0 && std::strcmp(argv[1], "hold") != 0)) {
        std::fprintf(stderr, "usage: resume_probe exit|hold <program folder> [puzzle file]\n");
        return 2;
    }
    const bool exitAfterwards = std::strcmp(argv[1], "exit") == 0;
    CQtDesktop desktop;
    CPuzzleGame game(desktop, argv[2]);
    // English, as the first start's choice stores it.
    CSettings english = game.Settings();
    english.m_language = 0;
    game.StoreSettings(english);
    game.SetSeedSource([] { return 7u; });
    game.UseDataFolder(platform::UserDataFolder());
    CTessarineDlg window(game);
    desktop.AttachMainWindow(&window, &window);
    const char* file = argc == 4 ? argv[3] : nullptr;
    QTimer::singleShot(0, &window,
                       [&] { PlayFirstMoves(desktop, game, window, exitAfterwards, file); });
    window.RunModal();
    desktop.AttachMainWindow(nullptr, nullptr);
    return 0;
}
