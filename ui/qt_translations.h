#pragma once

#include <QString>

class CLanguageModule;

// The toolkit's own texts (standard buttons, file dialog labels, the context
// menus of text fields) in the language of a module: the toolkit's catalogue
// for that language ("qtbase_de.qm") from its translations folder, with the
// module's own "qt.txt" over it. Replaces the translations put in force
// before; for English, or when neither exists, the toolkit's texts stay
// English and everything else goes on working.
void InstallQtTranslations(const CLanguageModule& module);

// The language code of the toolkit's catalogues for a module ("de", "nb",
// "fr"); empty for English and any module without one.
QString QtLanguageCode(const CLanguageModule& module);

// The folder the catalogues are read from: the toolkit's translations folder
// unless set.
void SetQtTranslationsFolder(const QString& folder);
