/*
 * Hands web, mail and help addresses to an external opener process and falls back to a window of
 * the program's own when that fails. OpenHelpIndex and OpenAddress both go through OpenOnDesktop
 * and pass it a callback holding what their fallback needs, since a failure may be reported long
 * after the caller has returned. The opener's name and the help viewer are static and shared by
 * all calls. The address checks at the end start nothing; they judge only the text of an address.
 */
#include "ui/desktop_links.h"

#include "resources/resource_ids.h"
#include "ui/help_viewer.h"
#include "ui/language_module.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Returned by reference so that SetDesktopOpener can replace the name; OpenOnDesktop looks it up
// afresh for each address.
QString& Opener() {
    static QString program = QStringLiteral("xdg-open");
    return program;
}

// An information box whose text the player can select and copy.
void ShowCopyableMessage(QWidget* owner, int textId, const QString& value) {
    QMessageBox box(QMessageBox::Information, LanguageModule().LoadString(StringAppName),
                    LanguageModule().LoadString(textId).replace(QStringLiteral("%s"), value),
                    QMessageBox::Ok, owner);
    // Keeps characters such as < and & in a path or address from being read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.exec();
}

// The help viewer of the running program, made when first needed.
QPointer<CHelpViewer>& Viewer() {
    // QPointer becomes null when the viewer is destroyed, so the null test in OpenHelpIndex then
    // makes a new one instead of using a dangling pointer.
    static QPointer<CHelpViewer> viewer;
    return viewer;
}

} // namespace

void SetDesktopOpener(const QString& program) {
    Opener() = program;
}

void OpenOnDesktop(const QUrl& address, const std::function<void()>& failed) {
    const QString program = QStandardPaths::findExecutable(Opener());
    if (program.isEmpty()) {
        // Here failed runs before this function returns, so callers must be ready for that as well
        // as for a later call.
        failed();
        return;
    }
    // The process is left running when the program ends, so that a browser
    // it started stays open; it deletes itself once it has ended.
    auto* opener = new QProcess;
    QObject::connect(opener, &QProcess::errorOccurred,
                     [opener, failed](QProcess::ProcessError error) {
                         // A process that never started emits no finished signal, so this branch
                         // has to report and delete by itself. Other errors are left alone: a
                         // crash also emits finished, and handling it here too would run failed
                         // twice.
                         if (error == QProcess::FailedToStart) {
                             failed();
                             opener->deleteLater();
                         }
                     });
    QObject::connect(opener, &QProcess::finished,
                     [opener, failed](int exitCode, QProcess::ExitStatus status) {
                         // The exit code means nothing after a crash, so the status is tested as
                         // well.
                         if (status != QProcess::NormalExit || exitCode != 0) {
                             failed();
                         }
                         // Deletion is deferred because the object is still emitting this signal.
                         opener->deleteLater();
                     });
    // The opener reads end of file at once instead of waiting on a pipe nobody writes to.
    opener->setStandardInputFile(QProcess::nullDevice());
    // The address goes as one argument with no shell between, so characters such as & need no
    // quoting.
    opener->start(program, {address.toString(QUrl::FullyEncoded)});
}

QString HelpPageFor(const QString& helpIndex, const CLanguageModule& module) {
    const QFileInfo index(helpIndex);
    QString name;
    if (module.Name() == u"german") {
        name = QStringLiteral("index-de.html");
    } else if (module.Name() == u"norwegian") {
        name = QStringLiteral("index-nb.html");
    } else if (module.Name() == u"french") {
        name = QStringLiteral("index-fr.html");
    }
    // For "german" and an index in /help this gives /help/index-de.html, returned only if that
    // file exists. With an unlisted language name is empty and the index is returned.
    const QString page = index.dir().filePath(name);
    return !name.isEmpty() && QFileInfo(page).isFile() ? page : index.filePath();
}

void OpenHelpIndex(QWidget* owner, const QString& helpIndex) {
    const QString page = HelpPageFor(helpIndex, LanguageModule());
    // HelpPageFor returns the index unchecked, so this is where a missing index is noticed.
    if (!QFileInfo(page).isFile()) {
        ShowCopyableMessage(owner, StringHelpMissing, QFileInfo(helpIndex).absolutePath());
        return;
    }
    // The callback may run after the owner window is gone; the QPointer is then null and the
    // viewer is made without an owner.
    OpenOnDesktop(QUrl::fromLocalFile(page), [owner = QPointer<QWidget>(owner), page] {
        if (Viewer() == nullptr) {
            Viewer() = new CHelpViewer(owner);
        }
        Viewer()->ShowPage(page);
    });
}

void OpenAddress(QWidget* owner, const QUrl& address) {
    const bool mail = address.scheme() == u"mailto";
    // The path of a mail address leaves out the scheme and the subject, so the player copies the
    // bare address.
    const QString shown = mail ? address.path() : address.toString();
    OpenOnDesktop(address, [owner = QPointer<QWidget>(owner), mail, shown] {
        ShowCopyableMessage(owner, mail ? StringNoMailProgram : StringNoWebBrowser, shown);
    });
}

void VisitMakerSite(QWidget* owner) {
    OpenAddress(owner, QUrl::fromUserInput(LanguageModule().LoadString(StringWebAddress)));
}

void MailMaker(QWidget* owner) {
    OpenAddress(owner, QUrl(QStringLiteral("mailto:%1?Subject=Tessarine").arg(MakerMailAddress())));
}

bool IsRealAddress(const QString& address) {
    const QString host = address.contains(u'@') ? address.section(u'@', -1).toLower()
                                                : QUrl::fromUserInput(address).host().toLower();
    if (host.isEmpty() || !host.contains(u'.')) {
        return false;
    }
    for (const QString& reserved : {QStringLiteral(".example"), QStringLiteral(".invalid"),
                                    QStringLiteral(".test"), QStringLiteral(".localhost")}) {
        // The leading dot limits the match to a whole last label: "site.test" is refused,
        // "site.contest" is not.
        if (host.endsWith(reserved)) {
            return false;
        }
    }
    for (const QString& reserved : {QStringLiteral("example.com"), QStringLiteral("example.net"),
                                    QStringLiteral("example.org")}) {
        // Matches the reserved name and its subdomains, but not a longer name that merely ends in
        // the same letters.
        if (host == reserved || host.endsWith(u'.' + reserved)) {
            return false;
        }
    }
    return true;
}

bool MakerSiteConfigured() {
    return IsRealAddress(LanguageModule().LoadString(StringWebAddress));
}

bool MakerMailConfigured() {
    return IsRealAddress(MakerMailAddress());
}
