#include "ui/tessarine_app.h"

#include "game/puzzle_game.h"
#include "ui/dialogs.h"
#include "ui/language_module.h"

CTessarineApp::CTessarineApp(CPuzzleGame& game, std::function<void()> runMainWindow)
    : m_game(game), m_runMainWindow(std::move(runMainWindow)) {}

bool CTessarineApp::InitInstance() {
    // The program's own English module is in force until a language is known.
    LoadLanguageLibrary(0);
    if (m_game.Settings().m_language == LanguageNotChosen) {
        // Asked in the desktop's language, which the list also offers first.
        LoadLanguageLibrary(CLanguageDlg::DesktopLanguage());
        CFirstStartDlg dialog(m_game, nullptr);
        dialog.DoModal();
        m_game.ApplyColorTheme();
    }
    LoadLanguageLibrary(m_game.Settings().m_language);
    m_runMainWindow();
    return false;
}
