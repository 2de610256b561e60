/*
 * Lets game code run where no window may open. Message texts are kept in the order they arrive for
 * a test to inspect, both file dialogs report that no path was chosen, and the display calls do
 * nothing.
 */
#pragma once

#include "platform/desktop.h"

#include <string>
#include <vector>

// A desktop without windows for the tests: records the messages it is asked
// to show and answers each with Ok or Yes.
class CTestDesktop : public platform::Desktop {
public:
    platform::MessageAnswer ShowMessage(std::string_view text, std::string_view,
                                        platform::MessageIcon,
                                        platform::MessageButtons buttons) override {
        // Copied into a string, as the view need not outlive the call.
        messages.emplace_back(text);
        // Only YesNo is told apart; other button sets get Ok.
        return buttons == platform::MessageButtons::YesNo ? platform::MessageAnswer::Yes
                                                          : platform::MessageAnswer::Ok;
    }
    std::optional<std::string> AskSavePath(const platform::FileDialogSpec&) override {
        return std::nullopt;
    }
    std::optional<std::string> AskOpenPath(const platform::FileDialogSpec&) override {
        return std::nullopt;
    }
    void LetPendingMessagesThrough(int) override {}
    std::string LoadString(int) override { return {}; }
    void ShowPad(platform::PadLayout) override {}
    void SetPenLabel(std::string_view) override {}
    void SetStatusText(std::string_view) override {}
    void InvalidateMainWindow() override {}
    void RedrawMainWindow() override {}

    std::vector<std::string> messages;
};
