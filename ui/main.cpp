#include "game/puzzle_game.h"
#include "platform/file_lock.h"
#include "platform/paths.h"
#include "resources/resource_ids.h"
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
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <string_view>

namespace {
constexpr int ExitCannotStart = 1;
constexpr int ExitBadUsage = 64;

const char* const Usage = "usage: tessarine [FILE.kpz|FILE.tessarine]\n"
                          "       tessarine --help | --version\n";

// What the command line asks of the program, before any window.
struct TStart {
    std::optional<int> exitStatus; // set: the program ends at once with it
    std::optional<std::string> file;
};

// Writes text to standard output; false when it could not be written.
bool WriteOut(const char* text) {
    return std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0;
}

int Answer(const char* text) {
    if (WriteOut(text)) {
        return 0;
    }
    std::fprintf(stderr, "tessarine: cannot write standard output: %s\n", std::strerror(errno));
    return ExitCannotStart;
}

// Qt's own options, which QApplication takes: with a value, and without.
constexpr std::string_view QtValueOptions[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "style",  "stylesheet",
    "display",     "geometry",           "name",          "title"};
constexpr std::string_view QtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// The name of a Qt option ("-style", "--style" or "-style=fusion" give
// "style"), or empty for an argument that is none.
std::string_view QtOptionName(std::string_view argument) {
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    const std::string_view name = argument.substr(0, argument.find('='));
    for (const std::string_view option : QtValueOptions) {
        if (option == name) {
            return option;
        }
    }
    for (const std::string_view option : QtFlags) {
        if (option == name && name.size() == argument.size()) {
            return option;
        }
    }
    return {};
}

bool TakesSeparateValue(std::string_view argument) {
    const std::string_view name = QtOptionName(argument);
    return argument.find('=') == std::string_view::npos &&
           std::find(std::begin(QtValueOptions), std::end(QtValueOptions), name) !=
               std::end(QtValueOptions);
}

TStart ReadArguments(int argc, char* argv[]) {
    TStart start;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (!optionsEnded && (argument == "--help" || argument == "-h")) {
            start.exitStatus = Answer(Usage);
            return start;
        }
        if (!optionsEnded && argument == "--version") {
            start.exitStatus = Answer("tessarine (Tessarine) " TESSARINE_VERSION "\n"
                                      "Copyright (c) 2026 The Tessarine developers\n"
                                      "License MIT: this is free software; you are free to "
                                      "change and redistribute it.\n");
            return start;
        }
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            if (QtOptionName(argument).empty()) {
                std::fprintf(stderr, "tessarine: unknown option %s\n%s", argument.c_str(), Usage);
                start.exitStatus = ExitBadUsage;
                return start;
            }
            i += TakesSeparateValue(argument) ? 1 : 0;
            continue;
        }
        if (start.file) {
            std::fprintf(stderr, "tessarine: one FILE at most\n%s", Usage);
            start.exitStatus = ExitBadUsage;
            return start;
        }
        start.file = argument;
    }
    return start;
}

// Without a display Qt would end the program with an abort.
bool HasDisplay(int argc, char* argv[]) {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') {
            return true;
        }
    }
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-' && QtOptionName(argv[i]) == "platform") {
            return true;
        }
    }
    return false;
}

// Opens a file as File > Open Puzzle does, when the menu allows it now and no
// other dialog is up.
void OpenHandedFile(CTessarineDlg& window, CQtDesktop& desktop, const QString& path) {
    if (const QWidget* modal = QApplication::activeModalWidget(); modal && modal != &window) {
        return;
    }
    desktop.AnswerNextOpenWith(path.toStdString());
    window.RunCommandIfEnabled(CommandOpenPuzzle);
    desktop.AnswerNextOpenWith(std::nullopt); // when the menu did not allow it
}

void RunMainWindow(CPuzzleGame& game, CQtDesktop& desktop, CSingleInstance& instance,
                   const std::optional<QString>& file) {
    CTessarineDlg window(game);
    desktop.AttachMainWindow(&window, &window);
    instance.SetOpenFile([&](const QString& path) {
        // After the knock has been answered, on the window's own turn.
        QTimer::singleShot(0, &window,
                           [&window, &desktop, path] { OpenHandedFile(window, desktop, path); });
    });
    if (file) {
        // Once the window shows, after the game of the last run is back.
        QTimer::singleShot(0, &window, [&] { OpenHandedFile(window, desktop, *file); });
    }
    window.RunModal();
    instance.SetOpenFile({});
    desktop.AttachMainWindow(nullptr, nullptr);
}

int RunProgram(int argc, char* argv[]) {
    const TStart start = ReadArguments(argc, argv);
    if (start.exitStatus) {
        return *start.exitStatus;
    }
    if (!HasDisplay(argc, argv)) {
        std::fputs("tessarine: no display to open the window on (DISPLAY is not set)\n", stderr);
        return ExitCannotStart;
    }
    QApplication application(argc, argv);
    InstallDialogFontSubstitutes();
    std::optional<QString> file;
    if (start.file) {
        file = QFileInfo(QString::fromLocal8Bit(start.file->c_str())).absoluteFilePath();
    }

    // An older version's config.ini beside the program is taken over once.
    const std::string programFolder = platform::ProgramFolder();
    platform::MoveInOldSettings(
        platform::ChooseSettingsLocation(programFolder, platform::UserConfigFolder()));
    // The game object comes first: its construction reads the settings that
    // the start-up asks about.
    CQtDesktop desktop;
    CPuzzleGame game(desktop, programFolder);
    game.UseDataFolder(platform::UserDataFolder());
    SetFileDialogFolderStore(QFileInfo(QString::fromStdString(game.ConfigPath()))
                                 .dir()
                                 .filePath(QStringLiteral("folders.ini")));

    CSingleInstance instance(QCoreApplication::applicationFilePath());
    if (file) {
        instance.SetFileToHand(*file);
    }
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
            game.LeaveDataFolderToAnotherCopy(dataFolder);
        }
    }
    CTessarineApp app(game, [&] { RunMainWindow(game, desktop, instance, file); });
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
