#include "ui/help_viewer.h"

#include "resources/resource_ids.h"
#include "ui/desktop_links.h"
#include "ui/language_module.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

CHelpViewer::CHelpViewer(QWidget* owner) : QWidget(owner, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    const auto addButton = [this](QStyle::StandardPixmap icon) {
        auto* button = new QToolButton(this);
        button->setIcon(style()->standardIcon(icon));
        button->setEnabled(false);
        return button;
    };
    m_back = addButton(QStyle::SP_ArrowBack);
    m_forward = addButton(QStyle::SP_ArrowForward);

    m_browser = new QTextBrowser(this);
    // Links are followed here: pages in the browser, addresses on the desktop.
    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &CHelpViewer::FollowLink);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QWidget::setEnabled);
    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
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
        button->setAccessibleName(button->toolTip());
    }
    m_browser->setSource(QUrl::fromLocalFile(path));
    show();
    raise();
    activateWindow();
}

void CHelpViewer::FollowLink(const QUrl& link) {
    const QUrl target = m_browser->source().resolved(link);
    if (target.isLocalFile()) {
        m_browser->setSource(target);
        return;
    }
    OpenAddress(this, target);
}
