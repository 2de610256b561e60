#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// What the game asks of the desktop it runs on: message boxes, file dialogs,
// strings of the language in force and the main window's controls. The window
// program implements it with Qt; the command-line tool, the tests and the fuzz
// targets use the headless one (platform/headless_desktop.h).
namespace platform {

enum class MessageIcon { Information, Question, Error };
enum class MessageButtons {
    Ok,
    YesNo,
    YesNoCancel,
    SaveDiscardCancel, // before a game in progress is left
};
enum class MessageAnswer { Ok, Yes, No, Cancel, Save, Discard };

// A file dialog: the filter ("Name (*.ext)|*.ext||"), the extension added to a
// name typed without one, and the handheld's dialog flags.
struct FileDialogSpec {
    std::string filter;
    std::string defaultExtension;
    uint32_t flags = 0;
    std::string suggestedName; // the name a save dialog starts with, if any
};

// The two sums typed into the Cross Sums dialog; 0 means no sum.
struct CrossSums {
    int32_t across = 0;
    int32_t down = 0;
};

// Which buttons of the digit pad the main window shows.
enum class PadLayout {
    Hidden,    // no puzzle: no pad
    HandEntry, // writing in a puzzle: "-" and "X"
    Digits,    // playing: "-" and "1" to "9"
};

class Desktop {
public:
    virtual ~Desktop() = default;

    // A modal message box owned by the main window; returns the button chosen.
    virtual MessageAnswer ShowMessage(std::string_view text, std::string_view caption,
                                      MessageIcon icon, MessageButtons buttons) = 0;

    // The save and open dialogs: the chosen path, or nothing when cancelled.
    virtual std::optional<std::string> AskSavePath(const FileDialogSpec& dialog) = 0;
    virtual std::optional<std::string> AskOpenPath(const FileDialogSpec& dialog) = 0;

    // Handles at most count pending window messages, so that the window can
    // paint before a long computation. Only painting may happen here: no input
    // is handled, so no command can start while a puzzle is generated.
    virtual void LetPendingMessagesThrough(int count) = 0;

    // A long computation: runs work away from the window's thread and returns
    // once it has ended. Meanwhile the window goes on painting and handles no
    // input. stop becomes true when the work is no longer wanted (the main
    // window was closed); work that looks at it should then end soon. work
    // must leave the game object alone. Without a window it simply runs here.
    using AsideWork = std::function<void(const std::atomic<bool>& stop)>;
    virtual void RunAside(const AsideWork& work) {
        const std::atomic<bool> never = false;
        work(never);
    }
    // As RunAside, and the window offers a Cancel meanwhile: pressing it (or
    // Escape) makes stop true as closing the window does.
    virtual void RunAsideWithCancel(const AsideWork& work) { RunAside(work); }

    // The string with this id from the language module in force, as UTF-8.
    virtual std::string LoadString(int id) = 0;

    // The Cross Sums dialog for a clue cell written in by hand, opened with the
    // cell's sums so far: the sums typed in, or nothing when it was cancelled.
    // A desktop without it never answers.
    virtual std::optional<CrossSums> AskCrossSums(const CrossSums& current) {
        static_cast<void>(current);
        return std::nullopt;
    }

    // A short notice that needs no answer and must not interrupt play (a save
    // of the game in progress failing, then working again): shown beside the
    // main window without taking the focus, each one replacing the last. A
    // desktop without a window writes it to the diagnostics' error stream.
    virtual void ShowNotice(std::string_view text);

    // The main window's controls.
    virtual void ShowPad(PadLayout layout) = 0;
    virtual void SetPenLabel(std::string_view text) = 0;
    virtual void SetStatusText(std::string_view text) = 0;
    // Invalidates the main window with erasing; it is painted with the next
    // pending messages.
    virtual void InvalidateMainWindow() = 0;
    // Invalidates the main window with its children and repaints it at once.
    virtual void RedrawMainWindow() = 0;
    // A puzzle has just been solved: the window may show it on the board for
    // a moment. Nothing happens without a window.
    virtual void ShowPuzzleSolved() {}
};

} // namespace platform
