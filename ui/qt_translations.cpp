/*
 * Puts Qt's own texts into the language of a module by keeping up to two translators installed
 * with the application. One holds Qt's catalogue for the language, the other answers from the
 * module's table; both live in static slots that InstallQtTranslations refills on each call. A
 * folder set with SetQtTranslationsFolder counts from the next such call on.
 */
#include "ui/qt_translations.h"

#include "ui/language_module.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace {

// Answers the toolkit's texts from a module's table.
class CModuleTextsTranslator final : public QTranslator {
public:
    explicit CModuleTextsTranslator(const CQtTexts& texts) : m_texts(texts) {}

    QString translate(const char* context, const char* sourceText, const char*,
                      int) const override {
        // Disambiguation and plural count play no part in the look-up. A null string makes Qt ask
        // the next translator, so a text missing from the table falls through to the catalogue.
        const auto found =
            m_texts.find({QString::fromUtf8(context), QString::fromUtf8(sourceText)});
        return found != m_texts.end() ? found->second : QString();
    }
    // The base class knows only loaded catalogue files, and Qt sends no language change event for
    // a translator that calls itself empty.
    bool isEmpty() const override { return m_texts.empty(); }

private:
    CQtTexts m_texts;
};

QString& CatalogueFolder() {
    static QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    return folder;
}

// The translators in force: the toolkit's catalogue and the module's table.
std::unique_ptr<QTranslator>& Catalogue() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}
std::unique_ptr<QTranslator>& ModuleTexts() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

void Replace(std::unique_ptr<QTranslator>& slot, std::unique_ptr<QTranslator> translator) {
    // The old translator leaves Qt's list before the assignment below destroys it.
    if (slot != nullptr) {
        QCoreApplication::removeTranslator(slot.get());
    }
    slot = std::move(translator);
    if (slot != nullptr) {
        QCoreApplication::installTranslator(slot.get());
    }
}

} // namespace

QString QtLanguageCode(const CLanguageModule& module) {
    if (module.Name() == u"german") {
        return QStringLiteral("de");
    }
    if (module.Name() == u"norwegian") {
        return QStringLiteral("nb");
    }
    if (module.Name() == u"french") {
        return QStringLiteral("fr");
    }
    return {};
}

void InstallQtTranslations(const CLanguageModule& module) {
    std::unique_ptr<QTranslator> catalogue;
    if (const QString code = QtLanguageCode(module); !code.isEmpty()) {
        catalogue = std::make_unique<QTranslator>();
        // A failed load leaves the slot empty; the previous language's catalogue is still removed.
        if (!catalogue->load(QStringLiteral("qtbase_") + code, CatalogueFolder())) {
            catalogue.reset();
        }
    }
    // Installed last, so that the module's table is asked first.
    Replace(Catalogue(), std::move(catalogue));
    Replace(ModuleTexts(), module.QtTexts().empty()
                               ? nullptr
                               : std::make_unique<CModuleTextsTranslator>(module.QtTexts()));
}

void SetQtTranslationsFolder(const QString& folder) {
    CatalogueFolder() = folder;
}
