#pragma once

#include "platform/desktop.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <memory>
#include <optional>
#include <string>

// The main window's side of the desktop: the controls the game sets.
class CMainWindowControls {
public:
    virtual ~CMainWindowControls() = default;
    virtual void ShowPad(platform::PadLayout layout) = 0;
    virtual void SetPenLabel(std::string_view text) = 0;
    virtual void SetStatusText(std::string_view text) = 0;
    // Marks the window for painting with the next pending messages.
    virtual void InvalidateMainWindow() = 0;
    // Brings the window up to date and paints it at once.
    virtual void RedrawMainWindow() = 0;
    // Shows on the board for a moment that the puzzle has just been solved.
    virtual void ShowPuzzleSolved() {}
};

// The game's desktop on Qt: message boxes and file dialogs owned by the main
// window, strings from the language module in force, and the main window's
// controls once a window is attached (until then those calls do nothing).
// Once the main window is closed, work run aside is asked to stop and no
// further message box is shown.
class CQtDesktop : public platform::Desktop {
public:
    CQtDesktop();
    ~CQtDesktop() override;
    CQtDesktop(const CQtDesktop&) = delete;
    CQtDesktop& operator=(const CQtDesktop&) = delete;

    // owner is the window the boxes belong to; controls may be null.
    void AttachMainWindow(QWidget* owner, CMainWindowControls* controls);

    platform::MessageAnswer ShowMessage(std::string_view text, std::string_view caption,
                                        platform::MessageIcon icon,
                                        platform::MessageButtons buttons) override;
    std::optional<std::string> AskSavePath(const platform::FileDialogSpec& dialog) override;
    std::optional<std::string> AskOpenPath(const platform::FileDialogSpec& dialog) override;
    // The next open dialog is not shown: it answers with path (a file handed
    // to the program on its command line); nothing shows it again.
    void AnswerNextOpenWith(std::optional<std::string> path) { m_nextOpenPath = std::move(path); }
    void LetPendingMessagesThrough(int count) override;
    // Runs the work on a thread of its own while the window's thread goes on
    // painting, with input held back until the work has ended.
    void RunAside(const AsideWork& work) override;
    // The same, with a Cancel button at the foot of the window: the one
    // control that takes input meanwhile, beside Escape and the window's close.
    void RunAsideWithCancel(const AsideWork& work) override;
    std::string LoadString(int id) override;
    std::optional<platform::CrossSums> AskCrossSums(const platform::CrossSums& current) override;
    // A box without modality that does not take the focus; a later notice
    // replaces the text of one still open.
    void ShowNotice(std::string_view text) override;
    void ShowPad(platform::PadLayout layout) override;
    void SetPenLabel(std::string_view text) override;
    void SetStatusText(std::string_view text) override;
    void InvalidateMainWindow() override;
    void RedrawMainWindow() override;
    void ShowPuzzleSolved() override;

private:
    class CCloseWatch;
    class CInputHold;
    void OnMainWindowClosed();
    void RunAside(const AsideWork& work, bool withCancel);

    QPointer<QWidget> m_owner;
    QPointer<QMessageBox> m_notice;
    std::optional<std::string> m_nextOpenPath;
    CMainWindowControls* m_controls = nullptr;
    std::unique_ptr<CCloseWatch> m_closeWatch;
    bool m_closed = false;
    std::atomic<bool>* m_asideStop = nullptr; // the stop of the work running aside
};
