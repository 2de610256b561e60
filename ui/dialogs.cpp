#include "ui/dialogs.h"

#include "game/puzzle_game.h"
#include "resources/resource_ids.h"
#include "ui/language_module.h"
#include "ui/typed_number.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

using namespace dialog_ids;

namespace {
const char* const ProgramVersion = "v2.0";

void FillList(QComboBox* list, std::initializer_list<int> stringIds) {
    for (const int id : stringIds) {
        list->addItem(LanguageModule().LoadString(id));
    }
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
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        edit->setText(sum > 0 && sum < 100 ? QString::number(sum) : QString());
    }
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

bool CEnterByHandDlg::OnInitDialog() {
    setWindowTitle(LoadString(StringEnterByHandCaption));
    FillList(ControlAs<QComboBox>(SizeList), {StringSizeSmall, StringSizeMedium, StringSizeLarge});
    SetControlText(EnterByHandText, LoadString(StringEnterByHandExplanation));
    SetControlText(IdOk, LoadString(StringCreate));
    SetControlText(IdCancel, LoadString(StringAbort));
    ControlAs<QComboBox>(SizeList)->setCurrentIndex(1);
    m_sizeIndex = 1;
    return true;
}

void CEnterByHandDlg::OnOK() {
    m_sizeIndex = ControlAs<QComboBox>(SizeList)->currentIndex();
    done(IdOk);
}

CSetDifficultyDlg::CSetDifficultyDlg(CPuzzleGame& game, QWidget* parent)
    : CTemplateDialog(SetDifficultyTemplate, parent), m_game(game) {}

bool CSetDifficultyDlg::OnInitDialog() {
    setWindowTitle(LoadString(StringSetDifficultyCaption));
    auto* list = ControlAs<QComboBox>(DifficultyList);
    FillList(list, {StringDifficultyEasy, StringDifficultyMedium, StringDifficultyHard});
    SetControlText(IdOk, LoadString(StringSave));
    SetControlText(IdCancel, LoadString(StringAbort));
    const int32_t difficulty = m_game.m_settings.m_difficulty;
    list->setCurrentIndex(difficulty >= 0 && difficulty < list->count() ? difficulty : -1);
    return true;
}

void CSetDifficultyDlg::OnOK() {
    // An out-of-range value from config.ini selects nothing; it then stays as
    // it was rather than becoming -1.
    CSettings settings = m_game.m_settings;
    if (const int index = ControlAs<QComboBox>(DifficultyList)->currentIndex(); index >= 0) {
        settings.m_difficulty = index;
    }
    m_game.StoreSettings(settings);
    done(IdOk);
}

CSettingsDlg::CSettingsDlg(CPuzzleGame& game, QWidget* parent)
    : CTemplateDialog(SettingsTemplate, parent), m_game(game) {}

bool CSettingsDlg::OnInitDialog() {
    setWindowTitle(LoadString(StringSettingsCaption));
    SetControlText(ThemeFrame, LoadString(StringColorTheme));
    // The list order is the colour table's: Purple is theme 3, Red theme 4.
    auto* themes = ControlAs<QComboBox>(ThemeList);
    FillList(themes, {StringThemeBlue, StringThemeGreen, StringThemeGray, StringThemePurple,
                      StringThemeRed});
    SetControlText(NewspaperBox, LoadString(StringNewspaperColors));
    SetControlText(OptionsFrame, LoadString(StringPlayOptions));
    SetControlText(TimerBox, LoadString(StringShowTimer));
    SetControlText(DoublesBox, LoadString(StringPreventDoubles));
    SetControlText(RemainingBox, LoadString(StringShowRemaining));
    SetControlText(IdOk, LoadString(StringOk));
    SetControlText(IdCancel, LoadString(StringAbort));
    const CSettings& settings = m_game.m_settings;
    themes->setCurrentIndex(
        settings.m_theme >= 0 && settings.m_theme < themes->count() ? settings.m_theme : -1);
    ControlAs<QCheckBox>(NewspaperBox)->setChecked(settings.m_newspaperColors);
    ControlAs<QCheckBox>(TimerBox)->setChecked(settings.m_showTimer);
    ControlAs<QCheckBox>(DoublesBox)->setChecked(settings.m_preventDoubles);
    ControlAs<QCheckBox>(RemainingBox)->setChecked(settings.m_showRemaining);
    return true;
}

void CSettingsDlg::OnOK() {
    CSettings settings = m_game.m_settings;
    if (const int index = ControlAs<QComboBox>(ThemeList)->currentIndex(); index >= 0) {
        settings.m_theme = index;
    }
    settings.m_newspaperColors = ControlAs<QCheckBox>(NewspaperBox)->isChecked();
    settings.m_showTimer = ControlAs<QCheckBox>(TimerBox)->isChecked();
    settings.m_preventDoubles = ControlAs<QCheckBox>(DoublesBox)->isChecked();
    settings.m_showRemaining = ControlAs<QCheckBox>(RemainingBox)->isChecked();
    m_game.StoreSettings(settings);
    done(IdOk);
}

CLanguageDlg::CLanguageDlg(CPuzzleGame& game, QWidget* parent)
    : CTemplateDialog(LanguageTemplate, parent), m_game(game) {}

bool CLanguageDlg::OnInitDialog() {
    // The names are written in their own languages, the same in every module.
    // French is left out: only config.ini reaches it.
    auto* list = ControlAs<QComboBox>(LanguageList);
    list->addItems({QStringLiteral("English"), QStringLiteral("Deutsch"), QStringLiteral("Norsk")});
    SetControlText(IdOk, LoadString(StringOk));
    SetControlText(IdCancel, LoadString(StringAbort));
    QString current = QStringLiteral("English");
    if (m_game.m_settings.m_language == 1) {
        current = QStringLiteral("Deutsch");
    } else if (m_game.m_settings.m_language == 2) {
        current = QStringLiteral("Norsk");
    } else if (m_game.m_settings.m_language == 3) {
        current = QStringLiteral("Français");
    }
    list->setCurrentIndex(std::max(0, list->findText(current)));
    return true;
}

void CLanguageDlg::OnOK() {
    const QString chosen = ControlAs<QComboBox>(LanguageList)->currentText();
    CSettings settings = m_game.m_settings;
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
    LoadLanguageLibrary(settings.m_language);
    done(IdOk);
}

CAboutBox::CAboutBox(QWidget* parent) : CTemplateDialog(AboutTemplate, parent) {}

bool CAboutBox::OnInitDialog() {
    setWindowTitle(LoadString(StringAboutCaption));
    SetControlText(NameAndVersion,
                   QStringLiteral("%1 %2").arg(LoadString(StringAppName),
                                               QString::fromLatin1(ProgramVersion)));
    SetControlText(WebAddress, LoadString(StringWebAddress));
    return true;
}
