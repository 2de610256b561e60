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

// An installed copy: the programs' folder with the data folder of the
// installed layout beside it, as the package or cmake --install makes it.
class InstalledLayout : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(prefix);
        fs::create_directories(programs);
        fs::create_directories(programs / TESSARINE_DATA_FROM_PROGRAM);
    }
    void TearDown() override { fs::remove_all(prefix); }
    static void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // One of its own per test: ctest runs them side by side.
    const fs::path prefix =
        fs::temp_directory_path() /
        ("tessarine-installed-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    const fs::path programs = prefix / "games";
    const fs::path user = prefix / "home/.config/tessarine";
};

TEST_F(InstalledLayout, IsToldFromABuildFolder) {
    EXPECT_TRUE(platform::IsInstalledProgram(programs.string()));
    EXPECT_EQ(fs::path(platform::DataFolder(programs.string())),
              (programs / TESSARINE_DATA_FROM_PROGRAM).lexically_normal());
    // The build folder of the tests, and a bare copy of a program, are not installed.
    EXPECT_FALSE(platform::IsInstalledProgram(platform::ProgramFolder()));
    EXPECT_EQ(fs::path(platform::LibraryFolder(programs.string())),
              (programs / TESSARINE_LIBRARY_FROM_PROGRAM).lexically_normal());
    EXPECT_EQ(platform::DataFolder(platform::ProgramFolder()), platform::ProgramFolder());
    EXPECT_EQ(platform::LibraryFolder(platform::ProgramFolder()), platform::ProgramFolder());
    EXPECT_FALSE(platform::IsInstalledProgram(prefix.string()));
}

TEST_F(InstalledLayout, KeepsTheSettingsInTheUserFolderEvenWhereItCouldWriteBesideItself) {
    // The programs' folder is writable here (as it is for root).
    const platform::SettingsLocation location =
        platform::ChooseSettingsLocation(programs.string(), user.string());
    EXPECT_EQ(location.path, (user / "config.ini").string());
    EXPECT_FALSE(platform::MoveInOldSettings(location)); // nothing to take over
    EXPECT_FALSE(fs::exists(user));
}

TEST_F(InstalledLayout, TakesOverTheSettingsOfAnOlderVersionOnce) {
    struct TCase {
        const char* name;
        fs::path old; // where the older version left config.ini
    };
    const TCase cases[] = {
        {"beside the program", programs / "config.ini"},
        {"in the older program folder",
         programs / TESSARINE_OLD_FOLDER_FROM_PROGRAM / "config.ini"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(user);
        Write(c.old, "0 2 3 1 0 1 1 2 \n");
        const platform::SettingsLocation first =
            platform::ChooseSettingsLocation(programs.string(), user.string());
        EXPECT_EQ(fs::path(first.fallbackPath).lexically_normal(), c.old.lexically_normal());
        EXPECT_TRUE(platform::MoveInOldSettings(first));
        EXPECT_EQ(Read(user / "config.ini"), "0 2 3 1 0 1 1 2 \n");
        // Later changes are the player's own; the old file is left alone.
        Write(user / "config.ini", "1 1 1 1 1 1 1 1 \n");
        EXPECT_FALSE(platform::MoveInOldSettings(
            platform::ChooseSettingsLocation(programs.string(), user.string())));
        EXPECT_EQ(Read(user / "config.ini"), "1 1 1 1 1 1 1 1 \n");
        EXPECT_TRUE(fs::exists(c.old));
        fs::remove(c.old);
    }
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
