#include "game/puzzle_game.h"
#include "platform/paths.h"
#include "ui/dialog_units.h"
#include "ui/file_dialogs.h"
#include "ui/language_module.h"
#include "ui/qt_desktop.h"
#include "ui/single_instance.h"
#include "ui/tessarine_app.h"
#include "ui/tessarine_dlg.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <new>

namespace {
void RunMainWindow(CPuzzleGame& game, CQtDesktop& desktop) {
    CTessarineDlg window(game);
    desktop.AttachMainWindow(&window, &window);
    window.RunModal();
    desktop.AttachMainWindow(nullptr, nullptr);
}

int RunProgram(int argc, char* argv[]) {
    QApplication application(argc, argv);
    InstallDialogFontSubstitutes();

    // The game object comes first: its construction reads the settings that
    // the start-up asks about.
    CQtDesktop desktop;
    CPuzzleGame game(desktop, platform::ProgramFolder());
    game.UseDataFolder(platform::UserDataFolder());
    SetFileDialogFolderStore(QFileInfo(QString::fromStdString(game.m_configPath))
                                 .dir()
                                 .filePath(QStringLiteral("folders.ini")));

    CSingleInstance instance(QCoreApplication::applicationFilePath());
    if (!instance.Claim()) {
        return 0;
    }
    CTessarineApp app(game, [&] { RunMainWindow(game, desktop); });
    app.InitInstance();
    return 0;
}
} // namespace

int main(int argc, char* argv[]) {
    try {
        return RunProgram(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("tessarine: not enough memory\n", stderr);
        return 1;
    }
}
