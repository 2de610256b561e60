/*
 * Switches the language in force and reads the texts that freshly built Qt dialogs then show.
 * LoadLanguageLibrary changes global state, so ShownTexts builds its dialogs anew after each
 * switch, and the fixture puts the catalogue folder and English back for the tests that follow.
 */
#include "ui/language_module.h"
#include "ui/qt_translations.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class QtTranslationsTest : public ::testing::Test {
protected:
    QtTranslationsTest() { SetLanguageLibraryFolder(QCoreApplication::applicationDirPath()); }
    // The catalogue folder goes back before the language is loaded, since a test may have left it
    // pointing at a temporary folder that is gone by now.
    ~QtTranslationsTest() override {
        SetQtTranslationsFolder(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        LoadLanguageLibrary(0);
    }
};

struct TButtonTexts {
    QString yes, no, lookIn, save, cancel;
};

TButtonTexts ShownTexts() {
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    QFileDialog files;
    // labelText gives the labels of the dialog's own widgets, so Qt has to draw the dialog itself.
    // AcceptSave makes the accept label Save instead of Open.
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    return {box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text(),
            files.labelText(QFileDialog::LookIn), files.labelText(QFileDialog::Accept),
            files.labelText(QFileDialog::Reject)};
}

// Message boxes and file dialogs speak the language in force: German and
// French from the toolkit's catalogues, Norwegian from the module's own table.
TEST_F(QtTranslationsTest, StandardButtonsAndFileDialogsSpeakTheLanguageInForce) {
    // 0 stands at both ends, so the last row shows that the French texts are dropped again.
    const struct {
        int language;
        TButtonTexts texts;
    } cases[] = {
        {0, {"&Yes", "&No", "Look in:", "&Save", "Cancel"}},
        {1, {"&Ja", "&Nein", "Suchen in:", "S&peichern", "Abbrechen"}},
        {2, {"&Ja", "&Nei", "Se i:", "&Lagre", "Avbryt"}},
        {3, {"&Oui", "&Non", "Voir dans :", "&Enregistrer", "Annuler"}},
        {0, {"&Yes", "&No", "Look in:", "&Save", "Cancel"}}, // and back again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        LoadLanguageLibrary(c.language);
        const TButtonTexts shown = ShownTexts();
        EXPECT_EQ(shown.yes, c.texts.yes);
        EXPECT_EQ(shown.no, c.texts.no);
        EXPECT_EQ(shown.lookIn, c.texts.lookIn);
        EXPECT_EQ(shown.save, c.texts.save);
        EXPECT_EQ(shown.cancel, c.texts.cancel);
    }
}

TEST_F(QtTranslationsTest, WithoutTheToolkitsCatalogueTheButtonsStayEnglish) {
    QTemporaryDir empty;
    SetQtTranslationsFolder(empty.path());
    LoadLanguageLibrary(1);
    // The module is in force even so; only Qt's own texts fall back to English.
    EXPECT_EQ(LanguageModule().Name(), u"german");
    EXPECT_EQ(ShownTexts().yes, "&Yes");
    // Norwegian carries its own table and needs no catalogue.
    LoadLanguageLibrary(2);
    EXPECT_EQ(ShownTexts().no, "&Nei");
}

} // namespace
