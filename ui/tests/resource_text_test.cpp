/*
 * Parses small tab-separated texts into menus, dialogs and Qt texts and compares the results, or
 * the error, with what is expected. A refused text yields false and an error with the number of
 * the offending line, counted from 1 with blank lines included. StaticDisplayText turns the
 * ampersand notation, which the menu parser leaves as it is, into plain text.
 */
#include "ui/resource_text.h"

#include <functional>
#include <gtest/gtest.h>

namespace {
TEST(MenuTemplate, ReadsPopupsItemsAndSeparators) {
    CMenuTemplate menu;
    QString error;
    // A comment, a blank line and a CR LF ending are mixed in; none of them may make an entry or
    // leave a trace in a text.
    ASSERT_TRUE(ParseMenuTemplate(u"# comment\n\npopup\tHelp\nitem\t32881\tHelp Index\r\n"
                                  u"separator\nitem\t32877\tCheck && Play\npopup\tFile\n",
                                  menu, error))
        << error.toStdString();
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].title, u"Help");
    ASSERT_EQ(menu[0].items.size(), 3u);
    EXPECT_EQ(menu[0].items[0].id, 32881);
    EXPECT_EQ(menu[0].items[0].text, u"Help Index");
    EXPECT_TRUE(menu[0].items[1].separator);
    EXPECT_EQ(menu[0].items[2].text, u"Check && Play");
    EXPECT_TRUE(menu[1].items.empty());
}

TEST(MenuTemplate, RefusesMalformedLinesWithTheirNumber) {
    const struct {
        const char16_t* text;
        const char* error;
    } cases[] = {
        {u"item\t1\tA\n", "line 1: an entry before the first popup"},
        {u"popup\tA\nitem\tx\tB\n", "line 2: item needs an id and a text"},
        {u"popup\tA\nitem\t5\n", "line 2: item needs an id and a text"},
        {u"popup\tA\n\nitem\t5\tB\\t\n", "line 3: item needs an id and a text"},
        {u"popup\tA\nmenu\tB\n", "line 2: unknown keyword"},
        {u"popup\n", "line 1: popup needs one title"},
    };
    for (const auto& c : cases) {
        CMenuTemplate menu;
        QString error;
        EXPECT_FALSE(ParseMenuTemplate(c.text, menu, error)) << c.error;
        EXPECT_EQ(error.toStdString(), c.error);
    }
}

TEST(DialogTemplates, ReadsCaptionFontAndControls) {
    std::vector<CDialogTemplate> dialogs;
    QString error;
    // The numbers of a control are id, x, y, width and height; the text may be missing, as for
    // edit 258. In a text, a backslash and n become a line break, and a doubled backslash becomes
    // a single one.
    ASSERT_TRUE(ParseDialogTemplates(u"dialog\t27\t156\t115\ncaption\tCross Sums\n"
                                     u"font\t8\tMS Sans Serif\n"
                                     u"group\t262\t7\t7\t142\t80\tCross Sums:\n"
                                     u"edit\t258\t92\t17\t50\t14\n"
                                     u"ctext\t265\t14\t55\t128\t26\tTwo\\nlines \\\\ one\n"
                                     u"dialog\t24\t156\t46\n",
                                     dialogs, error))
        << error.toStdString();
    ASSERT_EQ(dialogs.size(), 2u);
    const CDialogTemplate& dialog = dialogs[0];
    EXPECT_EQ(dialog.id, 27);
    EXPECT_EQ(dialog.size, QSize(156, 115));
    EXPECT_EQ(dialog.caption, u"Cross Sums");
    EXPECT_EQ(dialog.fontFace, u"MS Sans Serif");
    EXPECT_EQ(dialog.fontPoints, 8);
    ASSERT_EQ(dialog.controls.size(), 3u);
    EXPECT_EQ(dialog.controls[0].kind, CControlKind::Group);
    EXPECT_EQ(dialog.controls[0].rect, QRect(7, 7, 142, 80));
    EXPECT_EQ(dialog.controls[1].kind, CControlKind::Edit);
    EXPECT_TRUE(dialog.controls[1].text.isEmpty());
    EXPECT_EQ(dialog.controls[2].text, u"Two\nlines \\ one");
    // Find hands back the address of the element in controls, not a copy, and null for an unknown
    // id.
    EXPECT_EQ(dialog.Find(258), &dialog.controls[1]);
    EXPECT_EQ(dialog.Find(999), nullptr);
}

TEST(DialogTemplates, RefusesMalformedLinesWithTheirNumber) {
    // The keyword counts as field 1, so in "button 1 2 -3 4 5" the -3 is field 4; a negative y is
    // refused. Ids must differ among the dialogs and among the controls of one dialog.
    const struct {
        const char16_t* text;
        const char* error;
    } cases[] = {
        {u"caption\tA\n", "line 1: an entry before the first dialog"},
        {u"dialog\t1\t2\n", "line 1: dialog needs an id, a width and a height"},
        {u"dialog\t1\t2\t3\ndialog\t1\t2\t3\n", "line 2: dialog 1 twice"},
        {u"dialog\t1\t2\t3\nbutton\t1\t2\t3\t4\n",
         "line 2: a control needs an id, x, y, width, height"},
        {u"dialog\t1\t2\t3\nbutton\t1\t2\t-3\t4\t5\n", "line 2: field 4 is not a number"},
        {u"dialog\t1\t2\t3\nbutton\t1\t2\t3\t4\t5\nbutton\t1\t2\t3\t4\t5\n",
         "line 3: control 1 twice"},
        {u"dialog\t1\t2\t3\nslider\t1\t2\t3\t4\t5\n", "line 2: unknown keyword"},
        {u"dialog\t1\t2\t3\nfont\t0\tArial\n", "line 2: font needs a size and a face"},
        {u"dialog\t1\t2\t3\nltext\t1\t2\t3\t4\t5\tend\\\n", "line 2: unknown escape"},
    };
    for (const auto& c : cases) {
        std::vector<CDialogTemplate> dialogs;
        QString error;
        EXPECT_FALSE(ParseDialogTemplates(c.text, dialogs, error)) << c.error;
        EXPECT_EQ(error.toStdString(), c.error);
    }
}

// A module of a few megabytes could otherwise hold a million menu entries,
// which the window would build one by one at every start.
TEST(ResourceTexts, RefuseMoreEntriesThanAModuleCanNeed) {
    // Writes head once and then line count times, with %1 replaced by 1, 2 and so on. The
    // differing ids keep the refusal of duplicates from coming before that of the count.
    const auto repeated = [](const QString& head, const QString& line, int count) {
        QString text = head;
        for (int i = 0; i < count; ++i) {
            text += line.arg(i + 1);
        }
        return text;
    };
    CMenuTemplate menu;
    std::vector<CDialogTemplate> dialogs;
    CQtTexts qtTexts;
    QString error;
    struct Case {
        QString text;
        // The parsers fill different outputs; one signature lets a single loop run them. They
        // share the outer error, so it has to be compared before the next parse.
        std::function<bool(const QString&)> parse;
        QString error;
    };
    const auto parseMenu = [&](const QString& text) {
        return ParseMenuTemplate(text, menu, error);
    };
    const auto parseDialogs = [&](const QString& text) {
        return ParseDialogTemplates(text, dialogs, error);
    };
    const Case cases[] = {
        {repeated({}, QStringLiteral("popup\tP%1\n"), 33), parseMenu,
         QStringLiteral("line 33: more than 32 popups")},
        {repeated(QStringLiteral("popup\tP\n"), QStringLiteral("item\t%1\tI\n"), 100000), parseMenu,
         QStringLiteral("line 130: more than 128 entries in a popup")},
        {QStringLiteral("popup\t") + QString(4097, u'x'), parseMenu,
         QStringLiteral("line 1: popup needs one title")},
        {repeated({}, QStringLiteral("dialog\t%1\t10\t10\n"), 129), parseDialogs,
         QStringLiteral("line 129: more than 128 dialogs")},
        {repeated(QStringLiteral("dialog\t1\t10\t10\n"), QStringLiteral("ltext\t%1\t0\t0\t1\t1\n"),
                  100000),
         parseDialogs, QStringLiteral("line 258: more than 256 controls in a dialog")},
        {repeated({}, QStringLiteral("C\tsource %1\tt\n"), 4097),
         [&](const QString& text) { return ParseQtTexts(text, qtTexts, error); },
         QStringLiteral("line 4097: more than 4096 texts")},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.parse(c.text)) << c.error.toStdString();
        EXPECT_EQ(error, c.error);
    }
}

TEST(StaticDisplayText, ShowsDoubledAmpersandsOnceAndDropsMarkers) {
    EXPECT_EQ(StaticDisplayText(QStringLiteral("Check && Play")), u"Check & Play");
    EXPECT_EQ(StaticDisplayText(QStringLiteral("&Help")), u"Help");
    // Read from the left: the first two ampersands give one, the third is a marker and goes, and
    // so does the one at the end.
    EXPECT_EQ(StaticDisplayText(QStringLiteral("a &&& b &")), u"a & b ");
}
} // namespace
