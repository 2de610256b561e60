/*
 * Checks the desktop that answers message boxes and dialogs from fields set beforehand instead of
 * asking a user. The tests fill in the answers, make the calls the program would make, then read
 * back what the desktop recorded about them.
 */
#include "platform/headless_desktop.h"
#include "resources/resource_ids.h"

#include <gtest/gtest.h>

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

TEST(HeadlessDesktopTest, AnswersQuestionsInTurnThenWithTheLaterAnswer) {
    platform::HeadlessDesktop desktop;
    desktop.answers = {MessageAnswer::No, MessageAnswer::Yes};
    desktop.laterAnswer = MessageAnswer::No;
    std::vector<std::string> seen;
    desktop.onMessage = [&](const platform::ShownMessage& message) {
        seen.push_back(message.text);
    };

    EXPECT_EQ(desktop.ShowMessage("q1", "T", MessageIcon::Question, MessageButtons::YesNo),
              MessageAnswer::No);
    // A plain message takes no answer from the list.
    EXPECT_EQ(desktop.ShowMessage("note", "T", MessageIcon::Information, MessageButtons::Ok),
              MessageAnswer::Ok);
    EXPECT_EQ(desktop.ShowMessage("q2", "T", MessageIcon::Question, MessageButtons::YesNo),
              MessageAnswer::Yes);
    EXPECT_TRUE(desktop.unplannedQuestions.empty());
    // Both planned answers are used up, so laterAnswer is given and the question is noted as
    // unplanned.
    EXPECT_EQ(desktop.ShowMessage("q3", "T", MessageIcon::Question, MessageButtons::YesNo),
              MessageAnswer::No);

    EXPECT_EQ(desktop.unplannedQuestions, std::vector<std::string>{"q3"});
    EXPECT_EQ(seen, (std::vector<std::string>{"q1", "note", "q2", "q3"}));
    // An ASSERT, since the checks below index the list.
    ASSERT_EQ(desktop.messages.size(), 4u);
    EXPECT_EQ(desktop.messages[1].caption, "T");
    EXPECT_EQ(desktop.messages[1].icon, MessageIcon::Information);
    EXPECT_EQ(desktop.messages[1].buttons, MessageButtons::Ok);
}

TEST(HeadlessDesktopTest, DialogsAnswerAsToldAndAreRecorded) {
    platform::HeadlessDesktop desktop;
    // No path to open has been set, which acts like a cancelled dialog; the call is recorded all
    // the same, as entry 0.
    EXPECT_EQ(desktop.AskOpenPath({"Puzzles (*.kpz)|*.kpz||", "kpz", 0, {}}), std::nullopt);
    desktop.savePath = "/tmp/a.kpz";
    EXPECT_EQ(desktop.AskSavePath({"Puzzles (*.kpz)|*.kpz||", "kpz", 2, {}}), "/tmp/a.kpz");
    ASSERT_EQ(desktop.dialogs.size(), 2u);
    EXPECT_EQ(desktop.dialogs[1].flags, 2u);

    EXPECT_EQ(desktop.AskCrossSums({}), std::nullopt);
    desktop.crossSums = platform::CrossSums{12, 3};
    // The answer 12 comes from crossSums; the argument {4, 5} is only kept in crossSumsShown. The
    // count of 2 below includes the first question, which got no answer.
    EXPECT_EQ(desktop.AskCrossSums({4, 5})->across, 12);
    EXPECT_EQ(desktop.crossSumsShown.down, 5);
    EXPECT_EQ(desktop.crossSumQuestions, 2);
    EXPECT_EQ(desktop.LoadString(StringAppName), "Tessarine");
}

} // namespace
