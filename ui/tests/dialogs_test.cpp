#include "game/puzzle_game.h"
#include "platform/headless_desktop.h"
#include "resources/resource_ids.h"
#include "ui/dialog_units.h"
#include "ui/dialogs.h"
#include "ui/language_module.h"
#include "ui/tests/modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace dialog_ids;

namespace {
class DialogsTest : public testing::Test {
protected:
    void TearDown() override { LoadLanguageLibrary(0); }

    bool ConfigWritten() const { return QFileInfo::exists(folder.filePath("config.ini")); }

    QTemporaryDir folder;
    platform::HeadlessDesktop desktop;
    CPuzzleGame game{desktop, folder.path().toStdString()};
};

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
        const QRect needed =
            QFontMetrics(label->font())
                .boundingRect(QRect(0, 0, label->width(), 1000),
                              Qt::TextWordWrap | label->alignment(), label->text());
        EXPECT_LE(needed.height(), label->height() + 1) << control.id;
        EXPECT_GE(label->font().pixelSize(), 8) << control.id;
    }
}

void Click(CTemplateDialog& dialog, int id) {
    QTest::mouseClick(dialog.ControlAs<QPushButton>(id), Qt::LeftButton);
}

// Opens the dialog, lets whileOpen look at it and end it.
int RunDialog(CTemplateDialog& dialog, const std::function<void()>& whileOpen) {
    return WithModal([&] { return dialog.DoModal(); }, [&](QWidget*) { whileOpen(); });
}

TEST_F(DialogsTest, EveryControlSitsAtItsTemplateRectangle) {
    CCrossSumDlg crossSum(nullptr);
    CEnterByHandDlg enterByHand(nullptr);
    CSetDifficultyDlg difficulty(game, nullptr);
    CSettingsDlg settings(game, nullptr);
    CLanguageDlg language(game, nullptr);
    CAboutBox about(nullptr);
    for (CTemplateDialog* dialog : std::initializer_list<CTemplateDialog*>{
             &crossSum, &enterByHand, &difficulty, &settings, &language, &about}) {
        const CDialogTemplate& model = *ProgramModule().Dialog(dialog->Template().id);
        SCOPED_TRACE(model.id);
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
        dialog.ControlAs<QLineEdit>(HorizontalField)->setText(QString(QChar(0x0131)));
        Click(dialog, IdOk);
    });
    EXPECT_EQ(dialog.m_horizontalSum, 1);
}

TEST_F(DialogsTest, CrossSumOpensWithTheCluesSumsAndCancelKeepsThem) {
    CCrossSumDlg dialog(nullptr);
    dialog.m_horizontalSum = 16;
    dialog.m_verticalSum = 0;
    EXPECT_EQ(RunDialog(dialog,
                        [&] {
                            EXPECT_EQ(dialog.ControlAs<QLineEdit>(HorizontalField)->text(), "16");
                            EXPECT_TRUE(
                                dialog.ControlAs<QLineEdit>(VerticalField)->text().isEmpty());
                            EXPECT_EQ(TextOf(dialog, IdCancel),
                                      LanguageModule().LoadString(StringCrossSumsCancel));
                            Click(dialog, IdOk);
                        }),
              IdOk);
    // OK without a change keeps the sums.
    EXPECT_EQ(dialog.m_horizontalSum, 16);
    EXPECT_EQ(dialog.m_verticalSum, 0);

    CCrossSumDlg cancelled(nullptr);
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
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(result, IdCancel);
    EXPECT_EQ(dialog.m_horizontalSum, 0);
    EXPECT_EQ(dialog.m_verticalSum, 0);
}

TEST_F(DialogsTest, EnterByHandOffersThreeSizesAndStartsAtMedium) {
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

TEST_F(DialogsTest, SetDifficultySavesOnlyWhenConfirmed) {
    game.m_settings.m_difficulty = 2;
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
    EXPECT_EQ(game.m_settings.m_difficulty, 2);
    EXPECT_FALSE(ConfigWritten());

    CSetDifficultyDlg saved(game, nullptr);
    EXPECT_EQ(RunDialog(saved,
                        [&] {
                            EXPECT_EQ(TextOf(saved, IdOk), u"Save");
                            saved.ControlAs<QComboBox>(DifficultyList)->setCurrentIndex(0);
                            Click(saved, IdOk);
                        }),
              IdOk);
    EXPECT_EQ(game.m_settings.m_difficulty, 0);
    EXPECT_TRUE(ConfigWritten());
}

TEST_F(DialogsTest, SetDifficultyKeepsAnOutOfRangeValueWhenNothingIsChosen) {
    game.m_settings.m_difficulty = 7; // as config.ini may hold
    CSetDifficultyDlg dialog(game, nullptr);
    RunDialog(dialog, [&] {
        EXPECT_EQ(dialog.ControlAs<QComboBox>(DifficultyList)->currentIndex(), -1);
        Click(dialog, IdOk);
    });
    EXPECT_EQ(game.m_settings.m_difficulty, 7);
}

TEST_F(DialogsTest, SettingsListThemesInTheColourTablesOrderAndStoreTheBoxes) {
    game.m_settings.m_theme = 3;
    game.m_settings.m_showTimer = true;
    game.m_settings.m_preventDoubles = false;
    game.m_settings.m_showRemaining = false;
    game.m_settings.m_newspaperColors = true;
    CSettingsDlg dialog(game, nullptr);
    RunDialog(dialog, [&] {
        EXPECT_EQ(ItemsOf(dialog, ThemeList),
                  QStringList({"Blue", "Green", "Gray", "Purple", "Red"}));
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
    EXPECT_EQ(game.m_settings.m_theme, 4);
    EXPECT_FALSE(game.m_settings.m_showTimer);
    EXPECT_FALSE(game.m_settings.m_preventDoubles);
    EXPECT_TRUE(game.m_settings.m_showRemaining);
    EXPECT_TRUE(game.m_settings.m_newspaperColors);
    EXPECT_TRUE(ConfigWritten());
}

TEST_F(DialogsTest, SettingsAbortChangesNothing) {
    CSettingsDlg dialog(game, nullptr);
    const int32_t theme = game.m_settings.m_theme;
    const bool timer = game.m_settings.m_showTimer;
    EXPECT_EQ(RunDialog(dialog,
                        [&] {
                            dialog.ControlAs<QComboBox>(ThemeList)->setCurrentIndex(2);
                            QTest::mouseClick(dialog.ControlAs<QCheckBox>(TimerBox),
                                              Qt::LeftButton);
                            QTest::keyClick(&dialog, Qt::Key_Escape);
                        }),
              IdCancel);
    EXPECT_EQ(game.m_settings.m_theme, theme);
    EXPECT_EQ(game.m_settings.m_showTimer, timer);
    EXPECT_FALSE(ConfigWritten());
}

TEST_F(DialogsTest, LanguageListLeavesFrenchOutAndPreselectsTheCurrentLanguage) {
    const struct {
        int32_t language;
        const char* selected;
    } cases[] = {{0, "English"}, {1, "Deutsch"},   {2, "Norsk"},
                 {3, "English"}, {666, "English"}, {42, "English"}};
    for (const auto& c : cases) {
        game.m_settings.m_language = c.language;
        CLanguageDlg dialog(game, nullptr);
        RunDialog(dialog, [&] {
            EXPECT_EQ(ItemsOf(dialog, LanguageList), QStringList({"English", "Deutsch", "Norsk"}));
            EXPECT_EQ(dialog.ControlAs<QComboBox>(LanguageList)->currentText(), c.selected)
                << c.language;
            Click(dialog, IdCancel);
        });
        EXPECT_EQ(game.m_settings.m_language, c.language);
    }
    EXPECT_FALSE(ConfigWritten());
}

TEST_F(DialogsTest, LanguageOkStoresSavesAndSwitchesTheModule) {
    game.m_settings.m_language = 3; // French, from config.ini
    LoadLanguageLibrary(3);
    CLanguageDlg english(game, nullptr);
    RunDialog(english, [&] { Click(english, IdOk); });
    EXPECT_EQ(game.m_settings.m_language, 0);
    EXPECT_EQ(LanguageModule().Name(), u"english");
    EXPECT_TRUE(ConfigWritten());

    CLanguageDlg norwegian(game, nullptr);
    RunDialog(norwegian, [&] {
        norwegian.ControlAs<QComboBox>(LanguageList)->setCurrentIndex(2);
        Click(norwegian, IdOk);
    });
    EXPECT_EQ(game.m_settings.m_language, 2);
    EXPECT_EQ(LanguageModule().Name(), u"norwegian");
}

TEST_F(DialogsTest, AboutShowsNameVersionNoticeAndWebAddress) {
    CAboutBox about(nullptr);
    RunDialog(about, [&] {
        EXPECT_EQ(about.windowTitle(), u"About Tessarine");
        EXPECT_EQ(TextOf(about, NameAndVersion), u"Tessarine v2.0");
        EXPECT_FALSE(TextOf(about, MakerNotice).isEmpty());
        EXPECT_EQ(TextOf(about, WebAddress), ProgramModule().LoadString(StringWebAddress));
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
                EXPECT_LE(check->sizeHint().width(), check->width()) << check->text().toStdString();
            }
            Click(settings, IdCancel);
        });
        CEnterByHandDlg enterByHand(nullptr);
        RunDialog(enterByHand, [&] {
            EXPECT_TRUE(
                TextOf(enterByHand, EnterByHandText).contains(QString::fromUtf8(c.checkAndPlay)));
            EXPECT_EQ(enterByHand.windowTitle(),
                      LanguageModule().LoadString(StringEnterByHandCaption));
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
            Click(language, IdCancel);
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
