// Opens the program's window on a puzzle file as a player would and saves a
// picture of it, for scripts/screenshots.sh. Arguments: the program folder,
// the puzzle file, the picture to write, and "light", "dark" or "plain": the
// desktop palette to show it under, given to the application as a desktop's
// theme gives it ("plain" keeps the toolkit's own). The settings are those of
// config.ini and preferences.ini in the program folder.

#include "game/puzzle_game.h"
#include "ui/dialog_units.h"
#include "ui/play_field.h"
#include "ui/qt_desktop.h"
#include "ui/tessarine_dlg.h"

#include <QApplication>
#include <QPalette>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {
// The window's desktop, with the puzzle to open already chosen.
class CShotDesktop : public CQtDesktop {
public:
    explicit CShotDesktop(std::string puzzle) : m_puzzle(std::move(puzzle)) {}
    std::optional<std::string> AskOpenPath(const platform::FileDialogSpec&) override {
        return m_puzzle;
    }

private:
    std::string m_puzzle;
};

QPalette DarkPalette() {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(49, 54, 59));
    palette.setColor(QPalette::WindowText, QColor(239, 240, 241));
    palette.setColor(QPalette::Base, QColor(35, 38, 41));
    palette.setColor(QPalette::Text, QColor(239, 240, 241));
    palette.setColor(QPalette::Button, QColor(49, 54, 59));
    palette.setColor(QPalette::ButtonText, QColor(239, 240, 241));
    palette.setColor(QPalette::Highlight, QColor(61, 174, 233));
    palette.setColor(QPalette::HighlightedText, QColor(252, 252, 252));
    return palette;
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    InstallDialogFontSubstitutes();
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: screenshot_probe <folder> <puzzle.kpz> <out.png> light|dark|plain\n");
        return 2;
    }
    CShotDesktop desktop(argv[2]);
    CPuzzleGame game(desktop, argv[1]);
    CTessarineDlg window(game);
    desktop.AttachMainWindow(&window, &window);
    window.ShowPlaced();
    if (!QTest::qWaitForWindowExposed(&window)) {
        return 3;
    }
    if (std::strcmp(argv[4], "dark") == 0) {
        QApplication::setPalette(DarkPalette());
    } else if (std::strcmp(argv[4], "light") == 0) {
        QApplication::setPalette(QPalette(QColor(239, 240, 241)));
    }
    // The puzzle opens as from File > Open, with its entries and marks.
    if (argv[2][0] != '\0') {
        game.OnOpenPuzzle();
    }
    // A game under way: the assistant's pencil marks, the cursor, a digit chosen.
    if (game.Active()) {
        game.OnShowHideMarkup();
        game.PlaceCursor(4, 3);
        game.SetPen(7);
    }
    window.RedrawMainWindow();
    QTest::qWait(100);
    const bool saved = window.grab().save(QString::fromLocal8Bit(argv[3]));
    desktop.AttachMainWindow(nullptr, nullptr);
    return saved ? 0 : 4;
}
