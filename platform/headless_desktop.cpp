/*
 * Stands in for a user: requests are recorded and answered from fields set beforehand. Messages
 * with only an OK button are answered at once, while other questions use up the prepared answers
 * in order. The base class's notice, also defined here, goes to the diagnostics' error stream.
 */
#include "platform/headless_desktop.h"

#include "platform/diagnostics.h"
#include "platform/string_table.h"

#include <ostream>

namespace platform {

void Desktop::ShowNotice(std::string_view text) {
    DiagnosticsErr() << text << '\n';
}

MessageAnswer HeadlessDesktop::ShowMessage(std::string_view text, std::string_view caption,
                                           MessageIcon icon, MessageButtons buttons) {
    messages.push_back({std::string(text), std::string(caption), icon, buttons});
    // The callback runs before the queue is looked at, so it can still add the answer to this very
    // question.
    if (onMessage) {
        onMessage(messages.back());
    }
    if (buttons == MessageButtons::Ok) {
        return MessageAnswer::Ok;
    }
    if (answers.empty()) {
        unplannedQuestions.emplace_back(text);
        return laterAnswer;
    }
    const MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<std::string> HeadlessDesktop::AskSavePath(const FileDialogSpec& dialog) {
    dialogs.push_back(dialog);
    return savePath;
}

std::optional<std::string> HeadlessDesktop::AskOpenPath(const FileDialogSpec& dialog) {
    dialogs.push_back(dialog);
    return openPath;
}

std::string HeadlessDesktop::LoadString(int id) {
    return StringOf(EnglishStrings(), id);
}

std::optional<CrossSums> HeadlessDesktop::AskCrossSums(const CrossSums& current) {
    ++crossSumQuestions;
    crossSumsShown = current;
    return crossSums;
}

} // namespace platform
