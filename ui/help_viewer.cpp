/*
 * Shows local help pages in a window with Back and Forward. ShowPage and FollowLink both hand a
 * page to the browser's setSource, which asks loadResource for the page, its style sheets and its
 * pictures, so the limits on files are kept in that one place. A clicked link comes back to
 * FollowLink, which chooses between the browser and the desktop. The browser's own history drives
 * the two buttons.
 */
#include "ui/help_viewer.h"

#include "game/line_text.h"
#include "platform/files.h"
#include "resources/resource_ids.h"
#include "ui/desktop_links.h"
#include "ui/language_module.h"

#include <QBuffer>
#include <QFile>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeySequence>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// What a refused picture shows: nothing. It must be a picture all the same,
// or the document would go and load the file by its name itself.
QImage NoPicture() {
    QImage none(1, 1, QImage::Format_ARGB32);
    none.fill(Qt::transparent);
    return none;
}
} // namespace

// Gives bytes for pages and style sheets and a decoded image for pictures. A picture that fails at
// any step becomes the blank pixel; a local page that cannot be read becomes a message in its
// place.
QVariant CHelpBrowser::loadResource(int type, const QUrl& name) {
    const bool image = type == QTextDocument::ImageResource;
    const QUrl url = source().resolved(name);
    if (!url.isLocalFile()) {
        return image ? QVariant(NoPicture()) : QVariant();
    }
    const size_t limit = image ? MaxImageBytes : MaxPageBytes;
    std::string bytes;
    const std::string path = QFile::encodeName(url.toLocalFile()).toStdString();
    const platform::ReadResult read = platform::ReadFile(path, limit, bytes);
    if (read != platform::ReadResult::Read) {
        if (type != QTextDocument::HtmlResource) {
            // A missing picture or style sheet leaves the page readable.
            return image ? QVariant(NoPicture()) : QVariant();
        }
        const std::string text =
            FillStrings(LanguageModule().LoadString(StringHelpPageRefused).toStdString(),
                        {url.toLocalFile().toStdString(), platform::ReadFailureText(read, limit)});
        // The message is shown as a page, so a less-than sign or an ampersand in the path must not
        // be taken for markup.
        return QString::fromStdString(text).toHtmlEscaped();
    }
    QByteArray content(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (!image) {
        return content;
    }
    // The size is read from the header before any pixel is unpacked.
    QBuffer buffer(&content);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // Each side is bounded by itself: 4096 x 4096 passes and takes 64 MiB at four bytes a pixel,
    // while 4097 x 1 is refused.
    if (!size.isValid() || size.width() > MaxImageSide || size.height() > MaxImageSide) {
        return NoPicture();
    }
    const QImage picture = reader.read();
    // A good header can be followed by broken data, which reads as a null image.
    return picture.isNull() ? NoPicture() : picture;
}

CHelpViewer::CHelpViewer(QWidget* owner) : QWidget(owner, Qt::Window) {
    // Closing destroys the window and its children, so a pointer to it must not be used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    const auto addButton = [this](QStyle::StandardPixmap icon) {
        auto* button = new QToolButton(this);
        button->setIcon(style()->standardIcon(icon));
        button->setEnabled(false);
        return button;
    };
    m_back = addButton(QStyle::SP_ArrowBack);
    m_forward = addButton(QStyle::SP_ArrowForward);

    m_browser = new CHelpBrowser(this);
    // Links are followed here: pages in the browser, addresses on the desktop.
    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &CHelpViewer::FollowLink);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QWidget::setEnabled);
    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    // The shortcuts work even while a button is disabled; with no page to go to, backward and
    // forward do nothing.
    for (const auto& [key, step] : {std::pair{QKeySequence::Back, &QTextBrowser::backward},
                                    std::pair{QKeySequence::Forward, &QTextBrowser::forward}}) {
        connect(new QShortcut(key, this), &QShortcut::activated, m_browser, step);
    }
    connect(new QShortcut(QKeySequence::Close, this), &QShortcut::activated, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);
    resize(640, 720);
}

void CHelpViewer::ShowPage(const QString& path) {
    // In the language in force, which may have changed since the last page.
    setWindowTitle(LanguageModule().LoadString(StringHelpCaption));
    setWindowIcon(LanguageModule().Icon());
    for (const auto& [button, textId] :
         {std::pair{m_back, StringHelpBack}, std::pair{m_forward, StringHelpForward}}) {
        button->setToolTip(LanguageModule().LoadString(textId));
        // The buttons carry only an icon, so a screen reader depends on this name.
        button->setAccessibleName(button->toolTip());
    }
    m_browser->setSource(QUrl::fromLocalFile(path));
    show();
    raise();
    activateWindow();
}

void CHelpViewer::FollowLink(const QUrl& link) {
    // On the page /help/index.html the link rules.html becomes /help/rules.html; a full web or
    // mail address stays as it is.
    const QUrl target = m_browser->source().resolved(link);
    if (target.isLocalFile()) {
        m_browser->setSource(target);
        return;
    }
    OpenAddress(this, target);
}
