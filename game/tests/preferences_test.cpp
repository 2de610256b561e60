/*
 * Checks how CPreferences turns keys and values into lines of a file and back, and what a reader
 * gets when an entry is absent or unusable. Each test works in a temporary folder of its own and
 * sets the path before it saves or loads. The last test goes through CPuzzleGame, which loads the
 * preferences while it is constructed.
 */
#include "game/preferences.h"
#include "game/puzzle_game.h"
#include "game/tests/test_desktop.h"

#include <gtest/gtest.h>

namespace {

TEST(Preferences, RoundTripAndFallbacks) {
    CTempFolder folder;
    CPreferences written;
    written.SetPath(folder.File("preferences.ini"));
    written.SetText("window-geometry", "10 20 700 800");
    written.SetNumber("zoom", -2);
    written.SetFlag("graded-levels", true);
    // Neither a key with capitals nor a value with a line break is stored.
    written.SetText("Theme", "dark");
    written.SetText("theme", "a\nb=c");
    ASSERT_TRUE(written.Save());
    // The lines come out in key order, not in the order of the calls above, and a true flag is
    // written as 1.
    EXPECT_EQ(FileBytes(folder.File("preferences.ini")),
              "graded-levels=1\nwindow-geometry=10 20 700 800\nzoom=-2\n");

    CPreferences read;
    read.SetPath(folder.File("preferences.ini"));
    ASSERT_TRUE(read.Load());
    EXPECT_EQ(read.Text("window-geometry"), "10 20 700 800");
    EXPECT_EQ(read.Number("zoom", 0, -5, 5), -2);
    // The stored -2 is not moved to the nearest bound, 0: the caller's fallback 7 comes back.
    EXPECT_EQ(read.Number("zoom", 7, 0, 5), 7); // out of range
    EXPECT_TRUE(read.Flag("graded-levels", false));
    EXPECT_EQ(read.Text("theme", "fallback"), "fallback");
}

TEST(Preferences, SkipsLinesThatAreNotKeyAndValue) {
    CTempFolder folder;
    WriteBytes(folder.File("preferences.ini"),
               "zoom=3\r\nno equals sign\n=empty key\nBad Key=1\nzoom=x4\ngraded-levels=yes\n");
    CPreferences read;
    read.SetPath(folder.File("preferences.ini"));
    ASSERT_TRUE(read.Load());
    EXPECT_EQ(read.Number("zoom", 0, -5, 5), 0);   // the later "x4" replaced it
    EXPECT_TRUE(read.Flag("graded-levels", true)); // "yes" is neither 0 nor 1
    EXPECT_FALSE(read.Flag("graded-levels", false));
    EXPECT_EQ(read.Text("bad key", "none"), "none");
}

TEST(Preferences, MissingFileHoldsNothing) {
    CTempFolder folder;
    CPreferences read;
    read.SetPath(folder.File("preferences.ini"));
    // Set before loading, so that the failed Load below is seen to empty the store instead of
    // leaving old entries.
    read.SetText("zoom", "1");
    EXPECT_FALSE(read.Load());
    EXPECT_EQ(read.Text("zoom", "none"), "none");
}

TEST(Preferences, TheGameKeepsThemBesideItsSettings) {
    CTempFolder folder;
    platform::HeadlessDesktop desktop;
    WriteBytes(folder.File("preferences.ini"), "zoom=2\n");
    const CPuzzleGame game(desktop, folder.path);
    EXPECT_EQ(game.Preferences().Path(), folder.File("preferences.ini"));
    EXPECT_EQ(game.Preferences().Number("zoom", 0, -5, 5), 2);
}

} // namespace
