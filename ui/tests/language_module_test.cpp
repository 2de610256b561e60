/*
 * Loads each language bundle by number and holds its strings, menus, dialog templates and pictures
 * against those of the English module built into the program. Loading and the bundle folder are
 * state shared by the whole process, so the fixture puts both back after each of its tests.
 * Bundles that cannot be loaded, and numbers that stand for no language, must leave English in
 * force. The last two tests cover the conversion of dialog units to pixels, which works from a
 * font's base sizes and needs no language switch.
 */
#include "resources/resource_ids.h"
#include "ui/dialog_units.h"
#include "ui/language_module.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The tests run beside the bundles, as the program does.
class LanguageModuleTest : public testing::Test {
protected:
    // Runs even when an ASSERT has ended a test early. The folder goes first: a test may have
    // pointed it at a temporary folder that is gone by now, and later tests must find the real
    // bundles again.
    void TearDown() override {
        SetLanguageLibraryFolder(QCoreApplication::applicationDirPath());
        LoadLanguageLibrary(0);
    }
};

// The result of the load is not looked at here. A load that fails shows in the module returned,
// which is then the English one, so callers compare addresses or names.
const CLanguageModule& InForce(int language) {
    LoadLanguageLibrary(language);
    return LanguageModule();
}

TEST_F(LanguageModuleTest, EveryLanguageHasTheResourcesOfTheEnglishModule) {
    const CLanguageModule& english = ProgramModule();
    ASSERT_EQ(english.Name(), u"english");
    ASSERT_FALSE(english.LoadString(StringAppName).isEmpty());
    const QImage englishStart = english.Picture(StartPictureId);
    for (const int language : {1, 2, 3}) {
        const CLanguageModule& module = InForce(language);
        SCOPED_TRACE(module.Name().toStdString());
        // Without this stop a bundle that failed to load would have English compared with itself,
        // and nearly every check below would pass.
        ASSERT_NE(&module, &english) << "bundle not loaded";

        // Compared both ways: an id that English leaves unused must be unused in the translation
        // too.
        for (int id = StringIdFirst; id <= StringIdLast; ++id) {
            EXPECT_EQ(module.HasString(id), english.HasString(id)) << id;
        }
        // Translated, apart from names and numbers.
        EXPECT_NE(module.LoadString(StringAbort), english.LoadString(StringAbort));
        EXPECT_EQ(module.LoadString(StringAppName), u"Tessarine");
        EXPECT_EQ(module.LoadString(StringWebAddress), english.LoadString(StringWebAddress));
        // The doubled ampersand shows as a plain one; a single one would mark a mnemonic instead.
        EXPECT_TRUE(module.LoadString(StringCheckAndPlay).contains(u"&&"));
        EXPECT_EQ(module.LoadString(StringVisit).count(u"%s"), 1);
        // Only the number of placeholders is checked, not their order. A translation that drops or
        // adds one would no longer match the values formatted into it.
        EXPECT_EQ(module.LoadString(StringCongratulations).count(u"%u"), 2);
        // The status line's and the mistake check's texts, with their values.
        for (const int id :
             {StringAcrossRunOneWay, StringAcrossRunWays, StringDownRunOneWay, StringDownRunWays}) {
            EXPECT_EQ(module.LoadString(id).count(u"%i"), 1) << id;
            EXPECT_EQ(module.LoadString(id).count(u"%u"), 2) << id;
        }
        EXPECT_EQ(module.LoadString(StringMistakes).count(u"%u"), 1);
        // What a screen reader says of a cell: each sum with its run's length.
        EXPECT_EQ(module.LoadString(StringClueDownAcross).count(u"%u"), 4);
        for (const int id : {StringClueDown, StringClueAcross, StringAcrossRun, StringDownRun}) {
            EXPECT_EQ(module.LoadString(id).count(u"%u"), 2) << id;
        }
        for (const int id : {StringNoMistakes, StringOneMistake, StringMarkMode}) {
            EXPECT_FALSE(module.LoadString(id).isEmpty()) << id;
        }

        // The sizes are asserted, not just expected, because the loops index both menus with the
        // same p and i.
        ASSERT_EQ(module.Menu().size(), english.Menu().size());
        for (size_t p = 0; p < english.Menu().size(); ++p) {
            const auto& items = module.Menu()[p].items;
            const auto& englishItems = english.Menu()[p].items;
            ASSERT_EQ(items.size(), englishItems.size()) << p;
            for (size_t i = 0; i < items.size(); ++i) {
                // An item has to keep its id at the same position, so a translation may change the
                // words of a menu but not its order.
                EXPECT_EQ(items[i].id, englishItems[i].id);
                EXPECT_EQ(items[i].separator, englishItems[i].separator);
                EXPECT_EQ(items[i].text.isEmpty(), englishItems[i].text.isEmpty());
            }
        }

        for (const int id : {18, 23, 24, 25, 27, 29, 31}) {
            const CDialogTemplate* dialog = module.Dialog(id);
            const CDialogTemplate* englishDialog = english.Dialog(id);
            ASSERT_NE(englishDialog, nullptr) << id;
            // Addresses are compared, so a module that hands out the English template itself fails
            // here rather than passing every comparison below.
            ASSERT_NE(dialog, englishDialog) << "template " << id << " missing";
            EXPECT_EQ(dialog->size, englishDialog->size);
            ASSERT_EQ(dialog->controls.size(), englishDialog->controls.size()) << id;
            for (size_t c = 0; c < dialog->controls.size(); ++c) {
                EXPECT_EQ(dialog->controls[c].id, englishDialog->controls[c].id);
                EXPECT_EQ(dialog->controls[c].kind, englishDialog->controls[c].kind);
                // The rectangles are the English ones, so a translated text has to fit the space
                // of the English text.
                EXPECT_EQ(dialog->controls[c].rect, englishDialog->controls[c].rect);
            }
        }

        for (const int id : {StartPictureId, WaitPictureId}) {
            const QImage picture = module.Picture(id);
            EXPECT_EQ(picture.size(), QSize(243, 270));
            EXPECT_EQ(picture.format(), QImage::Format_Indexed8);
        }
        // QImage compares pixels, so this asks for a start picture that really differs from the
        // English one.
        EXPECT_NE(module.Picture(StartPictureId), englishStart);
        EXPECT_FALSE(module.Icon().isNull());
    }
}

TEST_F(LanguageModuleTest, TheProgramsOwnModuleHasEveryTemplateAndPicture) {
    const CLanguageModule& english = ProgramModule();
    EXPECT_EQ(english.Menu().size(), 5u);
    for (const int id : {18, 23, 24, 25, 27, 29, 31}) {
        EXPECT_NE(english.Dialog(id), nullptr) << id;
    }
    EXPECT_EQ(english.Dialog(30), nullptr);
    EXPECT_EQ(english.Picture(StartPictureId).size(), QSize(243, 270));
    EXPECT_EQ(english.Picture(WaitPictureId).format(), QImage::Format_Indexed8);
    // 23 is a dialog template but no picture: the two kinds of id are looked up apart.
    EXPECT_TRUE(english.Picture(23).isNull());
    EXPECT_FALSE(english.Icon().isNull());
    EXPECT_FALSE(MakerSiteLabel().isEmpty());
    EXPECT_TRUE(MakerMailAddress().contains(u'@'));
}

TEST_F(LanguageModuleTest, SwitchingLanguageSwitchesStringsMenuAndPictures) {
    // This reference is held across the loads below and compared again near the end, so switching
    // away must not destroy the module.
    const CLanguageModule& german = InForce(1);
    EXPECT_EQ(german.Name(), u"german");
    EXPECT_EQ(german.LoadString(StringAbort), u"Abbrechen");
    EXPECT_EQ(german.Menu()[0].title, u"&Neues Spiel");
    const QImage germanWait = german.Picture(WaitPictureId);

    const CLanguageModule& norwegian = InForce(2);
    EXPECT_EQ(norwegian.LoadString(StringAbort), u"Avbryt");
    EXPECT_EQ(norwegian.Menu()[1].title, u"&Fil");
    EXPECT_NE(norwegian.Picture(WaitPictureId), germanWait);

    EXPECT_EQ(InForce(3).LoadString(StringAbort), u"Annuler");
    EXPECT_EQ(InForce(0).LoadString(StringAbort), u"Abort");
    // A bundle loaded earlier is used again.
    EXPECT_EQ(&InForce(1), &german);
    // Numbers outside 0 to 3, negative ones included, give English.
    EXPECT_EQ(InForce(666).Name(), u"english");
    EXPECT_EQ(InForce(-1).Name(), u"english");
}

TEST_F(LanguageModuleTest, AMissingOrBrokenBundleLeavesEnglishInForce) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The contents begin with the four letters that open a Qt resource bundle, so the file fails
    // on what follows them, not on its first bytes. It is closed before the load so that the text
    // is on disk.
    QFile broken(folder.filePath(QStringLiteral("norwegian.rcc")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("qres but not really a resource bundle");
    broken.close();
    SetLanguageLibraryFolder(folder.path());

    // When the tests share a process, the German bundle may already have been loaded from the real
    // folder. This holds only if changing the folder stops that one from being used.
    EXPECT_EQ(&InForce(1), &ProgramModule()); // no german.rcc here
    EXPECT_EQ(&InForce(2), &ProgramModule());
    EXPECT_EQ(LanguageModule().LoadString(StringAbort), u"Abort");
}

TEST(DialogUnits, ConvertEdgesRoundedToTheNearestPixel) {
    // Across, a unit is 6/4 pixel, down 13/8, and halves round up. Edges are converted, not sizes:
    // 7 gives 10.5, so 11, and the right edge 7 + 142 = 149 gives 223.5, so 224, which leaves a
    // width of 213. Below, the shared edge 45 gives 67.5, so 68, for both neighbours.
    const CDialogUnits units(6, 13);
    EXPECT_EQ(units.ToPixels(QRect(7, 7, 142, 80)), QRect(11, 11, 213, 130));
    EXPECT_EQ(units.ToPixels(QRect(0, 0, 155, 140)), QRect(0, 0, 233, 228));
    EXPECT_EQ(units.ToPixels(QSize(156, 166)), QSize(234, 270));
    // Neighbours in dialog units stay neighbours in pixels.
    EXPECT_EQ(units.ToPixels(QRect(33, 144, 12, 9)).right() + 1,
              units.ToPixels(QRect(45, 144, 12, 9)).left());
}

TEST(DialogUnits, ComeFromTheDialogFontThroughItsSubstitute) {
    const CDialogTemplate* about = ProgramModule().Dialog(18);
    ASSERT_NE(about, nullptr);
    const QFont font = DialogFont(*about);
    EXPECT_EQ(font.pixelSize(), 11);
    // QFontInfo tells the font really used, where QFont would only repeat the one asked for. It
    // depends on the substitutes that main installs before the tests run.
    EXPECT_EQ(QFontInfo(font).family(), u"Liberation Sans");
    const CDialogUnits units(font);
    // One pixel either side of 6 and 13 is allowed, as measured font sizes can vary a little
    // between systems.
    EXPECT_GE(units.BaseX(), 5);
    EXPECT_LE(units.BaseX(), 7);
    EXPECT_GE(units.BaseY(), 12);
    EXPECT_LE(units.BaseY(), 14);
}
} // namespace
