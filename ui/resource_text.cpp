/*
 * Reads the tab-separated text tables that describe menus, dialogs and replacement texts for Qt.
 * The three parsers share one line loop, which passes the fields of each meaningful line to a
 * handler and ends at the first one refused, with the line number and reason in the error. In
 * menus and dialogs a heading line opens a popup or dialog, and the lines after it belong to the
 * latest one, so their order matters. A parser clears its result first, but after a failure the
 * result still holds what was read before the bad line.
 */
#include "ui/resource_text.h"

#include <QStringList>
#include <algorithm>
#include <iterator>

namespace {
// Resolves "\n" and "\\"; false on any other escape and on a text longer
// than MaxResourceTextLength.
bool Unescape(QStringView text, QString& out) {
    out.clear();
    // The length is taken before escapes are resolved, so "\n" counts as two characters here.
    if (text.size() > MaxResourceTextLength) {
        return false;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\') {
            out.append(text[i]);
            continue;
        }
        if (i + 1 == text.size()) {
            return false;
        }
        // Stepping over the second character keeps it from being read again: two backslashes
        // followed by n give one backslash and the letter n, not a line break.
        const QChar next = text[++i];
        if (next == u'n') {
            out.append(u'\n');
        } else if (next == u'\\') {
            out.append(u'\\');
        } else {
            return false;
        }
    }
    return true;
}

bool Fail(qsizetype lineNumber, const QString& reason, QString& error) {
    // The reason is filled in last, so a "%1" inside it would stay as it is.
    error = QStringLiteral("line %1: %2").arg(lineNumber).arg(reason);
    return false;
}

// A decimal number of at most six digits, no sign.
bool ReadNumber(QStringView field, int& value) {
    // Six digits reach 999999 at most, which keeps the sum below from overflowing an int.
    if (field.isEmpty() || field.size() > 6) {
        return false;
    }
    value = 0;
    for (const QChar c : field) {
        // Only the ASCII digits pass; digits of other scripts are refused, as are signs and
        // spaces.
        if (c < u'0' || c > u'9') {
            return false;
        }
        // "107" goes through 1, 10 and 107. Leading zeros are allowed, so "042" gives 42.
        value = value * 10 + (c.unicode() - u'0');
    }
    return true;
}

// Calls handle(lineNumber, fields) for every line that is neither empty nor a
// comment; stops at the first false.
template <typename Handle>
bool ForEachLine(QStringView text, Handle handle) {
    qsizetype lineNumber = 0;
    for (QStringView line : text.split(u'\n')) {
        // Empty lines and comments are counted too, so that the number in an error matches the
        // line in the file.
        ++lineNumber;
        // Must come before the test for an empty line, or a blank line ending in CR LF would reach
        // the handler.
        if (line.endsWith(u'\r')) {
            line.chop(1);
        }
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        // The split keeps empty fields, so a doubled or trailing tab changes the field count. It
        // yields at least one field, which lets handlers read fields[0] unchecked.
        if (!handle(lineNumber, line.split(u'\t'))) {
            return false;
        }
    }
    return true;
}

struct CKindName {
    const char16_t* name;
    CControlKind kind;
};
// The keywords that start a control line, matched exactly and in lower case. ParseDialogTemplates
// takes a keyword missing here for unknown.
constexpr CKindName KindNames[] = {
    {u"group", CControlKind::Group},
    {u"ltext", CControlKind::LeftText},
    {u"ctext", CControlKind::CenteredText},
    {u"edit", CControlKind::Edit},
    {u"combo", CControlKind::Combo},
    {u"spin", CControlKind::Spin},
    {u"check", CControlKind::Check},
    {u"button", CControlKind::Button},
    {u"defbutton", CControlKind::DefaultButton},
};
} // namespace

// Returns a pointer into controls, or null when no control has the id. Do not keep it across a
// change to the list.
const CControlTemplate* CDialogTemplate::Find(int controlId) const {
    for (const CControlTemplate& control : controls) {
        if (control.id == controlId) {
            return &control;
        }
    }
    return nullptr;
}

bool ParseMenuTemplate(QStringView text, CMenuTemplate& menu, QString& error) {
    menu.clear();
    return ForEachLine(text, [&](qsizetype lineNumber, const QList<QStringView>& fields) {
        const QStringView keyword = fields[0];
        if (keyword == u"popup") {
            // Testing for equality is enough, because popups are added one at a time.
            if (menu.size() == MaxMenuPopups) {
                return Fail(lineNumber, QStringLiteral("more than %1 popups").arg(MaxMenuPopups),
                            error);
            }
            CMenuPopup popup;
            // The field count is tested first, so fields[1] is not touched on a line that is too
            // short. The popup joins the menu only once its title has been read.
            if (fields.size() != 2 || !Unescape(fields[1], popup.title)) {
                return Fail(lineNumber, QStringLiteral("popup needs one title"), error);
            }
            menu.push_back(popup);
            return true;
        }
        if (menu.empty()) {
            return Fail(lineNumber, QStringLiteral("an entry before the first popup"), error);
        }
        if (menu.back().items.size() == MaxMenuItems) {
            return Fail(lineNumber,
                        QStringLiteral("more than %1 entries in a popup").arg(MaxMenuItems), error);
        }
        CMenuItem item;
        if (keyword == u"separator") {
            if (fields.size() != 1) {
                return Fail(lineNumber, QStringLiteral("separator takes nothing"), error);
            }
            item.separator = true;
        } else if (keyword == u"item") {
            // Id 0 is refused, and the id must come before the text. Unlike the ids of dialogs and
            // controls, item ids are not checked for repeats.
            if (fields.size() != 3 || !ReadNumber(fields[1], item.id) || item.id == 0 ||
                !Unescape(fields[2], item.text)) {
                return Fail(lineNumber, QStringLiteral("item needs an id and a text"), error);
            }
        } else {
            return Fail(lineNumber, QStringLiteral("unknown keyword"), error);
        }
        menu.back().items.push_back(item);
        return true;
    });
}

bool ParseDialogTemplates(QStringView text, std::vector<CDialogTemplate>& dialogs, QString& error) {
    dialogs.clear();
    return ForEachLine(text, [&](qsizetype lineNumber, const QList<QStringView>& fields) {
        const QStringView keyword = fields[0];
        if (keyword == u"dialog") {
            if (dialogs.size() == MaxDialogs) {
                return Fail(lineNumber, QStringLiteral("more than %1 dialogs").arg(MaxDialogs),
                            error);
            }
            CDialogTemplate dialog;
            int width = 0;
            int height = 0;
            if (fields.size() != 4 || !ReadNumber(fields[1], dialog.id) ||
                !ReadNumber(fields[2], width) || !ReadNumber(fields[3], height)) {
                return Fail(lineNumber, QStringLiteral("dialog needs an id, a width and a height"),
                            error);
            }
            // Ids must be unique across the whole text, so a look-up by id has one answer.
            for (const CDialogTemplate& earlier : dialogs) {
                if (earlier.id == dialog.id) {
                    return Fail(lineNumber, QStringLiteral("dialog %1 twice").arg(dialog.id),
                                error);
                }
            }
            dialog.size = QSize(width, height);
            dialogs.push_back(dialog);
            return true;
        }
        if (dialogs.empty()) {
            return Fail(lineNumber, QStringLiteral("an entry before the first dialog"), error);
        }
        // Good for this line only: a later push_back on dialogs may move the elements.
        CDialogTemplate& dialog = dialogs.back();
        // Caption and font lines may stand anywhere after their dialog line, even among the
        // controls. When one is repeated, the later line wins.
        if (keyword == u"caption") {
            if (fields.size() != 2 || !Unescape(fields[1], dialog.caption)) {
                return Fail(lineNumber, QStringLiteral("caption needs one text"), error);
            }
            return true;
        }
        if (keyword == u"font") {
            if (fields.size() != 3 || !ReadNumber(fields[1], dialog.fontPoints) ||
                dialog.fontPoints == 0 || fields[2].isEmpty()) {
                return Fail(lineNumber, QStringLiteral("font needs a size and a face"), error);
            }
            // The fields are views into the parsed text, so the face is copied. It is taken
            // literally, without resolving escapes.
            dialog.fontFace = fields[2].toString();
            return true;
        }
        const auto kind = std::find_if(std::begin(KindNames), std::end(KindNames),
                                       [&](const CKindName& k) { return keyword == k.name; });
        if (kind == std::end(KindNames)) {
            return Fail(lineNumber, QStringLiteral("unknown keyword"), error);
        }
        if (dialog.controls.size() == MaxDialogControls) {
            return Fail(lineNumber,
                        QStringLiteral("more than %1 controls in a dialog").arg(MaxDialogControls),
                        error);
        }
        CControlTemplate control;
        control.kind = kind->kind;
        int numbers[5] = {};
        // The keyword and five numbers make six fields; the text is an optional seventh. An ltext
        // line with 5, 10, 20, 60, 8 is control 5 at x 10, y 20, 60 wide and 8 high.
        if (fields.size() < 6 || fields.size() > 7) {
            return Fail(lineNumber, QStringLiteral("a control needs an id, x, y, width, height"),
                        error);
        }
        for (int i = 0; i < 5; ++i) {
            if (!ReadNumber(fields[i + 1], numbers[i])) {
                // Fields are counted from 1 with the keyword as the first, so a bad x, at i = 1,
                // is reported as field 3.
                return Fail(lineNumber, QStringLiteral("field %1 is not a number").arg(i + 2),
                            error);
            }
        }
        if (fields.size() == 7 && !Unescape(fields[6], control.text)) {
            return Fail(lineNumber, QStringLiteral("unknown escape"), error);
        }
        control.id = numbers[0];
        control.rect = QRect(numbers[1], numbers[2], numbers[3], numbers[4]);
        // Ids need to be unique only within their dialog; another dialog may use the same one.
        if (dialog.Find(control.id) != nullptr) {
            return Fail(lineNumber, QStringLiteral("control %1 twice").arg(control.id), error);
        }
        dialog.controls.push_back(control);
        return true;
    });
}

bool ParseQtTexts(QStringView text, CQtTexts& texts, QString& error) {
    texts.clear();
    return ForEachLine(text, [&](qsizetype lineNumber, const QList<QStringView>& fields) {
        if (texts.size() == MaxQtTexts) {
            return Fail(lineNumber, QStringLiteral("more than %1 texts").arg(MaxQtTexts), error);
        }
        QString context;
        QString source;
        QString translation;
        // The translation may be empty, the other two may not. Escapes are resolved before the key
        // is built, so a source text with line breaks can be matched as Qt passes it.
        if (fields.size() != 3 || !Unescape(fields[0], context) || !Unescape(fields[1], source) ||
            !Unescape(fields[2], translation) || context.isEmpty() || source.isEmpty()) {
            return Fail(lineNumber,
                        QStringLiteral("needs a context, a source text and a translation"), error);
        }
        // emplace leaves an existing entry alone and reports false. The same source text under
        // another context is a different key and is accepted.
        if (!texts.emplace(std::pair{context, source}, translation).second) {
            return Fail(lineNumber, QStringLiteral("a source text given twice"), error);
        }
        return true;
    });
}

// Removes the "&" that marks a shortcut letter and turns "&&" into one "&": "Save && &Quit"
// becomes "Save & Quit".
QString StaticDisplayText(const QString& templateText) {
    QString shown;
    for (qsizetype i = 0; i < templateText.size(); ++i) {
        if (templateText[i] == u'&') {
            if (i + 1 < templateText.size() && templateText[i + 1] == u'&') {
                shown.append(u'&');
                // Skips the second "&" of the pair, which would otherwise be taken for a marker of
                // its own. In "&&&A" the pair gives "&", the third is dropped, and "&A" is shown.
                ++i;
            }
            // A single "&" is dropped wherever it stands, also at the very end of the text.
            continue;
        }
        shown.append(templateText[i]);
    }
    return shown;
}
