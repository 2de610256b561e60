/*
 * Runs the game's dialogs as a player would: each is built, opened through RunDialog, worked with
 * simulated keys and clicks, and ended by a button or Escape. Afterwards the tests look at the
 * result code, the dialog's public members, the game's settings and the files in a temporary
 * folder. Settings reach a dialog through the fixture's game, and a second game on the same folder
 * shows what survives a restart. Texts depend on the language module in force, which the whole
 * process shares, so it must be loaded before a dialog is built.
 */
#include "game/color_themes.h"
#include "game/puzzle_game.h"
#include "platform/headless_desktop.h"
#include "resources/resource_ids.h"
#include "ui/dialog_units.h"
#include "ui/dialogs.h"
#include "ui/language_module.h"
#include "ui/tests/environment.h"
#include "ui/tests/modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace dialog_ids;

namespace {
// Each test gets its own folder and game, so no settings file passes from one test to the next.
// The language module is the one thing shared between tests, and TearDown puts it back to English.
class DialogsTest : public testing::Test {
protected:
    void TearDown() override { LoadLanguageLibrary(0); }

    bool ConfigWritten() const { return QFileInfo::exists(folder.filePath("config.ini")); }
    // Settings in effect as config.ini gave them; the file is taken away
    // again, so that a test sees whether a dialog writes it.
    void UseSettings(const std::function<void(CSettings&)>& change) {
        // Works on a copy and stores it whole, so fields that change does not touch keep their
        // values. StoreSettings must have written config.ini, or the removal below fails; the game
        // goes on with the settings it holds in memory.
        CSettings settings = game.Settings();
        change(settings);
        ASSERT_TRUE(game.StoreSettings(settings));
        ASSERT_TRUE(QFile::remove(folder.filePath("config.ini")));
    }

    // The order of these members matters: game is built from desktop and folder, so both must be
    // declared before it, and they are destroyed after it.
    QTemporaryDir folder;
    platform::HeadlessDesktop desktop;
    CPuzzleGame game{desktop, folder.path().toStdString()};
};

// Tries the kinds of control in turn, since each keeps its text elsewhere. QAbstractButton covers
// push buttons and check boxes alike. A control of another kind, or none at all, gives an empty
// string.
QString TextOf(const CTemplateDialog& dialog, int id) {
    QWidget* control = dialog.Control(id);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        return button->text();
    }
    if (auto* group = qobject_cast<QGroupBox*>(control)) {
        return group->title();
    }
    return {};
}

// The id must name a combo box, as the list is used without a test for nullptr.
QStringList ItemsOf(const CTemplateDialog& dialog, int id) {
    QStringList items;
    const auto* list = dialog.ControlAs<QComboBox>(id);
    for (int i = 0; i < list->count(); ++i) {
        items << list->itemText(i);
    }
    return items;
}

// Every static text shows whole within its rectangle, in a font no smaller
// than 8 pixels.
void ExpectTextsFit(const CTemplateDialog& dialog) {
    for (const CControlTemplate& control : dialog.Template().controls) {
        const auto* label = dialog.ControlAs<QLabel>(control.id);
        if (label == nullptr) {
            continue;
        }
        // Lays the text out again at the label's width, with 1000 pixels of height to grow into,
        // and so finds the height that the wrapped text needs. One pixel of excess is let through
        // below.
        const QRect needed =
            QFontMetrics(label->font())
                .boundingRect(QRect(0, 0, label->width(), 1000),
                              Qt::TextWordWrap | label->alignment(), label->text());
        EXPECT_LE(needed.height(), label->height() + 1) << control.id;
        // pixelSize is -1 for a font sized in points, so this also demands a font sized in pixels.
        EXPECT_GE(label->font().pixelSize(), 8) << control.id;
    }
}

// Sends a real mouse click, so the button's own handling runs just as it does for a player. The id
// must name a push button.
void Click(CTemplateDialog& dialog, int id) {
    QTest::mouseClick(dialog.ControlAs<QPushButton>(id), Qt::LeftButton);
}

// Opens the dialog, lets whileOpen look at it and end it.
int RunDialog(CTemplateDialog& dialog, const std::function<void()>& whileOpen) {
    // DoModal returns only when the dialog has ended, so the checks run from the second callable
    // while it is open. whileOpen has to end the dialog itself, by a button or Escape; the result
    // is what DoModal returned.
    return WithModal([&] { return dialog.DoModal(); }, [&](QWidget*) { whileOpen(); });
}

// No dialog is opened here: the controls must already have their places when the constructor
// returns.
TEST_F(DialogsTest, EveryControlSitsAtItsTemplateRectangle) {
    CCrossSumDlg crossSum(nullptr);
    CEnterByHandDlg enterByHand(nullptr);
    CSetDifficultyDlg difficulty(game, nullptr);
    CSettingsDlg settings(game, nullptr);
    CLanguageDlg language(game, nullptr);
    CFirstStartDlg firstStart(game, nullptr);
    CAboutBox about(nullptr);
    // The element type is spelled out because the addresses have seven different types, from which
    // no common one could be deduced.
    for (CTemplateDialog* dialog : std::initializer_list<CTemplateDialog*>{
             &crossSum, &enterByHand, &difficulty, &settings, &language, &firstStart, &about}) {
        // The template is fetched anew from the program module by its id, so the dialog is
        // measured against the resource and not against its own copy.
        const CDialogTemplate& model = *ProgramModule().Dialog(dialog->Template().id);
        SCOPED_TRACE(model.id);
        // Dialog units are scaled by the template's font, so the same rectangle gives other pixels
        // in a dialog with another font.
        const CDialogUnits units(DialogFont(model));
        EXPECT_EQ(dialog->size(), units.ToPixels(model.size));
        for (const CControlTemplate& control : model.controls) {
            const QRect expected = units.ToPixels(control.rect);
            const QRect actual = dialog->Control(control.id)->geometry();
            if (control.kind == CControlKind::Combo) {
                // Closed, a drop-down list is as high as its font asks.
                EXPECT_EQ(actual.topLeft(), expected.topLeft()) << control.id;
                EXPECT_EQ(actual.width(), expected.width()) << control.id;
                EXPECT_LT(actual.height(), expected.height()) << control.id;
            } else {
                EXPECT_EQ(actual, expected) << control.id;
            }
        }
    }
}

TEST_F(DialogsTest, CrossSumFieldsTakeAtMostTwoDigits) {
    // Characters other than digits do not count, wherever they stand: "5x" and "x5" both give 5,
    // "-3" gives 3 without its sign. Of "123" the first two digits remain, giving 12. A field
    // without a digit gives 0.
    const struct {
        const char* horizontal;
        const char* vertical;
        int32_t horizontalSum;
        int32_t verticalSum;
    } cases[] = {
        {"7", "", 7, 0},      {"5x", "x5", 5, 5}, {"-3", "+8", 3, 8},
        {"123", " 4", 12, 4}, {"", "", 0, 0},     {"ab", "99", 0, 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.horizontal);
        CCrossSumDlg dialog(nullptr);
        const int result = RunDialog(dialog, [&] {
            // A sum of 0 means none, so the field opens empty and not with "0".
            EXPECT_TRUE(dialog.ControlAs<QLineEdit>(HorizontalField)->text().isEmpty());
            QTest::keyClicks(dialog.ControlAs<QLineEdit>(HorizontalField),
                             QString::fromUtf8(c.horizontal));
            QTest::keyClicks(dialog.ControlAs<QLineEdit>(VerticalField),
                             QString::fromUtf8(c.vertical));
            Click(dialog, IdOk);
        });
        EXPECT_EQ(result, IdOk);
        EXPECT_EQ(dialog.m_horizontalSum, c.horizontalSum);
        EXPECT_EQ(dialog.m_verticalSum, c.verticalSum);
    }
}

TEST_F(DialogsTest, CrossSumLowByteOfACharacterCounts) {
    // U+0131 has the low byte 0x31, the digit 1, as the handheld's narrowing
    // gives it.
    CCrossSumDlg dialog(nullptr);
    RunDialog(dialog, [&] {
        // setText puts the character in directly, without the validation that typed keys may go
        // through, so the conversion on OK is what gets tested.
        dialog.ControlAs<QLineEdit>(HorizontalField)->setText(QString(QChar(0x0131)));
        Click(dialog, IdOk);
    });
    EXPECT_EQ(dialog.m_horizontalSum, 1);
}

TEST_F(DialogsTest, CrossSumOpensWithTheCluesSumsAndCancelKeepsThem) {
    CCrossSumDlg dialog(nullptr);
    // The sums are set before the dialog opens, because opening is what fills the fields from
    // them: 16 appears as "16", 0 as an empty field.
    dialog.m_horizontalSum = 16;
    dialog.m_verticalSum = 0;
    EXPECT_EQ(RunDialog(dialog,
                        [&] {
                            EXPECT_EQ(dialog.ControlAs<QLineEdit>(HorizontalField)->text(), "16");
                            EXPECT_TRUE(
                                dialog.ControlAs<QLineEdit>(VerticalField)->text().isEmpty());
                            // This dialog's cancel button takes its caption from a string of its
                            // own in the language module.
                            EXPECT_EQ(TextOf(dialog, IdCancel),
                                      LanguageModule().LoadString(StringCrossSumsCancel));
                            Click(dialog, IdOk);
                        }),
              IdOk);
    // OK without a change keeps the sums.
    EXPECT_EQ(dialog.m_horizontalSum, 16);
    EXPECT_EQ(dialog.m_verticalSum, 0);

    CCrossSumDlg cancelled(nullptr);
    // The field starts from 7 and gets another digit, so there is a pending change when Cancel is
    // pressed; IdCancel is how the caller learns of it.
    cancelled.m_verticalSum = 7;
    EXPECT_EQ(RunDialog(cancelled,
                        [&] {
                            QTest::keyClicks(cancelled.ControlAs<QLineEdit>(VerticalField),
                                             QStringLiteral("9"));
                            Click(cancelled, IdCancel);
                        }),
              IdCancel);
}

TEST_F(DialogsTest, CrossSumEscapeCancelsWithNoSums) {
    CCrossSumDlg dialog(nullptr);
    const int result = RunDialog(dialog, [&] {
        QTest::keyClicks(dialog.ControlAs<QLineEdit>(HorizontalField), QStringLiteral("12"));
        // Escape goes to the dialog and not to the field. The typed 12 never reaches
        // m_horizontalSum, since the fields are taken over only on OK.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(result, IdCancel);
    EXPECT_EQ(dialog.m_horizontalSum, 0);
    EXPECT_EQ(dialog.m_verticalSum, 0);
}

TEST_F(DialogsTest, EnterByHandOffersThreeSizesAndStartsAtMedium) {
    // The index starts at 1, the medium size. The last case picks 0 and cancels, and m_sizeIndex
    // is still 1: a choice in the list counts only after OK.
    const struct {
        int choose; // -1: leave the list as it is
        int button;
        int result;
        int32_t sizeIndex;
    } cases[] = {
        {-1, IdOk, IdOk, 1},
        {0, IdOk, IdOk, 0},
        {2, IdOk, IdOk, 2},
        {0, IdCancel, IdCancel, 1},
    };
    for (const auto& c : cases) {
        CEnterByHandDlg dialog(nullptr);
        const int result = RunDialog(dialog, [&] {
            EXPECT_EQ(ItemsOf(dialog, SizeList),
                      QStringList({"Small (6x6)", "Medium (7x7)", "Large (9x9)"}));
            EXPECT_EQ(dialog.ControlAs<QComboBox>(SizeList)->currentIndex(), 1);
            if (c.choose >= 0) {
                dialog.ControlAs<QComboBox>(SizeList)->setCurrentIndex(c.choose);
            }
            Click(dialog, c.button);
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(dialog.m_sizeIndex, c.sizeIndex);
    }
}

TEST_F(DialogsTest, EnterByHandTakesAWidthAndAHeightWithTheListsSizesAsQuickChoices) {
    // List and spin boxes follow each other. Choosing 2 sets 9 x 9; a height of 12 then makes it 9
    // x 12, which no entry has, so the list shows -1 while m_sizeIndex stays at the last entry
    // that matched, 2. Setting 6 x 6 by hand selects entry 0. Sides are held within 3 to 50, so 2
    // x 51 becomes 3 x 50.
    const struct {
        int choose; // -1: leave the list as it is
        int width;  // 0: leave the spin box as it is
        int height;
        int shownIndex; // the list's choice once the sides are set
        int32_t sizeIndex;
        int32_t resultWidth;
        int32_t resultHeight;
    } cases[] = {
        {-1, 0, 0, 1, 1, 7, 7},    {2, 0, 0, 2, 2, 9, 9},    {0, 0, 0, 0, 0, 6, 6},
        {-1, 8, 11, -1, 1, 8, 11}, {2, 0, 12, -1, 2, 9, 12}, {-1, 6, 6, 0, 0, 6, 6},
        {-1, 2, 51, -1, 1, 3, 50}, {0, 50, 3, -1, 0, 50, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.choose) + " " + std::to_string(c.width) + " x " +
                     std::to_string(c.height));
        CEnterByHandDlg dialog(nullptr);
        const int result = RunDialog(dialog, [&] {
            auto* list = dialog.ControlAs<QComboBox>(SizeList);
            auto* width = dialog.ControlAs<QSpinBox>(HandWidthSpin);
            auto* height = dialog.ControlAs<QSpinBox>(HandHeightSpin);
            EXPECT_EQ(width->value(), 7);
            EXPECT_EQ(height->value(), 7);
            // The list comes first because choosing an entry sets both spin boxes and would
            // overwrite sides entered before it.
            if (c.choose >= 0) {
                list->setCurrentIndex(c.choose);
            }
            if (c.width > 0) {
                width->setValue(c.width);
            }
            if (c.height > 0) {
                height->setValue(c.height);
            }
            // Checked before OK, as the list has to follow the spin boxes at once and not only
            // when the dialog ends.
            EXPECT_EQ(list->currentIndex(), c.shownIndex);
            Click(dialog, IdOk);
        });
        EXPECT_EQ(result, IdOk);
        EXPECT_EQ(dialog.m_sizeIndex, c.sizeIndex);
        EXPECT_EQ(dialog.m_width, c.resultWidth);
        EXPECT_EQ(dialog.m_height, c.resultHeight);
    }
}

TEST_F(DialogsTest, SetDifficultySavesOnlyWhenConfirmed) {
    // Starts from Hard, which differs from the Easy chosen below, so a change that slips through
    // on Cancel would show.
    UseSettings([](CSettings& settings) { settings.m_difficulty = 2; });
    CSetDifficultyDlg aborted(game, nullptr);
    EXPECT_EQ(RunDialog(aborted,
                        [&] {
                            EXPECT_EQ(ItemsOf(aborted, DifficultyList),
                                      QStringList({"Easy", "Medium", "Hard"}));
                            EXPECT_EQ(aborted.ControlAs<QComboBox>(DifficultyList)->currentIndex(),
                                      2);
                            aborted.ControlAs<QComboBox>(DifficultyList)->setCurrentIndex(0);
                            Click(aborted, IdCancel);
                        }),
              IdCancel);
    EXPECT_EQ(game.Settings().m_difficulty, 2);
    // UseSettings took config.ini away, so its absence proves that cancelling wrote nothing. The
    // same holds for preferences.ini, where choices outside config.ini are kept.
    EXPECT_FALSE(ConfigWritten());
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("preferences.ini")));

    CSetDifficultyDlg saved(game, nullptr);
    EXPECT_EQ(RunDialog(saved,
                        [&] {
                            EXPECT_EQ(TextOf(saved, IdOk), u"Save");
                            saved.ControlAs<QComboBox>(DifficultyList)->setCurrentIndex(0);
                            Click(saved, IdOk);
                        }),
              IdOk);
    // The same choice as in the cancelled dialog, now confirmed: the setting goes from 2 to 0 and
    // config.ini is back.
    EXPECT_EQ(game.Settings().m_difficulty, 0);
    EXPECT_TRUE(ConfigWritten());
}

TEST_F(DialogsTest, SetDifficultyKeepsAnOutOfRangeValueWhenNothingIsChosen) {
    UseSettings([](CSettings& settings) { settings.m_difficulty = 7; }); // as config.ini may hold
    CSetDifficultyDlg dialog(game, nullptr);
    RunDialog(dialog, [&] {
        // No entry stands for 7, so the list opens with nothing selected. OK must then leave the
        // setting alone; storing the index would replace 7 by -1.
        EXPECT_EQ(dialog.ControlAs<QComboBox>(DifficultyList)->currentIndex(), -1);
        Click(dialog, IdOk);
    });
    EXPECT_EQ(game.Settings().m_difficulty, 7);
}

TEST_F(DialogsTest, SetDifficultyOffersExpertWithTheLevelsByTechniqueOutsideConfigIni) {
    UseSettings([](CSettings& settings) { settings.m_difficulty = 1; });
    CSetDifficultyDlg chosen(game, nullptr);
    RunDialog(chosen, [&] {
        auto* graded = chosen.ControlAs<QCheckBox>(GradedLevelsBox);
        EXPECT_EQ(graded->text(), "Levels by solving technique");
        EXPECT_FALSE(graded->isChecked());
        EXPECT_EQ(ItemsOf(chosen, DifficultyList).size(), 3);
        // Ticking the box refills the list at once, with Expert as a fourth entry at index 3.
        graded->click();
        EXPECT_EQ(ItemsOf(chosen, DifficultyList),
                  QStringList({"Easy", "Medium", "Hard", "Expert"}));
        chosen.ControlAs<QComboBox>(DifficultyList)->setCurrentIndex(3);
        Click(chosen, IdOk);
    });
    // Expert is not a value of config.ini, which keeps Medium.
    EXPECT_EQ(game.Settings().m_difficulty, 1);
    EXPECT_EQ(game.GradedLevelChosen(), TGradedLevel::Expert);
    // A second game on the same folder knows only what the files say, so this shows that the
    // Expert choice was saved, and saved apart from m_difficulty.
    CPuzzleGame reloaded(desktop, folder.path().toStdString());
    EXPECT_EQ(reloaded.Settings().m_difficulty, 1);
    EXPECT_EQ(reloaded.GradedChoice(), CPuzzleGame::CGradedChoice::Expert);

    // Untick it again: Expert falls back to Hard, and the levels by black cells
    // are back.
    CSetDifficultyDlg unticked(game, nullptr);
    RunDialog(unticked, [&] {
        auto* graded = unticked.ControlAs<QCheckBox>(GradedLevelsBox);
        EXPECT_TRUE(graded->isChecked());
        EXPECT_EQ(unticked.ControlAs<QComboBox>(DifficultyList)->currentIndex(), 3);
        graded->click();
        EXPECT_EQ(ItemsOf(unticked, DifficultyList).size(), 3);
        // With the fourth entry gone, index 3 is no longer valid and moves to 2. OK then stores
        // that 2, so m_difficulty changes from Medium to Hard although the player only unticked
        // the box.
        EXPECT_EQ(unticked.ControlAs<QComboBox>(DifficultyList)->currentIndex(), 2);
        Click(unticked, IdOk);
    });
    EXPECT_EQ(game.Settings().m_difficulty, 2);
    EXPECT_FALSE(game.GradedLevelChosen());
}

TEST_F(DialogsTest, SettingsListThemesInTheColourTablesOrderAndStoreTheBoxes) {
    // Two boxes start on and two off, and one of each pair is clicked below. Timer goes from on to
    // off and remaining from off to on, while doubles stays off and newspaper stays on, so a box
    // wired to a wrong setting would be noticed.
    UseSettings([](CSettings& settings) {
        settings.m_theme = 3;
        settings.m_showTimer = true;
        settings.m_preventDoubles = false;
        settings.m_showRemaining = false;
        settings.m_newspaperColors = true;
    });
    CSettingsDlg dialog(game, nullptr);
    RunDialog(dialog, [&] {
        // The place in this list is the number stored in m_theme: 3 opens as Purple, and choosing
        // index 4 stores Red.
        EXPECT_EQ(ItemsOf(dialog, ThemeList),
                  QStringList({"Blue", "Green", "Gray", "Purple", "Red", "System"}));
        EXPECT_EQ(dialog.ControlAs<QComboBox>(ThemeList)->currentText(), u"Purple");
        EXPECT_TRUE(dialog.ControlAs<QCheckBox>(TimerBox)->isChecked());
        EXPECT_FALSE(dialog.ControlAs<QCheckBox>(DoublesBox)->isChecked());
        EXPECT_FALSE(dialog.ControlAs<QCheckBox>(RemainingBox)->isChecked());
        EXPECT_TRUE(dialog.ControlAs<QCheckBox>(NewspaperBox)->isChecked());
        dialog.ControlAs<QComboBox>(ThemeList)->setCurrentIndex(4);
        QTest::mouseClick(dialog.ControlAs<QCheckBox>(TimerBox), Qt::LeftButton);
        QTest::mouseClick(dialog.ControlAs<QCheckBox>(RemainingBox), Qt::LeftButton);
        Click(dialog, IdOk);
    });
    EXPECT_EQ(game.Settings().m_theme, 4);
    EXPECT_FALSE(game.Settings().m_showTimer);
    EXPECT_FALSE(game.Settings().m_preventDoubles);
    EXPECT_TRUE(game.Settings().m_showRemaining);
    EXPECT_TRUE(game.Settings().m_newspaperColors);
    EXPECT_TRUE(ConfigWritten());
}

TEST_F(DialogsTest, SettingsAbortChangesNothing) {
    CSettingsDlg dialog(game, nullptr);
    // The values are noted beforehand, so the test does not depend on what the defaults are.
    const int32_t theme = game.Settings().m_theme;
    const bool timer = game.Settings().m_showTimer;
    EXPECT_EQ(RunDialog(dialog,
                        [&] {
                            dialog.ControlAs<QComboBox>(ThemeList)->setCurrentIndex(2);
                            QTest::mouseClick(dialog.ControlAs<QCheckBox>(TimerBox),
                                              Qt::LeftButton);
                            QTest::keyClick(&dialog, Qt::Key_Escape);
                        }),
              IdCancel);
    EXPECT_EQ(game.Settings().m_theme, theme);
    EXPECT_EQ(game.Settings().m_showTimer, timer);
    // UseSettings is not called in this test, so this also shows that creating the game and
    // opening the dialog write no config.ini.
    EXPECT_FALSE(ConfigWritten());
}

TEST_F(DialogsTest, SettingsKeepTheSystemThemeBesideConfigIni) {
    UseSettings([](CSettings& settings) { settings.m_theme = 2; });
    CSettingsDlg choose(game, nullptr);
    RunDialog(choose, [&] {
        // System is the one theme that m_theme does not take: the choice is stored in the
        // preferences, and ThemeInUse puts it before the theme in config.ini.
        choose.ControlAs<QComboBox>(ThemeList)->setCurrentIndex(color_themes::System);
        Click(choose, IdOk);
    });
    // config.ini keeps Gray for a copy that knows only the five.
    EXPECT_EQ(game.Settings().m_theme, 2);
    EXPECT_EQ(game.ThemeInUse(), color_themes::System);
    // Built from the files alone, this game must find both values again: Gray in config.ini and
    // System in the preferences.
    CPuzzleGame again(desktop, folder.path().toStdString());
    EXPECT_EQ(again.Settings().m_theme, 2);
    EXPECT_EQ(again.ThemeInUse(), color_themes::System);

    // From here on the test works with again, since game still holds the earlier choice in memory.
    // Choosing Green must also end the preference for System, or ThemeInUse would go on returning
    // it.
    CSettingsDlg reopened(again, nullptr);
    RunDialog(reopened, [&] {
        EXPECT_EQ(reopened.ControlAs<QComboBox>(ThemeList)->currentText(), u"System");
        reopened.ControlAs<QComboBox>(ThemeList)->setCurrentIndex(1);
        Click(reopened, IdOk);
    });
    EXPECT_EQ(again.Settings().m_theme, 1);
    EXPECT_EQ(again.ThemeInUse(), 1);

    // Without preferences.ini the game falls back on config.ini's theme.
    QFile::remove(QString::fromStdString(again.Preferences().Path()));
    CPuzzleGame fallback(desktop, folder.path().toStdString());
    EXPECT_EQ(fallback.ThemeInUse(), 1);
}

TEST_F(DialogsTest, LanguageListOffersFourLanguagesAndPreselectsTheCurrentOrTheDesktops) {
    // Only 666, the value before any choice, makes the dialog look at the environment. A chosen
    // language wins over the desktop's, so 0 gives English under de_DE. An unknown number such as
    // 42 gives English too, even on a French desktop. Of the locale only the language part counts:
    // de_AT gives Deutsch and nn_NO gives Norsk.
    const struct {
        int32_t language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* selected;
    } cases[] = {
        {0, nullptr, nullptr, "de_DE.UTF-8", "English"},
        {1, nullptr, nullptr, nullptr, "Deutsch"},
        {2, nullptr, nullptr, nullptr, "Norsk"},
        {3, nullptr, nullptr, nullptr, "Français"},
        {42, nullptr, nullptr, "fr_FR.UTF-8", "English"},
        // Before a language is chosen: the desktop's, LC_ALL first, then
        // LC_MESSAGES, then LANG.
        {666, nullptr, nullptr, "de_DE.UTF-8", "Deutsch"},
        {666, nullptr, nullptr, "nb_NO.UTF-8", "Norsk"},
        {666, nullptr, nullptr, "nn_NO", "Norsk"},
        {666, nullptr, nullptr, "fr_CA.UTF-8", "Français"},
        {666, nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", "Français"},
        {666, "de_AT", "fr_FR.UTF-8", "nb_NO.UTF-8", "Deutsch"},
        {666, nullptr, nullptr, "C.UTF-8", "English"},
        {666, nullptr, nullptr, "sv_SE.UTF-8", "English"},
        {666, nullptr, nullptr, nullptr, "English"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.language << " " << (c.lang ? c.lang : "-"));
        // These are named objects so that they last until the end of the round; a temporary would
        // be destroyed before the dialog opens. Each round covers all three variables, so the
        // locale of the machine running the test does not decide the outcome.
        const CEnvironment lcAll("LC_ALL", c.lcAll);
        const CEnvironment lcMessages("LC_MESSAGES", c.lcMessages);
        const CEnvironment lang("LANG", c.lang);
        UseSettings([&](CSettings& settings) { settings.m_language = c.language; });
        CLanguageDlg dialog(game, nullptr);
        RunDialog(dialog, [&] {
            EXPECT_EQ(ItemsOf(dialog, LanguageList),
                      QStringList({"English", "Deutsch", "Norsk", "Français"}));
            EXPECT_EQ(dialog.ControlAs<QComboBox>(LanguageList)->currentText(),
                      QString::fromUtf8(c.selected));
            EXPECT_EQ(TextOf(dialog, LanguageExplanation),
                      LanguageModule().LoadString(StringLanguageExplanation));
            Click(dialog, IdCancel);
        });
        // Preselecting is only an offer: after Cancel the stored number is unchanged, and 666
        // still means that nothing was chosen.
        EXPECT_EQ(game.Settings().m_language, c.language);
    }
    EXPECT_FALSE(ConfigWritten());
}

TEST_F(DialogsTest, TheFirstStartOffersTheThemesWithBlueChosen) {
    // The three ways through the dialog: -1 leaves the list alone, System is a theme kept in the
    // preferences, and 3 is one that config.ini can hold.
    for (const int chosen : {-1, color_themes::System, 3}) {
        SCOPED_TRACE(chosen);
        // A first start needs a folder without settings files, so each round has its own instead
        // of the fixture's.
        QTemporaryDir fresh;
        CPuzzleGame newcomer(desktop, fresh.path().toStdString());
        CFirstStartDlg dialog(newcomer, nullptr);
        RunDialog(dialog, [&] {
            auto* themes = dialog.ControlAs<QComboBox>(BoardColorsList);
            EXPECT_EQ(themes->count(), color_themes::Count);
            EXPECT_EQ(themes->currentIndex(), color_themes::Blue);
            EXPECT_EQ(TextOf(dialog, BoardColorsLabel),
                      LanguageModule().LoadString(StringBoardColors));
            ExpectTextsFit(dialog);
            if (chosen >= 0) {
                themes->setCurrentIndex(chosen);
            }
            Click(dialog, IdOk);
        });
        EXPECT_EQ(newcomer.ThemeInUse(), chosen >= 0 ? chosen : color_themes::Blue);
        // For System the two values part: ThemeInUse gives System while m_theme stays Blue. For 3
        // both are 3, and with the list left alone both are Blue.
        EXPECT_EQ(newcomer.Settings().m_theme, chosen == 3 ? 3 : color_themes::Blue);
        CPuzzleGame next(desktop, fresh.path().toStdString());
        EXPECT_EQ(next.ThemeInUse(), newcomer.ThemeInUse());
        // OK settles the language along with the colours, so the next start finds one chosen.
        EXPECT_NE(next.Settings().m_language, LanguageNotChosen);
    }
}

TEST_F(DialogsTest, LanguageOkStoresSavesAndSwitchesTheModule) {
    UseSettings([](CSettings& settings) { settings.m_language = 3; }); // French, from config.ini
    LoadLanguageLibrary(3);
    CLanguageDlg french(game, nullptr);
    // OK is pressed without touching the list, and config.ini is written all the same: confirming
    // the language shown counts as choosing it.
    RunDialog(french, [&] { Click(french, IdOk); });
    EXPECT_EQ(game.Settings().m_language, 3);
    EXPECT_EQ(LanguageModule().Name(), u"french");
    EXPECT_TRUE(ConfigWritten());

    CLanguageDlg norwegian(game, nullptr);
    RunDialog(norwegian, [&] {
        // Index 2 is both the place in the list and the stored number. The module must have
        // changed from French by the time the dialog has ended, without a further call from here.
        norwegian.ControlAs<QComboBox>(LanguageList)->setCurrentIndex(2);
        Click(norwegian, IdOk);
    });
    EXPECT_EQ(game.Settings().m_language, 2);
    EXPECT_EQ(LanguageModule().Name(), u"norwegian");
}

TEST_F(DialogsTest, AboutShowsNameVersionNoticeAndWebAddress) {
    CAboutBox about(nullptr);
    RunDialog(about, [&] {
        EXPECT_EQ(about.windowTitle(), u"About Tessarine");
        EXPECT_EQ(TextOf(about, NameAndVersion), u"Tessarine v2.0");
        EXPECT_EQ(TextOf(about, MakerNotice), u"Copyright (c) The Tessarine developers");
        EXPECT_EQ(TextOf(about, AboutLicence), u"Licence: MIT");
        EXPECT_TRUE(TextOf(about, AboutDescription).startsWith(u"A cross-sum puzzle game"));
        // The address is a placeholder until the project has one.
        EXPECT_EQ(TextOf(about, WebAddress), ProgramModule().LoadString(StringWebAddress));
        // isVisibleTo asks whether the control itself is hidden, leaving aside whether the window
        // is on screen. The label keeps its text, as the line above shows, but is not displayed.
        EXPECT_FALSE(about.Control(WebAddress)->isVisibleTo(&about));
        Click(about, IdOk);
    });
}

// Captions and texts come from the module in force when a dialog opens.
TEST_F(DialogsTest, TextsComeFromTheModuleInForce) {
    const struct {
        int language;
        const char* settingsCaption;
        const char* themeFrame;
        const char* blue;
        const char* abort;
        const char* checkAndPlay;
        const char* languageCaption;
    } cases[] = {
        {0, "Settings", "Color Theme:", "Blue", "Abort", "Check & Play", "Language"},
        {1, "Einstellungen", "Farbschema:", "Blau", "Abbrechen", "Prüfen & Spielen", "Sprache"},
        {2, "Innstillinger", "Fargetema:", "Blå", "Avbryt", "Kontroller & spill", "Språk"},
        {3, "Paramètres", "Thème de couleurs\u00a0:", "Bleu", "Annuler", "Vérifier & jouer",
         "Langue"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Has to come before the dialogs of the round are built, since they take their texts from
        // this module. The game is the same in every round, so only the module makes the
        // difference.
        LoadLanguageLibrary(c.language);
        CSettingsDlg settings(game, nullptr);
        RunDialog(settings, [&] {
            EXPECT_EQ(settings.windowTitle(), QString::fromUtf8(c.settingsCaption));
            EXPECT_EQ(TextOf(settings, ThemeFrame), QString::fromUtf8(c.themeFrame));
            EXPECT_EQ(ItemsOf(settings, ThemeList).first(), QString::fromUtf8(c.blue));
            EXPECT_EQ(TextOf(settings, IdCancel), QString::fromUtf8(c.abort));
            // The play options' labels show whole beside their boxes.
            for (const int box : {TimerBox, DoublesBox, RemainingBox, NewspaperBox}) {
                const auto* check = settings.ControlAs<QCheckBox>(box);
                ASSERT_NE(check, nullptr);
                // sizeHint is the width that the box and its full label ask for; if it were larger
                // than the control, the label would be cut off.
                EXPECT_LE(check->sizeHint().width(), check->width()) << check->text().toStdString();
            }
            // Leaves by Cancel, so that no round changes the settings which the next one starts
            // from.
            Click(settings, IdCancel);
        });
        CEnterByHandDlg enterByHand(nullptr);
        RunDialog(enterByHand, [&] {
            // The instructions name the command by its caption, so the translated words, ampersand
            // included, must appear in them unchanged.
            EXPECT_TRUE(
                TextOf(enterByHand, EnterByHandText).contains(QString::fromUtf8(c.checkAndPlay)));
            EXPECT_EQ(enterByHand.windowTitle(),
                      LanguageModule().LoadString(StringEnterByHandCaption));
            // The template's rectangles are the same in every language while the texts differ in
            // length, so the fit is checked once per module. A translation that wraps onto one
            // line too many fails here.
            ExpectTextsFit(enterByHand);
            Click(enterByHand, IdCancel);
        });
        CCrossSumDlg crossSum(nullptr);
        RunDialog(crossSum, [&] {
            EXPECT_EQ(crossSum.windowTitle(), LanguageModule().LoadString(StringCrossSumsCaption));
            EXPECT_EQ(TextOf(crossSum, HorizontalLabel),
                      LanguageModule().LoadString(StringHorizontalSum));
            EXPECT_EQ(TextOf(crossSum, CrossSumHint),
                      LanguageModule().LoadString(StringCrossSumHint));
            ExpectTextsFit(crossSum);
            QTest::keyClick(&crossSum, Qt::Key_Escape);
        });
        CLanguageDlg language(game, nullptr);
        RunDialog(language, [&] {
            EXPECT_EQ(language.windowTitle(), QString::fromUtf8(c.languageCaption));
            ExpectTextsFit(language);
            Click(language, IdCancel);
        });
        CFirstStartDlg firstStart(game, nullptr);
        RunDialog(firstStart, [&] {
            // This dialog has its own theme list, so the first entry is compared with the same
            // translated word as in the settings dialog.
            EXPECT_EQ(ItemsOf(firstStart, BoardColorsList).first(), QString::fromUtf8(c.blue));
            ExpectTextsFit(firstStart);
            Click(firstStart, IdCancel);
        });
        CAboutBox about(nullptr);
        RunDialog(about, [&] {
            EXPECT_EQ(about.windowTitle(), LanguageModule().LoadString(StringAboutCaption));
            ExpectTextsFit(about);
            Click(about, IdOk);
        });
    }
}
} // namespace
