/*
 * Runs the program's start-up over a temporary folder and checks when the language question comes,
 * which language the main window then gets and what is stored. Start builds a new game and
 * application each time and returns the events in order, while Choose answers the dialog. The
 * folder lives as long as the test, so config.ini is what one start hands on to the next.
 */
#include "game/puzzle_game.h"
#include "platform/headless_desktop.h"
#include "ui/dialogs.h"
#include "ui/language_module.h"
#include "ui/tessarine_app.h"
#include "ui/tests/environment.h"
#include "ui/tests/modal.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class StartupTest : public testing::Test {
protected:
    // The language module is shared by the whole process, so a test that ends in German would
    // otherwise pass it on to the next.
    void TearDown() override { LoadLanguageLibrary(0); }

    QString ConfigPath() const { return folder.filePath("config.ini"); }

    // Writes config.ini as the game writes it: eight values, UTF-16LE.
    void WriteConfig(const char* values) const {
        QFile file(ConfigPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Each character gets a zero high byte, which suits ASCII only: "3 " becomes 33 00 20 00.
        // The lengths are given because a zero byte would end a C string.
        for (const char* c = values; *c != '\0'; ++c) {
            file.write(c, 1);
            file.write("\0", 1);
        }
        file.write("\n\0", 2);
    }

    // Starts the program's start-up with a fresh game object: whileAsked
    // answers the Language dialog if one comes. Returns what happened in
    // order: "language" for the dialog, "main:<module>" for the main window.
    QStringList Start(const std::function<void(CTemplateDialog&)>& whileAsked) {
        CPuzzleGame game(desktop, folder.path().toStdString());
        QStringList events;
        // The name is read at the moment the application asks for its main window, so the event
        // shows the language in force by then.
        CTessarineApp app(game, [&] { events << "main:" + LanguageModule().Name(); });
        const bool result =
            WithModal([&] { return app.InitInstance() ? 1 : 0; },
                      [&](QWidget* modal) {
                          events << "language";
                          auto* dialog = dynamic_cast<CTemplateDialog*>(modal);
                          ASSERT_NE(dialog, nullptr);
                          EXPECT_EQ(dialog->Template().id, dialog_ids::FirstStartTemplate);
                          whileAsked(*dialog);
                      });
        EXPECT_FALSE(result);
        // Copied out because the game is destroyed on return.
        language = game.Settings().m_language;
        return events;
    }

    QTemporaryDir folder;
    platform::HeadlessDesktop desktop;
    int32_t language = 0;
};

// The item's position in the list is also the language number: item 1 is German and is stored as
// 1.
void Choose(CTemplateDialog& dialog, int item, int button) {
    dialog.ControlAs<QComboBox>(dialog_ids::LanguageList)->setCurrentIndex(item);
    QTest::mouseClick(dialog.ControlAs<QPushButton>(button), Qt::LeftButton);
}

TEST_F(StartupTest, FirstStartAsksTheLanguageBeforeTheMainWindowAndSavesTheChoice) {
    const QStringList events = Start([](CTemplateDialog& dialog) { Choose(dialog, 1, IdOk); });
    EXPECT_EQ(events, QStringList({"language", "main:german"}));
    EXPECT_EQ(language, 1);
    ASSERT_TRUE(QFile::exists(ConfigPath()));

    // The next start finds the choice and asks nothing.
    EXPECT_EQ(Start([](CTemplateDialog&) { ADD_FAILURE() << "asked again"; }),
              QStringList({"main:german"}));
}

TEST_F(StartupTest, FirstStartAsksInTheDesktopsLanguageWithItChosen) {
    // LC_ALL and LC_MESSAGES outrank LANG, so values from the tester's shell must not reach this
    // test.
    const CEnvironment lcAll("LC_ALL", nullptr);
    const CEnvironment lcMessages("LC_MESSAGES", nullptr);
    const CEnvironment lang("LANG", "de_DE.UTF-8");
    const QStringList events = Start([](CTemplateDialog& dialog) {
        EXPECT_EQ(dialog.ControlAs<QComboBox>(dialog_ids::LanguageList)->currentText(), u"Deutsch");
        EXPECT_EQ(dialog.ControlAs<QPushButton>(IdCancel)->text(), u"Abbrechen");
        // OK is clicked with the list untouched, so the German result below can only come from the
        // preselection.
        QTest::mouseClick(dialog.ControlAs<QPushButton>(IdOk), Qt::LeftButton);
    });
    EXPECT_EQ(events, QStringList({"language", "main:german"}));
    EXPECT_EQ(language, 1);
}

TEST_F(StartupTest, AbortedLanguageQuestionRunsEnglishAndAsksAgainNextTime) {
    // An item is selected before Cancel to show that the selection is dropped: no file appears,
    // and so the second start asks again.
    EXPECT_EQ(Start([](CTemplateDialog& dialog) { Choose(dialog, 2, IdCancel); }),
              QStringList({"language", "main:english"}));
    EXPECT_EQ(language, LanguageNotChosen);
    EXPECT_FALSE(QFile::exists(ConfigPath()));

    EXPECT_EQ(Start([](CTemplateDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }),
              QStringList({"language", "main:english"}));
    EXPECT_FALSE(QFile::exists(ConfigPath()));
}

TEST_F(StartupTest, ConfigWithALanguageStartsInItWithoutAsking) {
    // The last of the eight values is the language. 9 names none and falls back to English without
    // a question.
    const struct {
        const char* values;
        const char* module;
    } cases[] = {
        {"0 0 0 1 1 0 0 3 ", "main:french"},
        {"0 0 0 1 1 0 0 2 ", "main:norwegian"},
        {"0 0 0 1 1 0 0 0 ", "main:english"},
        {"0 0 0 1 1 0 0 9 ", "main:english"},
    };
    for (const auto& c : cases) {
        WriteConfig(c.values);
        EXPECT_EQ(Start([](CTemplateDialog&) { ADD_FAILURE() << "asked"; }),
                  QStringList({c.module}));
    }
}
} // namespace
