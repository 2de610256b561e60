/*
 * Serves the game's requests to its surroundings with Qt: message boxes, file dialogs, texts,
 * notices and work on a second thread. AttachMainWindow supplies the window that owns the dialogs
 * and the controls that pad, label, status and redraw calls are passed on to. An event filter on
 * that window records its closing in m_closed, which stops work running aside and makes later
 * messages answer themselves. Long work runs in a thread while a local event loop keeps the window
 * painting, and a shared atomic flag asks that work to stop.
 */
#include "ui/qt_desktop.h"

#include "platform/diagnostics.h"
#include "resources/resource_ids.h"
#include "ui/dialogs.h"
#include "ui/file_dialogs.h"
#include "ui/language_module.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <thread>
#include <utility>

namespace {
// The one bit of a request's flags that is read here; the export's 0x1806 contains it.
constexpr uint32_t OverwritePrompt = 0x2;

// The length is passed along because a string_view need not end in a zero.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "Name (*.ext)|*.ext||" becomes Qt's "Name (*.ext)": the shown halves of the
// pairs, one per line.
QString QtFilter(const std::string& filter) {
    // The example splits into four parts, the last two empty. Index 0 is shown, index 2 is skipped
    // as empty, and the patterns at odd indexes are dropped, since Qt reads them from the
    // parentheses.
    const QStringList parts = QString::fromStdString(filter).split(u'|');
    QStringList shown;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (!parts[i].isEmpty()) {
            shown << parts[i];
        }
    }
    return shown.join(QStringLiteral(";;"));
}

// Shared by saving and opening. Saving accepts a name that does not exist yet, opening only an
// existing file; an empty choice becomes nullopt, which callers take as a cancel.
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
                         // Takes the first pattern of the filter: "SVG (*.svg)" gives "svg". A
                         // filter such as "All (*.*)" does not match and leaves the suffix as it
                         // was.
                         const QRegularExpressionMatch extension =
                             QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
                         if (extension.hasMatch()) {
                             dialog.setDefaultSuffix(extension.captured(1));
                         }
                     });
    // Qt asks before overwriting unless told not to, so only the absence of the bit needs an
    // option.
    if (save && (request.flags & OverwritePrompt) == 0) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    const QString chosen = RunFileDialog(dialog, QString::fromStdString(request.suggestedName));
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
    // Takes the filter off the window while m_closeWatch still exists.
    AttachMainWindow(nullptr, nullptr);
}

// The old window loses the filter before the new one gets it, so only the current window's close
// counts. Clearing m_closed lets messages appear again for the new window.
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
    // Set only while RunAside is on the stack, when it points to that call's local flag.
    if (m_asideStop != nullptr) {
        *m_asideStop = true;
    }
}

// While work runs aside with a Cancel: input reaches the Cancel button alone,
// and Escape anywhere counts as pressing it. Input to the window itself goes
// on, as Qt hands it from there to the widget under the mouse or in focus.
class CQtDesktop::CInputHold : public QObject {
public:
    // Installed on the application, the filter sees an event before its receiver does, whichever
    // widget that is.
    CInputHold(QWidget* cancel, std::atomic<bool>& stop) : m_cancel(cancel), m_stop(stop) {
        qApp->installEventFilter(this);
    }
    ~CInputHold() override { qApp->removeEventFilter(this); }
    CInputHold(const CInputHold&) = delete;
    CInputHold& operator=(const CInputHold&) = delete;

    bool eventFilter(QObject* receiver, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                m_stop = true;
                return true;
            }
            [[fallthrough]];
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: {
            // A receiver that is no widget, such as the native window, gets the event; returning
            // true for other widgets swallows it there.
            const auto* widget = qobject_cast<const QWidget*>(receiver);
            return widget != nullptr && widget != m_cancel;
        }
        default:
            return false;
        }
    }

private:
    QWidget* m_cancel;
    std::atomic<bool>& m_stop;
};

void CQtDesktop::RunAside(const AsideWork& work) {
    RunAside(work, false);
}

void CQtDesktop::RunAsideWithCancel(const AsideWork& work) {
    RunAside(work, true);
}

// Returns only when the work has ended, though the window stays alive meanwhile. There is one
// m_asideStop, so runs must not be nested: an inner one would clear the outer one's pointer.
void CQtDesktop::RunAside(const AsideWork& work, bool withCancel) {
    // Starts out true if the window is already closed, so the work sees the request to stop at
    // once.
    std::atomic<bool> stop = m_closed;
    m_asideStop = &stop;
    QEventLoop loop;
    // The work's diagnostics go where those of the window's thread go.
    std::ostream& err = platform::DiagnosticsErr();
    std::ostream& out = platform::DiagnosticsOut();
    std::thread worker([&] {
        const platform::DiagnosticsRedirect sameStreams(err, out);
        work(stop);
        // Queued because the loop belongs to the window's thread. If the work ends before exec
        // starts, the posted quit waits for the loop and is not lost.
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    if (withCancel && m_owner) {
        QPushButton cancel(Text(LoadString(StringCancel)), m_owner.data());
        cancel.setObjectName(QStringLiteral("asideCancel"));
        cancel.adjustSize();
        const QSize size = cancel.size();
        const int margin = size.height() / 2;
        // Centred near the lower edge: in a 400 by 300 window a button of 80 by 24 gets margin 12
        // and goes to (160, 264).
        cancel.move((m_owner->width() - size.width()) / 2,
                    m_owner->height() - size.height() - margin);
        QObject::connect(&cancel, &QPushButton::clicked, [&stop] { stop = true; });
        // A child created after its parent was shown stays hidden until shown itself. Raising puts
        // it above the board, and the focus lets the keyboard reach it.
        cancel.show();
        cancel.raise();
        cancel.setFocus();
        // Declared after the button, so it is destroyed first and never compares against a button
        // that is gone.
        const CInputHold hold(&cancel, stop);
        loop.exec();
    } else {
        // Paints, timers and the window's close are handled meanwhile; input
        // waits in the queue until the work has ended.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // The worker may still be returning after it posted quit, and it refers to stop and loop, so
    // both must outlive it. The pointer is cleared before stop goes out of scope.
    worker.join();
    m_asideStop = nullptr;
}

platform::MessageAnswer CQtDesktop::ShowMessage(std::string_view text, std::string_view caption,
                                                platform::MessageIcon icon,
                                                platform::MessageButtons buttons) {
    // A box owned by a closed window would stand alone after the program's
    // end was asked for; its question counts as declined.
    if (m_closed) {
        // Each set of buttons gets its most cautious answer, so callers need no case of their own
        // for a closed window.
        switch (buttons) {
        case platform::MessageButtons::Ok:
            return platform::MessageAnswer::Ok;
        case platform::MessageButtons::YesNo:
            return platform::MessageAnswer::No;
        case platform::MessageButtons::YesNoCancel:
        case platform::MessageButtons::SaveDiscardCancel:
            return platform::MessageAnswer::Cancel;
        }
    }
    QMessageBox box(m_owner.data());
    // Once the box is closed the keys, and the focus a screen reader follows,
    // go back to the window, also where no window manager hands them back.
    const auto giveBack = qScopeGuard([this] {
        // Checked again here because the window can go away while the box runs its own event loop.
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
    // Anything but Yes, including closing the box, counts as No.
    if (buttons == platform::MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? platform::MessageAnswer::Yes
                                              : platform::MessageAnswer::No;
    }
    if (buttons == platform::MessageButtons::YesNoCancel ||
        buttons == platform::MessageButtons::SaveDiscardCancel) {
        const bool save = buttons == platform::MessageButtons::SaveDiscardCancel;
        box.setStandardButtons(save ? QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel
                                    : QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(save ? QMessageBox::Save : QMessageBox::Yes);
        // Escape and the box's close button then answer Cancel, which the default case below
        // returns.
        box.setEscapeButton(QMessageBox::Cancel);
        switch (box.exec()) {
        case QMessageBox::Yes:
            return platform::MessageAnswer::Yes;
        case QMessageBox::No:
            return platform::MessageAnswer::No;
        case QMessageBox::Save:
            return platform::MessageAnswer::Save;
        case QMessageBox::Discard:
            return platform::MessageAnswer::Discard;
        default:
            return platform::MessageAnswer::Cancel;
        }
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return platform::MessageAnswer::Ok;
}

std::optional<std::string> CQtDesktop::AskSavePath(const platform::FileDialogSpec& dialog) {
    return AskPath(m_owner.data(), dialog, true);
}

std::optional<std::string> CQtDesktop::AskOpenPath(const platform::FileDialogSpec& dialog) {
    // A path set in advance is used once: the exchange empties m_nextOpenPath, so the following
    // call shows the dialog again.
    if (std::optional<std::string> path = std::exchange(m_nextOpenPath, std::nullopt)) {
        return path;
    }
    return AskPath(m_owner.data(), dialog, false);
}

void CQtDesktop::LetPendingMessagesThrough(int count) {
    // The main window's pending paint goes first (the wait picture before a
    // puzzle is generated), whether or not the platform has queued it yet.
    if (m_controls != nullptr) {
        m_controls->RedrawMainWindow();
    }
    // Handling one message may post another, hence the rounds. Clicks and keys stay queued, so the
    // player cannot start something new in the middle of the caller's work.
    for (int i = 0; i < count; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

std::string CQtDesktop::LoadString(int id) {
    // Gives UTF-8, which Text turns back into a QString where a widget needs it.
    return LanguageModule().LoadString(id).toStdString();
}

std::optional<platform::CrossSums> CQtDesktop::AskCrossSums(const platform::CrossSums& current) {
    CCrossSumDlg dialog(m_owner.data());
    dialog.m_horizontalSum = current.across;
    dialog.m_verticalSum = current.down;
    // The dialog works on its own copies of the sums; they reach the caller only on OK.
    if (dialog.DoModal() != IdOk) {
        return std::nullopt;
    }
    return platform::CrossSums{dialog.m_horizontalSum, dialog.m_verticalSum};
}

void CQtDesktop::ShowPad(platform::PadLayout layout) {
    // Without an attached window there are no controls, and this call, like the similar ones
    // below, does nothing.
    if (m_controls != nullptr) {
        m_controls->ShowPad(layout);
    }
}

void CQtDesktop::SetPenLabel(std::string_view text) {
    if (m_controls != nullptr) {
        m_controls->SetPenLabel(text);
    }
}

void CQtDesktop::ShowNotice(std::string_view text) {
    // With no open window to belong to, the notice is left to the base class.
    if (m_closed || m_owner == nullptr) {
        platform::Desktop::ShowNotice(text);
        return;
    }
    // A notice still open is reused and only gets the new text, so notices do not pile up. Closing
    // deletes the box, so m_notice has to read null afterwards for the next notice to create
    // another.
    if (m_notice == nullptr) {
        m_notice = new QMessageBox(m_owner.data());
        m_notice->setAttribute(Qt::WA_DeleteOnClose);
        // The notice must not take the keys from the board while the player is entering digits.
        m_notice->setAttribute(Qt::WA_ShowWithoutActivating);
        m_notice->setWindowModality(Qt::NonModal);
        m_notice->setIcon(QMessageBox::Information);
        m_notice->setTextFormat(Qt::PlainText);
        m_notice->setStandardButtons(QMessageBox::Ok);
    }
    m_notice->setWindowTitle(Text(LoadString(StringAppName)));
    m_notice->setText(Text(text));
    // Unlike exec in ShowMessage, this returns at once, and the game goes on with the notice open.
    m_notice->show();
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

void CQtDesktop::ShowPuzzleSolved() {
    if (m_controls != nullptr) {
        m_controls->ShowPuzzleSolved();
    }
}
