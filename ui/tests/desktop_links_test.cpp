/*
 * Follows help pages and the maker's addresses out of the program: an external opener, chosen with
 * SetDesktopOpener, gets each request first, and when it cannot start or fails, the help viewer or
 * a message box takes its place. The opener and the language module are shared by the whole
 * process, so the fixture restores both after each of its tests. Three plain tests then check what
 * the viewer refuses to read, which addresses count as real, and that notices reuse one box.
 */
#include "resources/resource_ids.h"
#include "ui/desktop_links.h"
#include "ui/help_viewer.h"
#include "ui/language_module.h"
#include "ui/qt_desktop.h"
#include "ui/tests/modal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The help viewer among the top-level windows, or nullptr.
CHelpViewer* OpenViewer() {
    // Hidden windows are passed over, so a viewer that was closed counts as not open even while
    // its widget still exists.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* viewer = qobject_cast<CHelpViewer*>(window); viewer && viewer->isVisible()) {
            return viewer;
        }
    }
    return nullptr;
}

class DesktopLinksTest : public ::testing::Test {
protected:
    DesktopLinksTest() {
        // Language modules are looked for beside the test program, so the folder has to be set
        // before a test body calls LoadLanguageLibrary.
        SetLanguageLibraryFolder(QCoreApplication::applicationDirPath());
        owner.show();
    }
    ~DesktopLinksTest() override {
        // The viewer is a top-level window and no member of the fixture. Left open, it would be
        // found by the next test, and those that expect nullptr from OpenViewer would fail.
        if (CHelpViewer* viewer = OpenViewer()) {
            viewer->close();
        }
        SetDesktopOpener(QStringLiteral("xdg-open"));
        LoadLanguageLibrary(0);
    }

    // What the message box opened by start says, and whether the player can
    // select its text; empty when none opens within the wait.
    template <typename Start>
    std::pair<QString, bool> MessageOf(Start start) {
        // Declared outside both lambdas because the second fills it while the first waits for it
        // to be filled.
        std::pair<QString, bool> seen;
        WithModal(
            [&] {
                start();
                // A failure the opener reports comes once it has ended.
                EXPECT_TRUE(QTest::qWaitFor([&] { return !seen.first.isEmpty(); }, 2000));
                return 0;
            },
            [&](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                // ASSERT_NE returns from this lambda only, not from the test; the text then stays
                // empty and the caller's checks fail as well.
                ASSERT_NE(box, nullptr);
                seen = {box->text(),
                        (box->textInteractionFlags() & Qt::TextSelectableByMouse) != 0};
                // The text is read before the click, because the box may be gone once OK has ended
                // it.
                box->button(QMessageBox::Ok)->click();
            });
        return seen;
    }

    const QString helpIndex =
        QDir(QCoreApplication::applicationDirPath()).filePath("Help/index.html");
    QWidget owner;
};

TEST_F(DesktopLinksTest, WithoutABrowserTheHelpOpensInTheViewerInTheLanguageInForce) {
    // A program that does not exist fails at the start, so the loop below expects the viewer as
    // soon as OpenHelpIndex returns, with no wait.
    SetDesktopOpener(QStringLiteral("no-such-opener"));
    const struct {
        int language;
        const char* page;
    } cases[] = {
        {0, "index.html"}, {1, "index-de.html"}, {2, "index-nb.html"}, {3, "index-fr.html"}};
    // helpIndex names index.html in every round; the language in force picks the translated page
    // beside it, so language 1 turns it into index-de.html. The viewer stays open from round to
    // round and has to change its page.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        LoadLanguageLibrary(c.language);
        OpenHelpIndex(&owner, helpIndex);
        CHelpViewer* viewer = OpenViewer();
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(QFileInfo(viewer->Browser()->source().toLocalFile()).fileName(), c.page);
        EXPECT_FALSE(viewer->Browser()->toPlainText().isEmpty());
    }
    // The last round loaded French, so the title is French too.
    EXPECT_EQ(OpenViewer()->windowTitle(), "Aide de Tessarine");
}

TEST_F(DesktopLinksTest, TheViewerFollowsThePagesLinksAndGoesBack) {
    SetDesktopOpener(QStringLiteral("false")); // an opener that fails
    OpenHelpIndex(&owner, helpIndex);
    // This opener does start, and its failure is known only when it has ended, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([] { return OpenViewer() != nullptr; }, 2000));
    QTextBrowser* browser = OpenViewer()->Browser();
    emit browser->anchorClicked(QUrl("index-de.html")); // the language bar
    EXPECT_EQ(QFileInfo(browser->source().toLocalFile()).fileName(), "index-de.html");
    EXPECT_TRUE(browser->toPlainText().contains("Tessarine-Hilfe"));
    emit browser->anchorClicked(QUrl("#settings")); // the contents
    EXPECT_EQ(browser->source().fragment(), "settings");
    // Two steps back: the first leaves #settings for the top of index-de.html, the second returns
    // to index.html.
    browser->backward();
    browser->backward();
    EXPECT_EQ(QFileInfo(browser->source().toLocalFile()).fileName(), "index.html");
}

TEST_F(DesktopLinksTest, ABrowserThatTakesTheHelpLeavesTheViewerClosed) {
    SetDesktopOpener(QStringLiteral("true"));
    OpenHelpIndex(&owner, helpIndex);
    // There is no event to wait for when nothing should happen, so a fixed time gives a viewer the
    // chance to appear wrongly.
    QTest::qWait(200);
    EXPECT_EQ(OpenViewer(), nullptr);
}

TEST_F(DesktopLinksTest, AddressesNoProgramTakesAreShownToCopy) {
    SetDesktopOpener(QStringLiteral("no-such-opener"));
    const auto site = MessageOf([&] { VisitMakerSite(&owner); });
    EXPECT_TRUE(site.first.contains(ProgramModule().LoadString(StringWebAddress)))
        << site.first.toStdString();
    EXPECT_TRUE(site.second);

    // The first half covers an opener that cannot start, this half one that starts and reports
    // failure, now with German text.
    SetDesktopOpener(QStringLiteral("false"));
    LoadLanguageLibrary(1);
    const auto mail = MessageOf([&] { MailMaker(&owner); });
    EXPECT_TRUE(mail.first.startsWith("Kein E-Mail-Programm")) << mail.first.toStdString();
    EXPECT_TRUE(mail.first.endsWith("\n" + MakerMailAddress()));
    EXPECT_TRUE(mail.second);
}

TEST_F(DesktopLinksTest, MissingHelpPagesSayWhereTheyBelong) {
    QTemporaryDir empty;
    const auto missing =
        MessageOf([&] { OpenHelpIndex(&owner, QDir(empty.path()).filePath("Help/index.html")); });
    // The message ends with the folder that should hold the pages, not with the path of
    // index.html.
    EXPECT_TRUE(missing.first.endsWith(QDir(empty.path()).filePath("Help")))
        << missing.first.toStdString();
    EXPECT_EQ(OpenViewer(), nullptr);
}

TEST(HelpViewer, PagesAndImagesAreReadBoundedAndSpecialFilesNotAtAll) {
    QTemporaryDir folder;
    const QDir dir(folder.path());
    const QByteArray fifo = QFile::encodeName(dir.filePath("fifo.png"));
    // Opening a FIFO for reading blocks until a writer comes, and none ever does here.
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    // A picture whose header promises 7000 x 7000 pixels: 196 MB once unpacked.
    {
        // The inner block ends before the viewer is built, so the QFile destructors have flushed
        // and closed all three files by then.
        QFile bomb(dir.filePath("bomb.ppm"));
        ASSERT_TRUE(bomb.open(QIODevice::WriteOnly));
        bomb.write("P6\n7000 7000\n255\n" + QByteArray(300, '\x7f'));
        QFile big(dir.filePath("big.html"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // The 15 bytes of markup come on top of MaxPageBytes spaces, which puts the page 15 bytes
        // over the limit.
        big.write("<p>enormous</p>" + QByteArray(CHelpBrowser::MaxPageBytes, ' '));
        QFile page(dir.filePath("page.html"));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<p>readable</p><img src=\"fifo.png\"><img src=\"/dev/zero\">"
                   "<img src=\"bomb.ppm\"><img src=\"http://example.org/a.png\">");
    }
    CHelpViewer viewer(nullptr);
    viewer.ShowPage(dir.filePath("page.html")); // would wait on the FIFO for ever
    QTextBrowser* browser = viewer.Browser();
    EXPECT_TRUE(browser->toPlainText().contains("readable"));
    for (const char* image : {"fifo.png", "/dev/zero", "bomb.ppm", "http://example.org/a.png"}) {
        // Resolving works as for a link in the page: fifo.png lands in the temporary folder,
        // /dev/zero becomes an absolute file URL and the http address stays as it is.
        const QUrl url = QUrl::fromLocalFile(dir.filePath("page.html")).resolved(QUrl(image));
        const QImage shown =
            browser->loadResource(QTextDocument::ImageResource, url).value<QImage>();
        EXPECT_EQ(shown.size(), QSize(1, 1)) << image; // an empty stand-in
    }
    // A page past the limit is not read: the viewer says why.
    viewer.ShowPage(dir.filePath("big.html"));
    EXPECT_FALSE(browser->toPlainText().contains("enormous"));
    EXPECT_TRUE(browser->toPlainText().contains("longer than 1048576 bytes"))
        << browser->toPlainText().toStdString();
    viewer.close();
}

TEST(MakerAddresses, PlaceholdersAreNotRealAddresses) {
    const struct {
        const char* address;
        bool real;
    } cases[] = {
        {"https://www.tessarine.example", false}, {"www.tessarine.example", false},
        {"support@tessarine.example", false},     {"https://example.org/tessarine", false},
        {"mail@sub.example.com", false},          {"", false},
        {"https://tessarine.org", true},          {"games@tessarine.org", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsRealAddress(QString::fromUtf8(c.address)), c.real) << c.address;
    }
    // The program's own addresses are placeholders so far.
    EXPECT_FALSE(MakerSiteConfigured());
    EXPECT_FALSE(MakerMailConfigured());
}

TEST(QtDesktop, NoticesShareOneBoxThatLeavesThePlayGoingOn) {
    QWidget owner;
    owner.show();
    CQtDesktop desktop;
    desktop.AttachMainWindow(&owner, nullptr);
    desktop.ShowNotice("saving fails");
    desktop.ShowNotice("saving works again");
    // The box is found as a child of owner. One box with the second text means that the second
    // notice replaced the first instead of stacking on it.
    const QList<QMessageBox*> boxes = owner.findChildren<QMessageBox*>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0]->text(), u"saving works again");
    EXPECT_TRUE(boxes[0]->isVisible());
    EXPECT_FALSE(boxes[0]->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    boxes[0]->close();
    // Detaches the desktop from owner while both still exist.
    desktop.AttachMainWindow(nullptr, nullptr);
}

} // namespace
