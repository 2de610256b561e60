/*
 * Checks how a game reads, writes and applies its settings, a single UTF-16 line of eight numbers
 * in config.ini. Constructing a game already loads the file and sets the palette, so tests write
 * the file first and construct afterwards, or call LoadSettings on a game that exists. Saving goes
 * through StoreSettings, which takes the new values into effect even when the file cannot be
 * written. A second game over the same folder then shows what really reached the disk.
 */
#include "game/tests/test_desktop.h"

namespace {

// Games are made within the tests and not by the fixture, because the file often has to be there
// before. TearDown fails a test in which the program asked a question that no answer was planned
// for.
class SettingsTest : public ::testing::Test {
protected:
    std::unique_ptr<CPuzzleGame> Construct() {
        return std::make_unique<CPuzzleGame>(desktop, folder.path);
    }
    std::string ConfigPath() const { return folder.File("config.ini"); }
    void TearDown() override { EXPECT_TRUE(desktop.unplannedQuestions.empty()); }

    platform::HeadlessDesktop desktop;
    CTempFolder folder;
};

TEST_F(SettingsTest, DefaultsWithoutAFile) {
    const auto game = Construct();
    // A missing file is reported as false and leaves the defaults in place, without any message
    // needed to start.
    EXPECT_FALSE(game->LoadSettings());
    EXPECT_FALSE(game->Settings().m_reservedFlag);
    EXPECT_EQ(game->Settings().m_difficulty, 0);
    EXPECT_EQ(game->Settings().m_theme, 0);
    EXPECT_TRUE(game->Settings().m_showTimer);
    EXPECT_TRUE(game->Settings().m_preventDoubles);
    EXPECT_FALSE(game->Settings().m_showRemaining);
    EXPECT_FALSE(game->Settings().m_newspaperColors);
    EXPECT_EQ(game->Settings().m_language, 666);
    EXPECT_EQ(game->BoardColors().cellRgb, (std::array<int32_t, 3>{122, 161, 230}));
    EXPECT_FALSE(std::filesystem::exists(ConfigPath())); // nothing is written at start
}

TEST_F(SettingsTest, ReadsTheEightValuesAndIgnoresWhatFollows) {
    // In order: the reserved flag, difficulty, theme, timer, prevention of doubles, remaining
    // digits, newspaper colours and language. The 17 is a ninth value and is dropped with the text
    // after it.
    WriteBytes(ConfigPath(), Utf16("0 2 3 1 0 1 1 2 17 older text\r\n"));
    const auto game = Construct();
    EXPECT_EQ(game->Settings().m_difficulty, 2);
    EXPECT_EQ(game->Settings().m_theme, 3);
    EXPECT_TRUE(game->Settings().m_showTimer);
    EXPECT_FALSE(game->Settings().m_preventDoubles);
    EXPECT_TRUE(game->Settings().m_showRemaining);
    EXPECT_TRUE(game->Settings().m_newspaperColors);
    EXPECT_EQ(game->Settings().m_language, 2);
    EXPECT_EQ(game->BoardColors().cellRgb, (std::array<int32_t, 3>{132, 106, 206})); // Purple
    // Flags are set by any value but 0; runs of spaces separate like one.
    WriteBytes(ConfigPath(), Utf16("7  9 4 0 5 0 0 3\n"));
    // The game exists already, so it has to be told to read the changed file. The 7 and the 5 both
    // count as set flags, and the difficulty 9 is taken as it stands.
    EXPECT_TRUE(game->LoadSettings());
    EXPECT_TRUE(game->Settings().m_reservedFlag);
    EXPECT_EQ(game->Settings().m_difficulty, 9);
    EXPECT_FALSE(game->Settings().m_showTimer);
    EXPECT_TRUE(game->Settings().m_preventDoubles);
    EXPECT_EQ(game->Settings().m_language, 3);
}

TEST_F(SettingsTest, MeaninglessFilesGiveTheDefaults) {
    const auto game = Construct();
    // An empty file, one with seven values instead of eight, and one whose eight values stand
    // behind 600 spaces.
    for (const std::string& bytes : {std::string(), Utf16("0 2 3 1 0 1 1\n"),
                                     Utf16(std::string(600, ' ') + "0 2 3 1 0 1 1 2\n")}) {
        WriteBytes(ConfigPath(), bytes);
        EXPECT_FALSE(game->LoadSettings());
        EXPECT_EQ(game->Settings().m_language, 666);
        // A file is taken whole or not at all: the 2 in the line of seven values must not get
        // through.
        EXPECT_EQ(game->Settings().m_difficulty, 0);
    }
}

TEST_F(SettingsTest, SavesTheFormatByteForByteAndTheSameTwice) {
    const auto game = Construct();
    CSettings settings = game->Settings();
    // Set so that the line has a known digit in the last place instead of the default 666.
    settings.m_language = 0;
    ASSERT_TRUE(game->StoreSettings(settings));
    const std::string first = FileBytes(ConfigPath());
    EXPECT_EQ(first, Utf16("0 0 0 1 1 0 0 0 \n"));
    // Eight digits, eight spaces and a newline are 17 characters of two bytes each. That leaves no
    // room for a byte order mark or a carriage return.
    EXPECT_EQ(first.size(), 34u);
    // Saving again must replace the line, not append a second one.
    ASSERT_TRUE(game->SaveSettings());
    EXPECT_EQ(FileBytes(ConfigPath()), first);

    settings.m_difficulty = 2;
    settings.m_theme = 4;
    settings.m_language = 666;
    settings.m_showTimer = false;
    ASSERT_TRUE(game->StoreSettings(settings));
    // Nothing but the constructor runs on the new game, so the values and the red palette prove
    // that it reads the file and applies the theme.
    const auto reloaded = Construct();
    EXPECT_EQ(reloaded->Settings().m_difficulty, 2);
    EXPECT_EQ(reloaded->Settings().m_theme, 4);
    EXPECT_EQ(reloaded->Settings().m_language, 666);
    EXPECT_FALSE(reloaded->Settings().m_showTimer);
    EXPECT_EQ(reloaded->BoardColors().cellRgb, (std::array<int32_t, 3>{190, 12, 67})); // Red
}

TEST_F(SettingsTest, FailedSaveNamesTheFileAndTheReasonAndKeepsTheSettings) {
    const auto game = Construct();
    // A folder that is not empty can neither be opened as a file nor be replaced or removed like
    // one, so the save is bound to fail.
    std::filesystem::create_directories(ConfigPath() + "/in-the-way");
    CSettings settings = game->Settings();
    settings.m_theme = 2;
    EXPECT_FALSE(game->StoreSettings(settings));
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "Could not save the settings in " + ConfigPath() +
                                            ": not a regular file. They stay in effect until "
                                            "Tessarine ends.");
    EXPECT_EQ(desktop.messages[0].icon, platform::MessageIcon::Error);
    // The new theme holds in memory although the save returned false, as the message promises.
    EXPECT_EQ(game->Settings().m_theme, 2);
}

TEST_F(SettingsTest, InstalledCopyKeepsItsSettingsInTheUserFolder) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, because the pointer from getenv may no longer be valid after setenv changes
    // the variable.
    const std::string previous = saved ? saved : "";
    ::setenv("XDG_CONFIG_HOME", folder.File("user").c_str(), 1);
    {
        // A program folder that cannot be written: here one that does not exist.
        CPuzzleGame game(desktop, folder.File("opt/tessarine"));
        EXPECT_EQ(game.ConfigPath(), folder.File("user/tessarine/config.ini"));
        CSettings settings = game.Settings();
        settings.m_language = 1;
        // Nothing in the test creates the "user" folder, so the save has to make the whole path.
        ASSERT_TRUE(game.StoreSettings(settings));
        CPuzzleGame again(desktop, folder.File("opt/tessarine"));
        EXPECT_EQ(again.Settings().m_language, 1);
    }
    // A null pointer means that the variable was not set at all, which is not the same as empty,
    // so it is removed then. The change would otherwise reach the tests that run later in the same
    // process.
    saved ? ::setenv("XDG_CONFIG_HOME", previous.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
}

TEST_F(SettingsTest, ThemesSetThePalette) {
    struct Row {
        int theme;
        std::array<int32_t, 3> cell;
        std::array<int32_t, 3> black;
        TColor line;
        TColor text;
        TColor locked;
    };
    const TColor white = Rgb(255, 255, 255);
    // Themes 5 and -1 do not exist and give the colours of theme 0. As 5 comes right after the red
    // theme 4, this also shows that the palette is set anew and not just left alone.
    const Row rows[] = {
        {0, {122, 161, 230}, {27, 86, 197}, white, white, Rgb(0, 24, 72)},
        {1, {0, 172, 53}, {0, 84, 28}, white, white, Rgb(0, 32, 8)},
        {2, {240, 240, 240}, {128, 128, 128}, Rgb(100, 100, 100), Rgb(0, 0, 0), Rgb(80, 80, 100)},
        {3, {132, 106, 206}, {75, 43, 150}, white, white, Rgb(255, 230, 140)},
        {4, {190, 12, 67}, {109, 31, 57}, white, white, Rgb(255, 214, 90)},
        {5, {122, 161, 230}, {27, 86, 197}, white, white, Rgb(0, 24, 72)},
        {-1, {122, 161, 230}, {27, 86, 197}, white, white, Rgb(0, 24, 72)},
    };
    const auto game = Construct();
    for (const Row& row : rows) {
        game->ChooseTheme(row.theme);
        game->ApplyColorTheme();
        EXPECT_EQ(game->BoardColors().cellRgb, row.cell) << row.theme;
        EXPECT_EQ(game->BoardColors().blackRgb, row.black) << row.theme;
        EXPECT_EQ(game->BoardColors().line, row.line) << row.theme;
        EXPECT_EQ(game->BoardColors().text, row.text) << row.theme;
        EXPECT_EQ(game->BoardColors().locked, row.locked) << row.theme;
        // The alert colour is the same in all the themes, so it has no place in the table.
        EXPECT_EQ(game->BoardColors().alert, Rgb(255, 0, 0));
    }
    // 1 + 2 * 256 + 3 * 65536 = 0x030201.
    EXPECT_EQ(Rgb(1, 2, 3), 0x030201u); // red in the low byte
}

} // namespace
