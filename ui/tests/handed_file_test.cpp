#include "ui/qt_desktop.h"
#include "ui/tests/modal.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// Whether AskOpenPath shows its dialog (which the test then closes).
bool ShowsTheOpenDialog(CQtDesktop& desktop) {
    bool shown = false;
    WithModal([&] { return desktop.AskOpenPath({}) ? 1 : 0; },
              [&](QWidget* dialog) {
                  shown = true;
                  dialog->close();
              });
    return shown;
}

// A file handed to the program answers one open dialog, then the player's
// own choices show the dialog again.
TEST(HandedFile, AnswersOneOpenDialogOnly) {
    CQtDesktop desktop;
    desktop.AnswerNextOpenWith("/home/player/day 1.kpz");
    EXPECT_EQ(desktop.AskOpenPath({}), std::optional<std::string>("/home/player/day 1.kpz"));
    EXPECT_TRUE(ShowsTheOpenDialog(desktop));

    // A hand-over the menu did not take is forgotten.
    desktop.AnswerNextOpenWith("/home/player/day 2.kpz");
    desktop.AnswerNextOpenWith(std::nullopt);
    EXPECT_TRUE(ShowsTheOpenDialog(desktop));
}

} // namespace
