/*
 * Fills the template dialogs with texts and current values, and on OK hands the choices back
 * through public members or stores them in the game. Dialogs that change settings copy the game's
 * current ones, alter only the fields they show and store the copy, so the rest is kept. The board
 * theme and the levels by technique are also stored through calls of their own. CFirstStartDlg
 * builds on CLanguageDlg and leaves the language, and the closing of the dialog, to it.
 */
#include "ui/dialogs.h"

#include "game/color_themes.h"
#include "game/puzzle_game.h"
#include "resources/resource_ids.h"
#include "ui/desktop_links.h"
#include "ui/language_module.h"
#include "ui/typed_number.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>
#include <iterator>

using namespace dialog_ids;

namespace {
const char* const ProgramVersion = "v2.0";

// Items are appended in the order given. Difficulty and theme are stored as list positions, so
// reordering the ids at a call changes what a stored number means.
void FillList(QComboBox* list, std::initializer_list<int> stringIds) {
    for (const int id : stringIds) {
        list->addItem(LanguageModule().LoadString(id));
    }
}

// The themes in the order of their positions: the colour table's five, then
// the one that follows the desktop.
void FillThemes(QComboBox* list) {
    FillList(list, {StringThemeBlue, StringThemeGreen, StringThemeGray, StringThemePurple,
                    StringThemeRed, StringThemeSystem});
}

// The language names, written in their own languages, the same in every module.
const QStringList& LanguageNames() {
    // CLanguageDlg::OnOK compares the chosen text with these spellings, so a name changed here
    // must be changed there too; a name it does not recognise is stored as English.
    static const QStringList names = {QStringLiteral("English"), QStringLiteral("Deutsch"),
                                      QStringLiteral("Norsk"), QStringLiteral("Français")};
    return names;
}
} // namespace

CCrossSumDlg::CCrossSumDlg(QWidget* parent) : CTemplateDialog(CrossSumTemplate, parent) {}

bool CCrossSumDlg::OnInitDialog() {
    setWindowTitle(LoadString(StringCrossSumsCaption));
    SetControlText(CrossSumFrame, LoadString(StringCrossSumsFrame));
    SetControlText(HorizontalLabel, LoadString(StringHorizontalSum));
    SetControlText(VerticalLabel, LoadString(StringVerticalSum));
    SetControlText(CrossSumHint, LoadString(StringCrossSumHint));
    SetControlText(IdOk, LoadString(StringOk));
    SetControlText(IdCancel, LoadString(StringCrossSumsCancel));
    // Sums are typed as plain digits; a clue that has sums opens with them, so
    // that OK keeps what was typed before.
    const std::pair<int, int32_t> fields[] = {{HorizontalField, m_horizontalSum},
                                              {VerticalField, m_verticalSum}};
    for (const auto& [field, sum] : fields) {
        auto* edit = ControlAs<QLineEdit>(field);
        edit->setMaxLength(2);
        // The validator is a child of its field and is deleted with it. The pattern also accepts
        // an empty field.
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        // A sum the field cannot show in two digits, or one that is not positive, opens as an
        // empty field: 17 shows "17", while 0 and 100 show nothing.
        edit->setText(sum > 0 && sum < 100 ? QString::number(sum) : QString());
    }
    // Cleared only after the fields have taken the values. If the dialog is cancelled, the members
    // stay 0 and do not repeat the sums the caller put in.
    m_horizontalSum = 0;
    m_verticalSum = 0;
    return true;
}

void CCrossSumDlg::OnOK() {
    m_horizontalSum = ReadTypedNumber(ControlAs<QLineEdit>(HorizontalField)->text());
    m_verticalSum = ReadTypedNumber(ControlAs<QLineEdit>(VerticalField)->text());
    done(IdOk);
}

CEnterByHandDlg::CEnterByHandDlg(QWidget* parent) : CTemplateDialog(EnterByHandTemplate, parent) {}

namespace {
// The sides of the list's sizes, in its order.
constexpr int QuickSides[] = {6, 7, 9};
// The side includes the clue row or column, so 3 leaves two cells for digits in each direction.
constexpr int SmallestHandSide = 3;
} // namespace

bool CEnterByHandDlg::OnInitDialog() {
    setWindowTitle(LoadString(StringEnterByHandCaption));
    auto* list = ControlAs<QComboBox>(SizeList);
    FillList(list, {StringSizeSmall, StringSizeMedium, StringSizeLarge});
    SetControlText(EnterByHandText, LoadString(StringEnterByHandExplanation));
    SetControlText(HandWidthLabel, LoadString(StringHandEntryWidth));
    SetControlText(HandHeightLabel, LoadString(StringHandEntryHeight));
    SetControlText(IdOk, LoadString(StringCreate));
    SetControlText(IdCancel, LoadString(StringAbort));
    auto* width = ControlAs<QSpinBox>(HandWidthSpin);
    auto* height = ControlAs<QSpinBox>(HandHeightSpin);
    for (QSpinBox* spin : {width, height}) {
        // The range comes first because setValue brings its value within the range in force.
        spin->setRange(SmallestHandSide, MaxGameSide);
        spin->setValue(QuickSides[1]);
    }
    // Set before the signals are connected, so opening the dialog does not run the handlers below.
    list->setCurrentIndex(1);
    m_sizeIndex = 1;
    // A size of the list sets both sides; sides that make one of its sizes
    // choose it, and others leave the list without a choice.
    m_lastChosen = 1;
    connect(list, &QComboBox::currentIndexChanged, this, [this, width, height](int index) {
        // showSize sets the index to -1 for sides that match no entry. The test lets that pass
        // without effect, so m_lastChosen keeps the last real entry.
        if (index >= 0 && index < static_cast<int>(std::size(QuickSides))) {
            m_lastChosen = index;
            // Without the blockers, going from 7 x 7 to 9 x 9 would call showSize while the sides
            // are 9 and 7, and the list would lose its choice in the middle of the change.
            const QSignalBlocker blockWidth(width);
            const QSignalBlocker blockHeight(height);
            width->setValue(QuickSides[index]);
            height->setValue(QuickSides[index]);
        }
    });
    const auto showSize = [list, width, height] {
        // The position found in QuickSides is the list index: 9 x 9 gives 2, while 9 x 7 and 8 x 8
        // give -1. Choosing an entry runs the list's handler, which only sets the sides to the
        // values they already have, so the two handlers do not chase each other.
        const int* quick = std::find(std::begin(QuickSides), std::end(QuickSides), width->value());
        list->setCurrentIndex(width->value() == height->value() && quick != std::end(QuickSides)
                                  ? static_cast<int>(quick - std::begin(QuickSides))
                                  : -1);
    };
    connect(width, &QSpinBox::valueChanged, this, showSize);
    connect(height, &QSpinBox::valueChanged, this, showSize);
    return true;
}

void CEnterByHandDlg::OnOK() {
    // After 9 x 9 is chosen and the width lowered to 8, this is still 2 while m_width is 8; only
    // m_width and m_height tell the real size.
    m_sizeIndex = m_lastChosen;
    m_width = ControlAs<QSpinBox>(HandWidthSpin)->value();
    m_height = ControlAs<QSpinBox>(HandHeightSpin)->value();
    done(IdOk);
}

// The game is held by reference and must outlive the dialog.
CSetDifficultyDlg::CSetDifficultyDlg(CPuzzleGame& game, QWidget* parent)
    : CTemplateDialog(SetDifficultyTemplate, parent), m_game(game) {}

bool CSetDifficultyDlg::OnInitDialog() {
    setWindowTitle(LoadString(StringSetDifficultyCaption));
    auto* list = ControlAs<QComboBox>(DifficultyList);
    FillList(list, {StringDifficultyEasy, StringDifficultyMedium, StringDifficultyHard});
    SetControlText(IdOk, LoadString(StringSave));
    SetControlText(IdCancel, LoadString(StringAbort));
    const int32_t difficulty = m_game.Settings().m_difficulty;
    // The list has only three entries at this point, so a stored 3 selects nothing rather than
    // Expert.
    list->setCurrentIndex(difficulty >= 0 && difficulty < list->count() ? difficulty : -1);
    // Beside the list: the levels by technique, which add Expert to it.
    auto* graded = ControlAs<QCheckBox>(GradedLevelsBox);
    graded->setText(LoadString(StringGradedLevels));
    const CPuzzleGame::CGradedChoice choice = m_game.GradedChoice();
    graded->setChecked(choice != CPuzzleGame::CGradedChoice::Off);
    // Called directly because toggled is connected only further down. The Expert entry has to
    // exist before the next step can select it.
    ShowExpert(graded->isChecked());
    if (choice == CPuzzleGame::CGradedChoice::Expert) {
        list->setCurrentIndex(ExpertIndex);
    }
    connect(graded, &QCheckBox::toggled, this, &CSetDifficultyDlg::ShowExpert);
    return true;
}

// The entry count tells whether Expert is in the list, so a repeated call with the same value
// changes nothing. Expert must stay the last entry for this to hold.
void CSetDifficultyDlg::ShowExpert(bool shown) {
    auto* list = ControlAs<QComboBox>(DifficultyList);
    if (shown && list->count() == ExpertIndex) {
        list->addItem(LoadString(StringDifficultyExpert));
    } else if (!shown && list->count() > ExpertIndex) {
        // Expert chosen without the levels by technique falls back to Hard.
        const bool expertChosen = list->currentIndex() == ExpertIndex;
        // The choice is read before this line because removing the current entry changes the
        // current index.
        list->removeItem(ExpertIndex);
        if (expertChosen) {
            list->setCurrentIndex(ExpertIndex - 1);
        }
    }
}

void CSetDifficultyDlg::OnOK() {
    // An out-of-range value from config.ini selects nothing; it then stays as
    // it was rather than becoming -1. Expert lives in preferences.ini only, so
    // that config.ini keeps the difficulty it had.
    CSettings settings = m_game.Settings();
    const int index = ControlAs<QComboBox>(DifficultyList)->currentIndex();
    if (index >= 0 && index < ExpertIndex) {
        settings.m_difficulty = index;
    }
    using Choice = CPuzzleGame::CGradedChoice;
    // An unticked box gives Off whatever the list shows. A ticked one gives Expert for entry 3 and
    // AtDifficulty otherwise, even when nothing is selected.
    const Choice choice = !ControlAs<QCheckBox>(GradedLevelsBox)->isChecked() ? Choice::Off
                          : index == ExpertIndex                              ? Choice::Expert
                                                 : Choice::AtDifficulty;
    m_game.StoreSettings(settings);
    m_game.StoreGradedChoice(choice);
    done(IdOk);
}

CSettingsDlg::CSettingsDlg(CPuzzleGame& game, QWidget* parent)
    : CTemplateDialog(SettingsTemplate, parent), m_game(game) {}

bool CSettingsDlg::OnInitDialog() {
    setWindowTitle(LoadString(StringSettingsCaption));
    SetControlText(ThemeFrame, LoadString(StringColorTheme));
    // The list order is the colour table's: Purple is theme 3, Red theme 4.
    auto* themes = ControlAs<QComboBox>(ThemeList);
    FillThemes(themes);
    SetControlText(NewspaperBox, LoadString(StringNewspaperColors));
    SetControlText(OptionsFrame, LoadString(StringPlayOptions));
    SetControlText(TimerBox, LoadString(StringShowTimer));
    SetControlText(DoublesBox, LoadString(StringPreventDoubles));
    SetControlText(RemainingBox, LoadString(StringShowRemaining));
    SetControlText(IdOk, LoadString(StringOk));
    SetControlText(IdCancel, LoadString(StringAbort));
    const CSettings& settings = m_game.Settings();
    // Taken from ThemeInUse and not from m_theme, because OnOK does not write the choice that
    // follows the desktop into m_theme.
    themes->setCurrentIndex(m_game.ThemeInUse());
    ControlAs<QCheckBox>(NewspaperBox)->setChecked(settings.m_newspaperColors);
    ControlAs<QCheckBox>(TimerBox)->setChecked(settings.m_showTimer);
    ControlAs<QCheckBox>(DoublesBox)->setChecked(settings.m_preventDoubles);
    ControlAs<QCheckBox>(RemainingBox)->setChecked(settings.m_showRemaining);
    return true;
}

void CSettingsDlg::OnOK() {
    // Starting from a copy keeps the settings this dialog does not show, such as the language and
    // the difficulty.
    CSettings settings = m_game.Settings();
    const int theme = ControlAs<QComboBox>(ThemeList)->currentIndex();
    // The System entry is no colour table theme. Choosing it leaves m_theme at its previous value,
    // and only StoreTheme below receives it.
    if (theme >= 0 && theme < color_themes::System) {
        settings.m_theme = theme;
    }
    settings.m_newspaperColors = ControlAs<QCheckBox>(NewspaperBox)->isChecked();
    settings.m_showTimer = ControlAs<QCheckBox>(TimerBox)->isChecked();
    settings.m_preventDoubles = ControlAs<QCheckBox>(DoublesBox)->isChecked();
    settings.m_showRemaining = ControlAs<QCheckBox>(RemainingBox)->isChecked();
    // The settings are stored first, and the theme follows only when StoreSettings returns true.
    if (m_game.StoreSettings(settings) && theme >= 0) {
        m_game.StoreTheme(theme);
    }
    done(IdOk);
}

CLanguageDlg::CLanguageDlg(CPuzzleGame& game, QWidget* parent)
    : CLanguageDlg(LanguageTemplate, game, parent) {}

// Lets a derived dialog bring its own template. That template needs the LanguageList control,
// which OnInitDialog and OnOK use without a null test.
CLanguageDlg::CLanguageDlg(int templateId, CPuzzleGame& game, QWidget* parent)
    : CTemplateDialog(templateId, parent), m_game(game) {}

int32_t CLanguageDlg::DesktopLanguage() {
    // The first of these that is set names the language of messages.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        // A variable that is set but empty counts as unset, and the search goes on.
        if (value.isEmpty()) {
            continue;
        }
        // Cuts off country and encoding: "de_AT.UTF-8" becomes "de". The second cut serves values
        // without a country, such as "C.UTF-8", which becomes "c" and ends as English.
        const QString language = value.section(u'_', 0, 0).section(u'.', 0, 0).toLower();
        if (language == u"de") {
            return 1;
        }
        if (language == u"nb" || language == u"nn" || language == u"no") {
            return 2;
        }
        if (language == u"fr") {
            return 3;
        }
        // The first variable with a value decides even if its language is not offered: LC_ALL "es"
        // with LANG "de_DE" gives English, not German.
        return 0;
    }
    return 0;
}

bool CLanguageDlg::OnInitDialog() {
    auto* list = ControlAs<QComboBox>(LanguageList);
    list->addItems(LanguageNames());
    SetControlText(LanguageExplanation, LoadString(StringLanguageExplanation));
    SetControlText(IdOk, LoadString(StringOk));
    SetControlText(IdCancel, LoadString(StringAbort));
    // The language in force; before one is chosen, the desktop's.
    int32_t current = m_game.Settings().m_language;
    if (current == LanguageNotChosen) {
        current = DesktopLanguage();
    }
    // A stored number outside the list opens on English, entry 0.
    list->setCurrentIndex(current >= 0 && current < list->count() ? current : 0);
    return true;
}

void CLanguageDlg::OnOK() {
    const QString chosen = ControlAs<QComboBox>(LanguageList)->currentText();
    CSettings settings = m_game.Settings();
    // The numbers assigned here equal the positions in LanguageNames, and OnInitDialog relies on
    // that when it selects the stored language by index.
    if (chosen == QStringLiteral("Français")) {
        settings.m_language = 3;
    } else if (chosen == QStringLiteral("Norsk")) {
        settings.m_language = 2;
    } else if (chosen == QStringLiteral("Deutsch")) {
        settings.m_language = 1;
    } else {
        settings.m_language = 0;
    }
    m_game.StoreSettings(settings);
    // The result of StoreSettings is not consulted, so the new module is loaded either way. Texts
    // already placed in this dialog are not set again.
    LoadLanguageLibrary(settings.m_language);
    done(IdOk);
}

CFirstStartDlg::CFirstStartDlg(CPuzzleGame& game, QWidget* parent)
    : CLanguageDlg(FirstStartTemplate, game, parent) {}

bool CFirstStartDlg::OnInitDialog() {
    // Fills the controls shared with the Language dialog. Without it the language list would be
    // empty, and the inherited OnOK would store English.
    CLanguageDlg::OnInitDialog();
    SetControlText(BoardColorsLabel, LoadString(StringBoardColors));
    auto* themes = ControlAs<QComboBox>(BoardColorsList);
    FillThemes(themes);
    themes->setCurrentIndex(color_themes::Blue);
    return true;
}

void CFirstStartDlg::OnOK() {
    const int theme = ControlAs<QComboBox>(BoardColorsList)->currentIndex();
    // Done before the inherited OnOK, which copies the game's settings and stores them, so that
    // whatever ChooseTheme changes there is part of that copy. System is passed over here.
    if (theme >= 0 && theme < color_themes::System) {
        m_game.ChooseTheme(theme);
    }
    // The language's OK saves config.ini; the theme goes beside it.
    CLanguageDlg::OnOK();
    // Unlike the test above, this one lets System through, so that choice is recorded here.
    if (theme >= 0) {
        m_game.StoreTheme(theme);
    }
}

CAboutBox::CAboutBox(QWidget* parent) : CTemplateDialog(AboutTemplate, parent) {}

bool CAboutBox::OnInitDialog() {
    setWindowTitle(LoadString(StringAboutCaption));
    // Both values go in through one arg call, so a percent sign in the name is not taken for a
    // place marker.
    SetControlText(NameAndVersion,
                   QStringLiteral("%1 %2").arg(LoadString(StringAppName),
                                               QString::fromLatin1(ProgramVersion)));
    SetControlText(WebAddress, LoadString(StringWebAddress));
    // The null test allows for a template without this control. Hiding rather than clearing leaves
    // the text in place but out of view while IsRealAddress refuses the address.
    if (QWidget* address = Control(WebAddress); address != nullptr && !MakerSiteConfigured()) {
        address->hide();
    }
    SetControlText(AboutDescription, LoadString(StringAboutDescription));
    SetControlText(AboutLicence, LoadString(StringLicence));
    return true;
}
