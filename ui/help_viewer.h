#pragma once

#include <QTextBrowser>
#include <QWidget>

class QToolButton;

// The viewer's browser: it reads pages, style sheets and images only through
// the program's bounded reader, so that a help file that is a FIFO, a device
// or huge, or an image that would unpack to a huge picture, is refused rather
// than waited on or held in memory. Nothing is fetched from the network.
class CHelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    static constexpr size_t MaxPageBytes = 1024 * 1024;
    static constexpr size_t MaxImageBytes = 8 * 1024 * 1024;
    static constexpr int MaxImageSide = 4096;

    QVariant loadResource(int type, const QUrl& name) override;
};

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

    CHelpBrowser* m_browser = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
};
