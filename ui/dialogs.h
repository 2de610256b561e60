#pragma once

#include "ui/template_dialog.h"

#include <cstdint>

class CPuzzleGame;

// The six small dialogs. Each is built on its template, fills its texts from
// the string table of the module in force when it opens, and is run with
// DoModal. Those that change a setting write it into the game object and save
// the settings on OK; cancelling changes nothing.

// The sums of a clue cell while a puzzle is written in by hand (template 27).
class CCrossSumDlg : public CTemplateDialog {
public:
    explicit CCrossSumDlg(QWidget* parent);

    // Before DoModal: the sums the fields open with (0: empty). Set by OK: the
    // number each field starts with, as atoi reads it; 0 for an empty field or
    // one that does not start with a number. The fields take digits only.
    int32_t m_horizontalSum = 0;
    int32_t m_verticalSum = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

// The grid size for writing in a puzzle (template 23).
class CEnterByHandDlg : public CTemplateDialog {
public:
    explicit CEnterByHandDlg(QWidget* parent);

    // 0 = 6 x 6, 1 = 7 x 7, 2 = 9 x 9; 1 until OK. A width and height that
    // are none of the list's sizes leave it at the last size chosen.
    int32_t m_sizeIndex = 1;
    // The board's columns and rows, clue row and column included; 7 x 7
    // until OK.
    int32_t m_width = 7;
    int32_t m_height = 7;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    int32_t m_lastChosen = 1; // the list's last choice
};

// The generator's difficulty, m_difficulty (template 24), and beside it the
// choice of the levels by technique, which adds Expert to the list.
class CSetDifficultyDlg : public CTemplateDialog {
public:
    CSetDifficultyDlg(CPuzzleGame& game, QWidget* parent);

    // The list's place of Expert, shown while the levels by technique are ticked.
    static constexpr int ExpertIndex = 3;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ShowExpert(bool shown);

    CPuzzleGame& m_game;
};

// The colour theme and the play options (template 25).
class CSettingsDlg : public CTemplateDialog {
public:
    CSettingsDlg(CPuzzleGame& game, QWidget* parent);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CPuzzleGame& m_game;
};

// The language of all texts, m_language (template 31). OK stores the choice,
// saves the settings and puts the chosen language module in force.
class CLanguageDlg : public CTemplateDialog {
public:
    CLanguageDlg(CPuzzleGame& game, QWidget* parent);

    // The language of the desktop, from LC_ALL, LC_MESSAGES or LANG as the
    // system reads them: 1 German, 2 Norwegian, 3 French, otherwise 0 English.
    static int32_t DesktopLanguage();

protected:
    CLanguageDlg(int templateId, CPuzzleGame& game, QWidget* parent);
    bool OnInitDialog() override;
    void OnOK() override;

    CPuzzleGame& m_game;
};

// The first start's questions: the language, as the Language dialog asks it,
// and the colours of the board, with Blue chosen (template 33160).
class CFirstStartDlg : public CLanguageDlg {
public:
    CFirstStartDlg(CPuzzleGame& game, QWidget* parent);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

// The program's name and version, the copyright notice, the web address
// (left out while it is a placeholder), a short description and the licence
// (template 18).
class CAboutBox : public CTemplateDialog {
public:
    explicit CAboutBox(QWidget* parent);

protected:
    bool OnInitDialog() override;
};

// Template and control ids of the dialogs.
namespace dialog_ids {
inline constexpr int AboutTemplate = 18;
inline constexpr int EnterByHandTemplate = 23;
inline constexpr int SetDifficultyTemplate = 24;
inline constexpr int SettingsTemplate = 25;
inline constexpr int CrossSumTemplate = 27;
inline constexpr int LanguageTemplate = 31;

inline constexpr int CrossSumFrame = 262;
inline constexpr int HorizontalLabel = 263;
inline constexpr int VerticalLabel = 264;
inline constexpr int HorizontalField = 258;
inline constexpr int VerticalField = 267;
inline constexpr int CrossSumHint = 265;
inline constexpr int SizeList = 244;
inline constexpr int EnterByHandText = 250;
inline constexpr int HandWidthLabel = 33260;
inline constexpr int HandHeightLabel = 33261;
inline constexpr int HandWidthSpin = 33262;
inline constexpr int HandHeightSpin = 33263;
inline constexpr int DifficultyList = 245;
inline constexpr int GradedLevelsBox = 33089;
inline constexpr int ThemeFrame = 251;
inline constexpr int ThemeList = 249;
inline constexpr int NewspaperBox = 261;
inline constexpr int OptionsFrame = 252;
inline constexpr int TimerBox = 246;
inline constexpr int DoublesBox = 247;
inline constexpr int RemainingBox = 248;
inline constexpr int LanguageList = 232;
inline constexpr int FirstStartTemplate = 33160;
inline constexpr int LanguageExplanation = 33161;
inline constexpr int BoardColorsLabel = 33162;
inline constexpr int BoardColorsList = 33163;
inline constexpr int NameAndVersion = 253;
inline constexpr int MakerNotice = 254;
inline constexpr int WebAddress = 255;
inline constexpr int AboutDescription = 33197;
inline constexpr int AboutLicence = 33198;
} // namespace dialog_ids
