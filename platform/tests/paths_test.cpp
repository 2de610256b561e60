#include "platform/paths.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(Paths, ProgramFolderIsTheFolderOfTheRunningTest) {
    const std::string folder = platform::ProgramFolder();
    EXPECT_TRUE(fs::exists(fs::path(folder) / "platform_tests")) << folder;
    EXPECT_NE(folder.back(), '/');
}

TEST(Paths, JoinPathUsesOneSeparator) {
    EXPECT_EQ(platform::JoinPath("/opt/tessarine", "config.ini"), "/opt/tessarine/config.ini");
    EXPECT_EQ(platform::JoinPath("/", "config.ini"), "/config.ini");
}

TEST(Paths, SettingsStayBesideAWritableProgramAndMoveToTheUserFolderOtherwise) {
    const fs::path folder = fs::temp_directory_path() / "tessarine-paths-test";
    fs::remove_all(folder);
    fs::create_directories(folder);

    const platform::SettingsLocation beside =
        platform::ChooseSettingsLocation(folder.string(), "/home/u/.config/tessarine");
    EXPECT_EQ(beside.path, (folder / "config.ini").string());
    EXPECT_EQ(beside.fallbackPath, "");

    // A program folder that cannot be written (here: one that does not exist).
    const std::string installed = (folder / "not-there").string();
    const platform::SettingsLocation user =
        platform::ChooseSettingsLocation(installed, "/home/u/.config/tessarine");
    EXPECT_EQ(user.path, "/home/u/.config/tessarine/config.ini");
    EXPECT_EQ(user.fallbackPath, installed + "/config.ini");

    EXPECT_EQ(platform::ChooseSettingsLocation(installed, "").path, installed + "/config.ini");
    fs::remove_all(folder);
}

// Runs the check in a child process as an ordinary user when the tests run as
// root, for whom every folder is writable.
bool BesideChosenAsAnotherUser(const fs::path& folder) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && ::setuid(65534) != 0) {
            ::_exit(2);
        }
        const platform::SettingsLocation location =
            platform::ChooseSettingsLocation(folder.string(), "/home/u/.config/tessarine");
        ::_exit(location.path == (folder / "config.ini").string() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2);
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

TEST(Paths, AWritableFileInAFolderThatTakesNoNewFileIsNotUsed) {
    const fs::path folder = fs::temp_directory_path() / "tessarine-paths-locked";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "config.ini") << "x";
    fs::permissions(folder / "config.ini", fs::perms(0666));
    fs::permissions(folder, fs::perms(0777));
    EXPECT_TRUE(BesideChosenAsAnotherUser(folder));
    // A saved file is a new file renamed over the old one: the folder must allow it.
    fs::permissions(folder, fs::perms(0555));
    EXPECT_FALSE(BesideChosenAsAnotherUser(folder));
    fs::permissions(folder, fs::perms(0755));
    fs::remove_all(folder);
}

TEST(Paths, UserConfigFolderFollowsTheEnvironment) {
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    const char* savedHome = std::getenv("HOME");
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const std::string config = savedConfig ? savedConfig : "";
    const std::string data = savedData ? savedData : "";
    const std::string home = savedHome ? savedHome : "";

    ::setenv("XDG_CONFIG_HOME", "/x/conf", 1);
    ::setenv("HOME", "/h", 1);
    EXPECT_EQ(platform::UserConfigFolder(), "/x/conf/tessarine");
    ::setenv("XDG_CONFIG_HOME", "relative", 1); // relative values are ignored
    EXPECT_EQ(platform::UserConfigFolder(), "/h/.config/tessarine");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(platform::UserConfigFolder(), "/h/.config/tessarine");
    ::setenv("XDG_DATA_HOME", "/x/data", 1);
    EXPECT_EQ(platform::UserDataFolder(), "/x/data/tessarine");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(platform::UserDataFolder(), "/h/.local/share/tessarine");
    ::unsetenv("HOME");
    EXPECT_EQ(platform::UserConfigFolder(), "");
    EXPECT_EQ(platform::UserDataFolder(), "");

    savedConfig ? ::setenv("XDG_CONFIG_HOME", config.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
    savedHome ? ::setenv("HOME", home.c_str(), 1) : ::unsetenv("HOME");
    savedData ? ::setenv("XDG_DATA_HOME", data.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
}

} // namespace
