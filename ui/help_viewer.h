#pragma once

#include <QWidget>

class QTextBrowser;
class QToolButton;

// The program's own help window, for a desktop without a browser: shows the
// help pages and follows their links, the language bar and the contents
// included. Links that leave the pages (web and mail addresses) go to the
// desktop, as Visit and Send us a Mail do.
class CHelpViewer : public QWidget {
    Q_OBJECT

public:
    explicit CHelpViewer(QWidget* owner);

    // Shows a page (a local file) and brings the window to the front.
    void ShowPage(const QString& path);

    QTextBrowser* Browser() const { return m_browser; }

private:
    void FollowLink(const QUrl& link);

    QTextBrowser* m_browser = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
};
