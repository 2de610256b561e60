#pragma once

#include "ui/resource_text.h"

#include <QIcon>
#include <QImage>
#include <QString>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A language module: the string table, menu 28, the dialog templates, pictures
// 22 and 30 and icon 128 of one language. English is the program's own module,
// compiled in; German, Norwegian and French are resource bundles beside the
// program ("german.rcc", "norwegian.rcc", "french.rcc"), each holding the same
// files under the same names.
class CLanguageModule {
public:
    // Reads the module whose files lie under the resource folder root (such
    // as ":/language/german"); nullptr with the reason in error when a file is
    // missing or malformed.
    static std::unique_ptr<CLanguageModule> Read(const QString& name, const QString& root,
                                                 QString& error);

    const QString& Name() const { return m_name; } // "english", "german", ...

    // The string with this id; the program's English text for an id this
    // module lacks, and empty for an id nobody has.
    QString LoadString(int id) const;
    // True when this module's own table has the id.
    bool HasString(int id) const { return m_strings.count(id) != 0; }
    // Menu 28.
    const CMenuTemplate& Menu() const { return m_menu; }
    // The dialog template with this id; the program's own when this module
    // lacks it; nullptr for an unknown id.
    const CDialogTemplate* Dialog(int id) const;
    // Picture 22 (start) or 30 (wait), 243 x 270, 8 bits per pixel; a null
    // image for any other id.
    QImage Picture(int id) const;
    // Icon 128, the window icon.
    QIcon Icon() const;
    // The module's own translations of the toolkit's texts ("qt.txt"), for a
    // language the toolkit does not translate; empty when it has none.
    const CQtTexts& QtTexts() const { return m_qtTexts; }

private:
    QString m_name;
    QString m_root;
    std::map<int, std::string> m_strings;
    CMenuTemplate m_menu;
    std::vector<CDialogTemplate> m_dialogs;
    CQtTexts m_qtTexts;
};

// Picture and icon ids of the modules.
inline constexpr int StartPictureId = 22;
inline constexpr int WaitPictureId = 30;
inline constexpr int IconId = 128;
// The main window's template, which the window lays itself out from.
inline constexpr int MainWindowTemplateId = 29;

// The program's own English module.
const CLanguageModule& ProgramModule();
// The module in force: where every text, menu, dialog and picture shown now
// comes from.
const CLanguageModule& LanguageModule();

// Makes the module of a language value (0 English, 1 German, 2 Norwegian,
// 3 French; any other value English) the module in force. A bundle that is
// missing or unreadable leaves the program's own English module in force, with
// a line on the standard error stream. A bundle loaded once stays loaded for
// the rest of the run. The toolkit's own texts (standard buttons, file
// dialogs) follow the module in force (ui/qt_translations.h).
void LoadLanguageLibrary(int language);

// The bundle file of a language value ("german.rcc"), or empty for English.
QString LanguageLibraryFile(int language);

// The folder the bundles are loaded from; the program folder unless set.
void SetLanguageLibraryFolder(const QString& folder);

// The maker's site label (shown by "Visit %s") and support mail address,
// which are the same in every language.
QString MakerSiteLabel();
QString MakerMailAddress();
