#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringView>
#include <map>
#include <utility>
#include <vector>

// The menu and dialog templates of a language module, read from the plain text
// files a translator edits (resources/README.md describes both formats).

// One entry of a popup menu: a command, or a separator line.
struct CMenuItem {
    int id = 0; // command id; 0 for a separator
    QString text;
    bool separator = false;
};

struct CMenuPopup {
    QString title;
    std::vector<CMenuItem> items;
};

// A menu bar: its popups from left to right.
using CMenuTemplate = std::vector<CMenuPopup>;

enum class CControlKind {
    Group,         // group box
    LeftText,      // static text, left-aligned, words wrapped
    CenteredText,  // static text, centred, words wrapped
    Edit,          // single-line edit with a border
    Combo,         // drop-down list; the rectangle's height is that of the open list
    Spin,          // a whole number with arrows to step it
    Check,         // automatic check box
    Button,        // push button
    DefaultButton, // push button that Enter presses
};

struct CControlTemplate {
    int id = 0;
    CControlKind kind = CControlKind::LeftText;
    QRect rect; // dialog units
    QString text;
};

struct CDialogTemplate {
    int id = 0;
    QSize size; // dialog units
    QString caption;
    QString fontFace;
    int fontPoints = 8;
    std::vector<CControlTemplate> controls; // in tab order

    // The control with this id, or nullptr.
    const CControlTemplate* Find(int controlId) const;
};

// Translations of the toolkit's own texts (standard buttons, file dialog
// labels), keyed by the toolkit's context and English source text.
using CQtTexts = std::map<std::pair<QString, QString>, QString>;

// What a language module's texts may hold, far above what the program's own
// need, so that a forged module cannot make the start-up build menus or
// dialogs without end.
inline constexpr size_t MaxMenuPopups = 32;
inline constexpr size_t MaxMenuItems = 128; // in one popup
inline constexpr size_t MaxDialogs = 128;
inline constexpr size_t MaxDialogControls = 256; // in one dialog
inline constexpr size_t MaxQtTexts = 4096;
inline constexpr qsizetype MaxResourceTextLength = 4096; // characters of one text

// Each parser returns false at the first malformed line, or at the first entry
// past the limits above, with "line N: reason" in error; the result then holds
// what came before it.
bool ParseMenuTemplate(QStringView text, CMenuTemplate& menu, QString& error);
bool ParseDialogTemplates(QStringView text, std::vector<CDialogTemplate>& dialogs, QString& error);
// Lines of "context<tab>source<tab>translation".
bool ParseQtTexts(QStringView text, CQtTexts& texts, QString& error);

// The text a static control shows for a template text: "&&" is one ampersand and
// a single "&" (a mnemonic marker) is dropped. Buttons, check boxes and group
// boxes read the marker themselves.
QString StaticDisplayText(const QString& templateText);
