#include "ui/qt_desktop.h"

#include "platform/diagnostics.h"
#include "ui/dialogs.h"
#include "ui/file_dialogs.h"
#include "ui/language_module.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScopeGuard>
#include <thread>

namespace {
constexpr uint32_t OverwritePrompt = 0x2;

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "Name (*.ext)|*.ext||" becomes Qt's "Name (*.ext)": the shown halves of the
// pairs, one per line.
QString QtFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(u'|');
    QStringList shown;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (!parts[i].isEmpty()) {
            shown << parts[i];
        }
    }
    return shown.join(QStringLiteral(";;"));
}

std::optional<std::string> AskPath(QWidget* owner, const platform::FileDialogSpec& request,
                                   bool save) {
    QFileDialog dialog(owner);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(QtFilter(request.filter));
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    // With several types to save as, a name typed without extension takes
    // that of the type chosen.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) {
                         const QRegularExpressionMatch extension =
                             QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
                         if (extension.hasMatch()) {
                             dialog.setDefaultSuffix(extension.captured(1));
                         }
                     });
    if (save && (request.flags & OverwritePrompt) == 0) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    const QString chosen = RunFileDialog(dialog);
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return chosen.toStdString();
}
} // namespace

// Tells the desktop when the main window closes, and lets the close go on.
class CQtDesktop::CCloseWatch : public QObject {
public:
    explicit CCloseWatch(CQtDesktop& desktop) : m_desktop(desktop) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            m_desktop.OnMainWindowClosed();
        }
        return false;
    }

private:
    CQtDesktop& m_desktop;
};

CQtDesktop::CQtDesktop() : m_closeWatch(std::make_unique<CCloseWatch>(*this)) {}

CQtDesktop::~CQtDesktop() {
    AttachMainWindow(nullptr, nullptr);
}

void CQtDesktop::AttachMainWindow(QWidget* owner, CMainWindowControls* controls) {
    if (m_owner) {
        m_owner->removeEventFilter(m_closeWatch.get());
    }
    m_owner = owner;
    m_controls = controls;
    m_closed = false;
    if (m_owner) {
        m_owner->installEventFilter(m_closeWatch.get());
    }
}

void CQtDesktop::OnMainWindowClosed() {
    m_closed = true;
    if (m_asideStop != nullptr) {
        *m_asideStop = true;
    }
}

void CQtDesktop::RunAside(const AsideWork& work) {
    std::atomic<bool> stop = m_closed;
    m_asideStop = &stop;
    QEventLoop loop;
    // The work's diagnostics go where those of the window's thread go.
    std::ostream& err = platform::DiagnosticsErr();
    std::ostream& out = platform::DiagnosticsOut();
    std::thread worker([&] {
        const platform::DiagnosticsRedirect sameStreams(err, out);
        work(stop);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // Paints, timers and the window's close are handled meanwhile; input
    // waits in the queue until the work has ended.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    m_asideStop = nullptr;
}

platform::MessageAnswer CQtDesktop::ShowMessage(std::string_view text, std::string_view caption,
                                                platform::MessageIcon icon,
                                                platform::MessageButtons buttons) {
    // A box owned by a closed window would stand alone after the program's
    // end was asked for; its question counts as declined.
    if (m_closed) {
        return buttons == platform::MessageButtons::YesNo ? platform::MessageAnswer::No
                                                          : platform::MessageAnswer::Ok;
    }
    QMessageBox box(m_owner.data());
    // Once the box is closed the keys, and the focus a screen reader follows,
    // go back to the window, also where no window manager hands them back.
    const auto giveBack = qScopeGuard([this] {
        if (m_owner != nullptr) {
            m_owner->activateWindow();
        }
    });
    box.setWindowTitle(Text(caption));
    // The game's texts are plain: a "<" in a translation must not start markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(Text(text));
    switch (icon) {
    case platform::MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case platform::MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case platform::MessageIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    if (buttons == platform::MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? platform::MessageAnswer::Yes
                                              : platform::MessageAnswer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return platform::MessageAnswer::Ok;
}

std::optional<std::string> CQtDesktop::AskSavePath(const platform::FileDialogSpec& dialog) {
    return AskPath(m_owner.data(), dialog, true);
}

std::optional<std::string> CQtDesktop::AskOpenPath(const platform::FileDialogSpec& dialog) {
    return AskPath(m_owner.data(), dialog, false);
}

void CQtDesktop::LetPendingMessagesThrough(int count) {
    // The main window's pending paint goes first (the wait picture before a
    // puzzle is generated), whether or not the platform has queued it yet.
    if (m_controls != nullptr) {
        m_controls->RedrawMainWindow();
    }
    for (int i = 0; i < count; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

std::string CQtDesktop::LoadString(int id) {
    return LanguageModule().LoadString(id).toStdString();
}

std::optional<platform::CrossSums> CQtDesktop::AskCrossSums(const platform::CrossSums& current) {
    CCrossSumDlg dialog(m_owner.data());
    dialog.m_horizontalSum = current.across;
    dialog.m_verticalSum = current.down;
    if (dialog.DoModal() != IdOk) {
        return std::nullopt;
    }
    return platform::CrossSums{dialog.m_horizontalSum, dialog.m_verticalSum};
}

void CQtDesktop::ShowPad(platform::PadLayout layout) {
    if (m_controls != nullptr) {
        m_controls->ShowPad(layout);
    }
}

void CQtDesktop::SetPenLabel(std::string_view text) {
    if (m_controls != nullptr) {
        m_controls->SetPenLabel(text);
    }
}

void CQtDesktop::SetStatusText(std::string_view text) {
    if (m_controls != nullptr) {
        m_controls->SetStatusText(text);
    }
}

void CQtDesktop::InvalidateMainWindow() {
    if (m_controls != nullptr) {
        m_controls->InvalidateMainWindow();
    }
}

void CQtDesktop::RedrawMainWindow() {
    if (m_controls != nullptr) {
        m_controls->RedrawMainWindow();
    }
}
