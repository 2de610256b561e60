/*
 * Checks how finished games are counted, saved and read back. The first tests work on CStatistics
 * and CGameTimes alone, the later ones on a whole game whose data folder lies inside the fixture's
 * temporary folder. There a puzzle is played to its end, the game writes its counts to a file, and
 * the same or a second game object loads them.
 */
#include "game/statistics.h"
#include "game/tests/board_moves.h"
#include "game/tests/test_desktop.h"

namespace {

const std::vector<std::string> Small = {"###", "#12", "#34"};
// A board of size class 1 (seven cells a side): not the first class, which
// a count that lost the class would land in.
const std::vector<std::string> SevenBySeven = BlockBoard(7, 7);

TEST(Statistics, CountGamesBestAndAverageWithUnaidedGamesApart) {
    CStatistics statistics;
    // Three games share one entry: 300 + 101 + 200 gives 601 seconds with a best of 101. The game
    // marked true is left out of the unaided times, which hold 300 + 200 = 500 with a best of 200.
    statistics.RecordFinishedGame(2, 3, 300, false);
    statistics.RecordFinishedGame(2, 3, 101, true);
    statistics.RecordFinishedGame(2, 3, 200, false);
    statistics.RecordFinishedGame(0, 1, 50, true);
    statistics.RecordFinishedGame(5, 1, 10, false); // no such size
    statistics.RecordFinishedGame(0, 0, 10, false); // no such level

    const CStatisticsEntry& hard = statistics.Entry(2, 3);
    EXPECT_EQ(hard.all, (CGameTimes{3, 601, 101}));
    // 601 / 3 is 200.33 and rounds down.
    EXPECT_EQ(hard.all.AverageSeconds(), 200u);
    EXPECT_EQ(hard.unaided, (CGameTimes{2, 500, 200}));
    EXPECT_EQ(hard.unaided.AverageSeconds(), 250u);
    EXPECT_EQ(statistics.Entry(0, 1).unaided.games, 0u);
    EXPECT_EQ(statistics.Entry(1, 2).all.games, 0u);

    // After the heading comes a line per entry that has games: size, level, then games, total and
    // best seconds for all games and again for the unaided ones. The lines go by size, not by the
    // order of recording, and the two refused games leave none.
    EXPECT_EQ(statistics.FileText(), "tessarine-statistics 1\n"
                                     "0 1 1 50 50 0 0 0\n"
                                     "2 3 3 601 101 2 500 200\n");
    CStatistics read;
    ASSERT_TRUE(read.ReadFileText(statistics.FileText()));
    EXPECT_EQ(read, statistics);
    statistics.Reset();
    EXPECT_TRUE(statistics.IsEmpty());
}

TEST(Statistics, RefuseTextsNoRunCouldHaveWritten) {
    const std::vector<std::string> broken = {
        "",
        "tessarine-statistics 2\n",
        "0 1 1 50 50 0 0 0\n",
        "tessarine-statistics 1\n0 1 1 50 50 0 0\n",           // a value short
        "tessarine-statistics 1\n0 1 1 50 50 0 0 0 0\n",       // one too many
        "tessarine-statistics 1\n5 1 1 50 50 0 0 0\n",         // no such size
        "tessarine-statistics 1\n0 4 1 50 50 0 0 0\n",         // no such level
        "tessarine-statistics 1\n0 1 1 50 60 0 0 0\n",         // best above the total
        "tessarine-statistics 1\n0 1 1 50 50 2 50 25\n",       // more unaided games than games
        "tessarine-statistics 1\n0 1 0 0 0 0 0 0\n",           // a line without games
        "tessarine-statistics 1\n0 1 1 -5 50 0 0 0\n",         // not a number
        "tessarine-statistics 1\n0 1 4294967296 50 0 0 0 0\n", // beyond 32 bits
        "tessarine-statistics 1\n0 1 1 50 50 0 0 0\n0 1 1 50 50 0 0 0\n", // twice
        // More seconds than the games' clocks can have counted.
        "tessarine-statistics 1\n0 1 2 18446744073709551615 100 0 0 0\n",
        "tessarine-statistics 1\n0 1 1 4294967296 100 0 0 0\n",
        "tessarine-statistics 1\n0 1 2 100 50 1 4294967296 50\n",
    };
    for (const std::string& text : broken) {
        CStatistics statistics;
        // A game is counted beforehand so that a refused text which cleared or half filled the
        // object would show. In the text with a doubled line, for instance, the first line is
        // valid by itself.
        statistics.RecordFinishedGame(1, 1, 30, false);
        const CStatistics before = statistics;
        EXPECT_FALSE(statistics.ReadFileText(text)) << text;
        EXPECT_EQ(statistics, before) << text;
    }
    CStatistics empty;
    EXPECT_TRUE(empty.ReadFileText("tessarine-statistics 1\n"));
    // Lines ending in CR LF are accepted as well.
    EXPECT_TRUE(empty.ReadFileText("tessarine-statistics 1\r\n1 2 1 9 9 1 9 9\r\n"));
    EXPECT_EQ(empty.Entry(1, 2).unaided.games, 1u);
}

TEST(Statistics, AverageOfTheLongestGamesHasNoOverflow) {
    constexpr uint64_t Longest = UINT32_MAX;
    EXPECT_EQ((CGameTimes{2, 2 * Longest, UINT32_MAX}).AverageSeconds(), UINT32_MAX);
    EXPECT_EQ((CGameTimes{UINT32_MAX, Longest * Longest, 1}).AverageSeconds(), UINT32_MAX);
    // Taking off 2147483647 seconds lowers the exact average by slightly less than half a second,
    // so it still rounds to the longest time.
    EXPECT_EQ((CGameTimes{UINT32_MAX, Longest * Longest - Longest / 2, 1}).AverageSeconds(),
              UINT32_MAX);                                  // half a second rounds up
    EXPECT_EQ((CGameTimes{4, 10, 1}).AverageSeconds(), 3u); // 2.5
    EXPECT_EQ((CGameTimes{3, 10, 1}).AverageSeconds(), 3u); // 3.33
    CGameTimes counted{UINT32_MAX, Longest, 1};
    // A full game count stays as it is and the total stays with it; seconds added without a game
    // would distort the average.
    counted.Add(7);
    EXPECT_EQ(counted, (CGameTimes{UINT32_MAX, Longest, 1}));
}

class StatisticsFileTest : public GameTest {
protected:
    void SetUp() override { game->UseDataFolder(folder.File("data")); }

    // Plays a puzzle of size class 1 to its end, as a generated one of level 2.
    void Finish(uint32_t seconds, bool revealOne) {
        Install(SevenBySeven);
        ReinstallWith(*game, [&](TPuzzleSheet& sheet) {
            sheet.origin = TSheetOrigin{2, 99};
            // The tick after the solution adds the missing second: Finish(100, false) starts at 99
            // and is recorded as 100.
            sheet.seconds = seconds - 1;
        });
        ASSERT_EQ(game->SizeIndex(), 1);
        if (revealOne) {
            // Revealing a cell is an aid, so this game counts among all games but not among the
            // unaided ones.
            game->RevealCell(1, 1);
        }
        PlaySolution(*game);
        game->OnSecondTick();
        ASSERT_TRUE(game->Solved());
    }
};

TEST_F(StatisticsFileTest, TwoFinishedGamesAreCountedAndKept) {
    Finish(100, false);
    Finish(60, true);
    const CStatisticsEntry& entry = game->Statistics().Entry(1, 2);
    EXPECT_EQ(entry.all, (CGameTimes{2, 160, 60}));
    EXPECT_EQ(entry.unaided, (CGameTimes{1, 100, 100}));
    // Ticks after the completion count nothing more.
    game->OnSecondTick();
    EXPECT_EQ(game->Statistics().Entry(1, 2).all.games, 2u);

    // Nothing here asks for a save, so equal statistics show that the first game had already
    // written its file.
    CPuzzleGame next(desktop, folder.path);
    next.UseDataFolder(folder.File("data"));
    next.LoadStatistics();
    EXPECT_EQ(next.Statistics(), game->Statistics());

    game->ResetStatistics();
    // The second game still holds two games; loading replaces them, and the reset has reached the
    // file too.
    next.LoadStatistics();
    EXPECT_TRUE(next.Statistics().IsEmpty());
}

TEST_F(StatisticsFileTest, PuzzlesOfNoKnownLevelAreNotCounted) {
    // A puzzle of known level comes first, so that a level left over from it would show up as a
    // count below.
    Finish(100, false);
    game->ResetStatistics();
    Install(Small);
    game->ResetProgress(); // as Check & Play and Open Puzzle do
    PlaySolution(*game);
    game->OnSecondTick();
    // Makes sure the statistics are empty although the puzzle was finished.
    EXPECT_TRUE(game->Solved());
    EXPECT_TRUE(game->Statistics().IsEmpty());
}

TEST_F(StatisticsFileTest, ABrokenFileIsSetAsideWithAMessage) {
    Finish(5, false); // something counted already
    ASSERT_FALSE(game->Statistics().IsEmpty());
    desktop.messages.clear();
    WriteBytes(game->StatisticsPath(), "tessarine-statistics 1\nrubbish\n");
    game->LoadStatistics();
    // Unlike ReadFileText, which leaves its object unchanged on a bad text, loading a bad file
    // drops the games counted before.
    EXPECT_TRUE(game->Statistics().IsEmpty());
    EXPECT_TRUE(std::filesystem::exists(game->StatisticsPath() + ".broken"));
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, desktop.LoadString(StringStatisticsSetAside));
}

TEST_F(StatisticsFileTest, AFileThatCannotBeReadIsSetAsideWithAMessage) {
    namespace fs = std::filesystem;
    // File only joins names, so the folder must be made before a link can be put in it.
    fs::create_directories(folder.File("data"));
    const std::string& path = game->StatisticsPath();
    fs::create_symlink("statistics.txt", path); // a loop
    game->LoadStatistics();
    // Asks about the link itself; following it would run into the loop and fail.
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
    EXPECT_TRUE(fs::exists(fs::symlink_status(path + ".broken")));
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, desktop.LoadString(StringStatisticsSetAside));
}

} // namespace
