#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class CLanguageModule;
class QWidget;

// Hands an address (a web page, a "mailto:" address, a local page) to the
// desktop's opener, "xdg-open". failed runs when there is no opener or it
// cannot start (at once), or when it reports that nothing took the address
// (once it has ended); nothing runs when it succeeds.
void OpenOnDesktop(const QUrl& address, const std::function<void()>& failed);

// The opener program; "xdg-open" unless set.
void SetDesktopOpener(const QString& program);

// The help page of a module's language in the folder of the help index
// ("index-de.html" beside "index.html"); the index itself when the
// language has no page of its own.
QString HelpPageFor(const QString& helpIndex, const CLanguageModule& module);

// Help Index: the help page of the language in force, in the desktop's
// browser, or in the program's own help viewer when no browser takes it. A
// message says where the pages belong when they are missing.
void OpenHelpIndex(QWidget* owner, const QString& helpIndex);

// A web or "mailto:" address on the desktop; when no program takes it, a
// message box owned by owner shows the address so that the player can copy it.
void OpenAddress(QWidget* owner, const QUrl& address);

// Visit and Send us a Mail: the maker's web site, or a mail to the support
// address with the subject "Tessarine", through OpenAddress.
void VisitMakerSite(QWidget* owner);
void MailMaker(QWidget* owner);

// Whether the maker's web site and mail address are real ones: an address
// under a name reserved for examples (".example", "example.com" and the
// like) is a placeholder, which Visit, Mail and the About box leave out.
bool IsRealAddress(const QString& address);
bool MakerSiteConfigured();
bool MakerMailConfigured();
