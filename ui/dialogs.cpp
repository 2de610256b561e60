#include "ui/dialogs.h"

#include "game/puzzle_game.h"
#include "ui/language_module.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace dialog_ids;

namespace {
// Strings of the dialogs.
constexpr int SmallSizeText = 32775;
constexpr int AboutCaption = 32780;
constexpr int EasyText = 32803;
constexpr int BlueText = 32806;
constexpr int GreenText = 32807;
constexpr int GrayText = 32808;
constexpr int RedText = 32809;
constexpr int PurpleText = 32810;
constexpr int EnterByHandCaption = 32811;
constexpr int EnterByHandExplanation = 32812;
constexpr int CreateText = 32813;
constexpr int OkText = 32814;
constexpr int AbortText = 32815;
constexpr int SetDifficultyCaption = 32816;
constexpr int SaveText = 32817;
constexpr int SettingsCaption = 32818;
constexpr int ColorThemeText = 32819;
constexpr int PlayOptionsText = 32820;
constexpr int ShowTimerText = 32821;
constexpr int PreventDoublesText = 32822;
constexpr int ShowRemainingText = 32823;
constexpr int NewspaperText = 32840;
constexpr int ProductName = 32841;
constexpr int CrossSumsCaption = 32843;
constexpr int HorizontalSumText = 32844;
constexpr int VerticalSumText = 32845;
constexpr int CrossSumHintText = 32846;
constexpr int CrossSumsFrameText = 32847;
constexpr int WebAddressText = 32855;

const char* const ProgramVersion = "v2.0";

// atoi on the low bytes of the text's characters: leading white space, an
// optional sign, then decimal digits up to the first other character; 0 when
// there are none.
int32_t ReadLikeAtoi(const QString& text) {
    std::string bytes;
    for (const QChar c : text) {
        bytes.push_back(static_cast<char>(c.unicode() & 0xFF));
    }
    size_t i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || (bytes[i] >= '\t' && bytes[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < bytes.size() && (bytes[i] == '-' || bytes[i] == '+')) {
        negative = bytes[i] == '-';
        ++i;
    }
    int64_t value = 0;
    for (; i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i) {
        value = value * 10 + (bytes[i] - '0');
        if (value > INT32_MAX) {
            value = INT32_MAX; // only reachable with a longer field than the dialog allows
        }
    }
    return static_cast<int32_t>(negative ? -value : value);
}

void FillList(QComboBox* list, std::initializer_list<int> stringIds) {
    for (const int id : stringIds) {
        list->addItem(LanguageModule().LoadString(id));
    }
}
} // namespace

CCrossSumDlg::CCrossSumDlg(QWidget* parent) : CTemplateDialog(CrossSumTemplate, parent) {}

bool CCrossSumDlg::OnInitDialog() {
    setWindowTitle(LoadString(CrossSumsCaption));
    SetControlText(CrossSumFrame, LoadString(CrossSumsFrameText));
    SetControlText(HorizontalLabel, LoadString(HorizontalSumText));
    SetControlText(VerticalLabel, LoadString(VerticalSumText));
    SetControlText(CrossSumHint, LoadString(CrossSumHintText));
    SetControlText(IdOk, LoadString(OkText));
    for (const int field : {HorizontalField, VerticalField}) {
        ControlAs<QLineEdit>(field)->setMaxLength(2);
    }
    m_horizontalSum = 0;
    m_verticalSum = 0;
    return true;
}

void CCrossSumDlg::OnOK() {
    m_horizontalSum = ReadLikeAtoi(ControlAs<QLineEdit>(HorizontalField)->text());
    m_verticalSum = ReadLikeAtoi(ControlAs<QLineEdit>(VerticalField)->text());
    done(IdOk);
}

CEnterByHandDlg::CEnterByHandDlg(QWidget* parent) : CTemplateDialog(EnterByHandTemplate, parent) {}

bool CEnterByHandDlg::OnInitDialog() {
    setWindowTitle(LoadString(EnterByHandCaption));
    FillList(ControlAs<QComboBox>(SizeList), {SmallSizeText, SmallSizeText + 1, SmallSizeText + 2});
    SetControlText(EnterByHandText, LoadString(EnterByHandExplanation));
    SetControlText(IdOk, LoadString(CreateText));
    SetControlText(IdCancel, LoadString(AbortText));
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
    setWindowTitle(LoadString(SetDifficultyCaption));
    auto* list = ControlAs<QComboBox>(DifficultyList);
    FillList(list, {EasyText, EasyText + 1, EasyText + 2});
    SetControlText(IdOk, LoadString(SaveText));
    SetControlText(IdCancel, LoadString(AbortText));
    list->setCurrentIndex(
        m_game.m_difficulty >= 0 && m_game.m_difficulty < list->count() ? m_game.m_difficulty : -1);
    return true;
}

void CSetDifficultyDlg::OnOK() {
    // An out-of-range value from config.ini selects nothing; it then stays as
    // it was rather than becoming -1.
    if (const int index = ControlAs<QComboBox>(DifficultyList)->currentIndex(); index >= 0) {
        m_game.m_difficulty = index;
    }
    m_game.SaveSettings();
    done(IdOk);
}

CSettingsDlg::CSettingsDlg(CPuzzleGame& game, QWidget* parent)
    : CTemplateDialog(SettingsTemplate, parent), m_game(game) {}

bool CSettingsDlg::OnInitDialog() {
    setWindowTitle(LoadString(SettingsCaption));
    SetControlText(ThemeFrame, LoadString(ColorThemeText));
    // The list order is the colour table's: Purple is theme 3, Red theme 4.
    auto* themes = ControlAs<QComboBox>(ThemeList);
    FillList(themes, {BlueText, GreenText, GrayText, PurpleText, RedText});
    SetControlText(NewspaperBox, LoadString(NewspaperText));
    SetControlText(OptionsFrame, LoadString(PlayOptionsText));
    SetControlText(TimerBox, LoadString(ShowTimerText));
    SetControlText(DoublesBox, LoadString(PreventDoublesText));
    SetControlText(RemainingBox, LoadString(ShowRemainingText));
    SetControlText(IdOk, LoadString(OkText));
    SetControlText(IdCancel, LoadString(AbortText));
    themes->setCurrentIndex(m_game.m_theme >= 0 && m_game.m_theme < themes->count() ? m_game.m_theme
                                                                                    : -1);
    ControlAs<QCheckBox>(NewspaperBox)->setChecked(m_game.m_newspaperColors);
    ControlAs<QCheckBox>(TimerBox)->setChecked(m_game.m_showTimer);
    ControlAs<QCheckBox>(DoublesBox)->setChecked(m_game.m_preventDoubles);
    ControlAs<QCheckBox>(RemainingBox)->setChecked(m_game.m_showRemaining);
    return true;
}

void CSettingsDlg::OnOK() {
    if (const int index = ControlAs<QComboBox>(ThemeList)->currentIndex(); index >= 0) {
        m_game.m_theme = index;
    }
    m_game.m_newspaperColors = ControlAs<QCheckBox>(NewspaperBox)->isChecked();
    m_game.m_showTimer = ControlAs<QCheckBox>(TimerBox)->isChecked();
    m_game.m_preventDoubles = ControlAs<QCheckBox>(DoublesBox)->isChecked();
    m_game.m_showRemaining = ControlAs<QCheckBox>(RemainingBox)->isChecked();
    m_game.SaveSettings();
    done(IdOk);
}

CLanguageDlg::CLanguageDlg(CPuzzleGame& game, QWidget* parent)
    : CTemplateDialog(LanguageTemplate, parent), m_game(game) {}

bool CLanguageDlg::OnInitDialog() {
    // The names are written in their own languages, the same in every module.
    // French is left out: only config.ini reaches it.
    auto* list = ControlAs<QComboBox>(LanguageList);
    list->addItems({QStringLiteral("English"), QStringLiteral("Deutsch"), QStringLiteral("Norsk")});
    SetControlText(IdOk, LoadString(OkText));
    SetControlText(IdCancel, LoadString(AbortText));
    QString current = QStringLiteral("English");
    if (m_game.m_language == 1) {
        current = QStringLiteral("Deutsch");
    } else if (m_game.m_language == 2) {
        current = QStringLiteral("Norsk");
    } else if (m_game.m_language == 3) {
        current = QStringLiteral("Français");
    }
    list->setCurrentIndex(std::max(0, list->findText(current)));
    return true;
}

void CLanguageDlg::OnOK() {
    const QString chosen = ControlAs<QComboBox>(LanguageList)->currentText();
    if (chosen == QStringLiteral("Français")) {
        m_game.m_language = 3;
    } else if (chosen == QStringLiteral("Norsk")) {
        m_game.m_language = 2;
    } else if (chosen == QStringLiteral("Deutsch")) {
        m_game.m_language = 1;
    } else {
        m_game.m_language = 0;
    }
    m_game.SaveSettings();
    LoadLanguageLibrary(m_game.m_language);
    done(IdOk);
}

CAboutBox::CAboutBox(QWidget* parent) : CTemplateDialog(AboutTemplate, parent) {}

bool CAboutBox::OnInitDialog() {
    setWindowTitle(LoadString(AboutCaption));
    SetControlText(
        NameAndVersion,
        QStringLiteral("%1 %2").arg(LoadString(ProductName), QString::fromLatin1(ProgramVersion)));
    SetControlText(WebAddress, LoadString(WebAddressText));
    return true;
}
