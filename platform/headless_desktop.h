#pragma once

#include "platform/desktop.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A message box as the game showed it.
struct ShownMessage {
    std::string text;
    std::string caption;
    MessageIcon icon;
    MessageButtons buttons;
};

// A desktop without windows, for the command-line tool, the tests and the fuzz
// targets: it records every message box, file dialog and control change, and
// answers questions and dialogs as its fields say. Strings are the English ones.
class HeadlessDesktop : public Desktop {
public:
    MessageAnswer ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon,
                              MessageButtons buttons) override;
    std::optional<std::string> AskSavePath(const FileDialogSpec& dialog) override;
    std::optional<std::string> AskOpenPath(const FileDialogSpec& dialog) override;
    void LetPendingMessagesThrough(int count) override { messagesLetThrough += count; }
    // Work run aside sees asideStop as its stop, when set.
    void RunAside(const AsideWork& work) override {
        if (asideStop != nullptr) {
            work(*asideStop);
        } else {
            Desktop::RunAside(work);
        }
    }
    std::string LoadString(int id) override;
    std::optional<CrossSums> AskCrossSums(const CrossSums& current) override;
    void ShowNotice(std::string_view text) override { notices.emplace_back(text); }
    void ShowPad(PadLayout layout) override { pads.push_back(layout); }
    void SetPenLabel(std::string_view text) override { penLabel = text; }
    void SetStatusText(std::string_view text) override { statusText = text; }
    void InvalidateMainWindow() override { ++invalidations; }
    void RedrawMainWindow() override { ++redraws; }

    // Every message box shown, in order; onMessage, when set, sees each as it comes.
    std::vector<ShownMessage> messages;
    std::function<void(const ShownMessage&)> onMessage;
    // The answers to Yes/No questions, in order. Once they have run out, a
    // question gets laterAnswer and its text is kept in unplannedQuestions.
    std::deque<MessageAnswer> answers;
    MessageAnswer laterAnswer = MessageAnswer::Yes;
    std::vector<std::string> unplannedQuestions;

    // What the save and open dialogs answer (nothing: cancelled), and the
    // dialogs asked for.
    std::optional<std::string> savePath;
    std::optional<std::string> openPath;
    std::vector<FileDialogSpec> dialogs;

    // The Cross Sums dialog's answer (nothing: dismissed) and how often it was asked.
    std::optional<CrossSums> crossSums;
    int crossSumQuestions = 0;
    CrossSums crossSumsShown; // the sums the last question opened with

    // Every notice shown, in order.
    std::vector<std::string> notices;

    // What the main window's controls were told.
    std::vector<PadLayout> pads;
    std::string penLabel;
    std::string statusText;
    int redraws = 0;
    int invalidations = 0;
    int messagesLetThrough = 0;
    const std::atomic<bool>* asideStop = nullptr;
};

} // namespace platform
