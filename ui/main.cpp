#include "game/puzzle_game.h"
#include "platform/file_lock.h"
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
#include <filesystem>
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
    // Copies of the program at other paths are instances of their own, but
    // share the player's data folder: only the one that holds its lock keeps
    // the game in progress and the statistics there.
    const std::string dataFolder = platform::UserDataFolder();
    platform::FileLock dataLock;
    if (!dataFolder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(dataFolder, error);
        if (dataLock.TryLock(platform::JoinPath(dataFolder, ".lock")) ==
            platform::FileLock::Result::Taken) {
            game.UseDataFolder({});
            game.m_dataFolderInUse = dataFolder;
        }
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
