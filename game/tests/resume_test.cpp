#include "engine/puzzle_sheet.h"
#include "game/line_text.h"
#include "game/puzzle_file.h"
#include "game/resume_file.h"
#include "game/tests/test_desktop.h"
#include "platform/files.h"

#include <functional>
#include <unistd.h>

namespace {

const std::vector<std::string> Small = {"###", "#12", "#34"};

class ResumeTest : public GameTest {
protected:
    void SetUp() override { game->m_resumePath = folder.File("data/resume.kpz"); }

    // A second run of the program: a fresh game object over the same files.
    std::unique_ptr<CPuzzleGame> NextRun() {
        auto next = std::make_unique<CPuzzleGame>(desktop, folder.path);
        next->m_resumePath = game->m_resumePath;
        next->ResumeGame();
        return next;
    }

    static void ExpectSameGame(const CPuzzleGame& a, const CPuzzleGame& b) {
        EXPECT_EQ(a.m_width, b.m_width);
        EXPECT_EQ(a.m_height, b.m_height);
        EXPECT_EQ(a.m_sizeIndex, b.m_sizeIndex);
        EXPECT_EQ(a.m_cells, b.m_cells);
        EXPECT_EQ(a.m_locked, b.m_locked);
        EXPECT_EQ(a.m_marks, b.m_marks);
        EXPECT_EQ(a.m_solution, b.m_solution);
        EXPECT_EQ(a.m_acrossSum, b.m_acrossSum);
        EXPECT_EQ(a.m_downSum, b.m_downSum);
        EXPECT_EQ(a.m_marksShown, b.m_marksShown);
        EXPECT_EQ(a.m_seconds, b.m_seconds);
        EXPECT_EQ(a.m_solved, b.m_solved);
        EXPECT_EQ(a.m_handEntry, b.m_handEntry);
        EXPECT_EQ(a.m_solutionShown, b.m_solutionShown);
        EXPECT_EQ(a.m_savedCells != nullptr, b.m_savedCells != nullptr);
        if (a.m_savedCells && b.m_savedCells) {
            EXPECT_EQ(*a.m_savedCells, *b.m_savedCells);
        }
        EXPECT_EQ(a.m_aidUsed, b.m_aidUsed);
        EXPECT_EQ(a.m_origin.has_value(), b.m_origin.has_value());
        if (a.m_origin && b.m_origin) {
            EXPECT_EQ(a.m_origin->level, b.m_origin->level);
            EXPECT_EQ(a.m_origin->seed, b.m_origin->seed);
        }
        EXPECT_EQ(a.m_play.pen, b.m_play.pen);
        EXPECT_EQ(a.m_play.viewState, b.m_play.viewState);
        EXPECT_EQ(a.m_active, b.m_active);
    }
};

TEST_F(ResumeTest, TheNextRunBringsBackEveryStateOfTheGame) {
    const std::vector<std::pair<std::string, std::function<void(CPuzzleGame&)>>> states = {
        {"in play with marks, locked digits, time and pen",
         [](CPuzzleGame& g) {
             g.m_cells[1][1] = 1;
             g.LockNumbers();
             g.m_cells[2][2] = 9;
             g.m_marks[2][1][1] = 1;
             g.m_marks[2][1][7] = 1;
             g.m_seconds = 187;
             g.m_origin = CPuzzleOrigin{3, 4000000000u};
             g.SetPen(7);
         }},
        {"the solution shown over the player's digits",
         [](CPuzzleGame& g) {
             g.m_cells[1][1] = 1;
             g.m_cells[2][2] = 9;
             g.m_seconds = 61;
             g.ToggleSolution();
         }},
        {"completed with an aid",
         [](CPuzzleGame& g) {
             g.RevealCell(1, 1);
             for (int x = 1; x < 3; ++x) {
                 for (int y = 1; y < 3; ++y) {
                     g.m_cells[x][y] = g.m_solution[x][y];
                 }
             }
             g.OnSecondTick();
             g.m_marksShown = true;
         }},
        {"written in by hand",
         [](CPuzzleGame& g) {
             g.OnEnterByHand(0);
             g.SetPen(PenBlack);
             g.OnCrossSumEntered(0, 1, 12, 0);
             g.OnCrossSumEntered(1, 0, 0, 99);
             g.m_cells[2][3] = CellBlack;
             g.m_seconds = 5;
         }},
    };
    for (const auto& [name, reach] : states) {
        SCOPED_TRACE(name);
        game = std::make_unique<CPuzzleGame>(desktop, folder.path);
        SetUp();
        Install(Small);
        desktop.answers = {platform::MessageAnswer::Yes};
        reach(*game);
        game->KeepGame();
        const std::unique_ptr<CPuzzleGame> next = NextRun();
        ExpectSameGame(*game, *next);
        // The finder looks at the board brought back.
        EXPECT_EQ(next->m_candidateFinder->grid, &next->m_cells);
    }
}

TEST_F(ResumeTest, TheFileIsThePuzzleFileFollowedByTheState) {
    Install(Small);
    game->m_cells[1][1] = 1;
    game->m_seconds = 42;
    game->m_origin = CPuzzleOrigin{2, 1234};
    game->KeepGame();
    const std::string expected =
        PuzzleFileLine(*game, game->m_cells) + "resume 42 0 0 0 0 2 1234 0 \n";
    EXPECT_EQ(FileBytes(game->m_resumePath), Utf16(expected));
    // A puzzle file's reader takes it as the puzzle it holds.
    CPuzzleFileContent content;
    EXPECT_TRUE(ReadPuzzleTokens(SplitAtSpaces(expected), content));
    EXPECT_EQ(content.cells[1][1], 1);
}

TEST_F(ResumeTest, EveryMoveIsKeptAtOnceButNothingWithoutAPuzzle) {
    game->KeepGame();
    EXPECT_FALSE(std::filesystem::exists(game->m_resumePath));

    Install(Small);
    const CBoardState before = game->BoardState();
    game->m_cells[1][1] = 1;
    game->RecordMove(before);
    EXPECT_EQ(NextRun()->m_cells[1][1], 1);

    // While a new puzzle is made the last game stays in the file.
    game->m_active = false;
    game->m_busy = true;
    game->m_cells[1][1] = 0;
    game->KeepGame();
    EXPECT_EQ(NextRun()->m_cells[1][1], 1);
}

TEST_F(ResumeTest, FailingSavesAreToldOnceAndAgainWhenSavingWorks) {
    Install(Small);
    // A file where the data folder belongs: every save fails.
    WriteBytes(folder.File("data"), "in the way");
    for (int move = 0; move < 5; ++move) {
        game->KeepGame();
    }
    ASSERT_EQ(desktop.notices.size(), 1u);
    EXPECT_EQ(desktop.notices[0],
              "The game in progress cannot be saved in " + game->m_resumePath +
                  ": Not a directory. It is saved again as soon as that works.");
    EXPECT_TRUE(desktop.messages.empty()); // nothing that stops the play

    std::filesystem::remove(folder.File("data"));
    game->KeepGame();
    game->KeepGame();
    ASSERT_EQ(desktop.notices.size(), 2u);
    EXPECT_EQ(desktop.notices[1], desktop.LoadString(StringGameKeptAgain));
    EXPECT_TRUE(std::filesystem::exists(game->m_resumePath));
}

TEST_F(ResumeTest, ACopyWhoseDataFolderIsInUseKeepsNothingAndSaysSo) {
    Install(Small);
    game->KeepGame();
    CPuzzleGame copy(desktop, folder.path);
    copy.m_dataFolderInUse = folder.File("data");
    copy.ResumeGame();
    EXPECT_FALSE(copy.m_active);
    ASSERT_EQ(desktop.notices.size(), 1u);
    EXPECT_EQ(desktop.notices[0], "Another copy of Tessarine keeps its game in " +
                                      folder.File("data") +
                                      ". This one keeps neither its game in progress nor its "
                                      "statistics.");
}

TEST_F(ResumeTest, ABrokenFileIsSetAsideWithAMessage) {
    Install(Small);
    game->KeepGame();
    const std::string good = platform::FirstLineAsAscii(FileBytes(game->m_resumePath));
    const std::string puzzle = good.substr(0, good.find("resume"));
    const std::vector<std::pair<std::string, std::string>> broken = {
        {"empty", ""},
        {"not a puzzle", Utf16("hello\n")},
        {"a puzzle file without the state", Utf16(puzzle + "\n")},
        {"the state cut short", Utf16(puzzle + "resume 42 0 0 0 0 2\n")},
        {"a flag that is not 0 or 1", Utf16(puzzle + "resume 42 2 0 0 0 2 9 0\n")},
        {"a value beyond 32 bits", Utf16(puzzle + "resume 4294967296 0 0 0 0 2 9 0\n")},
        {"a level the generator does not have", Utf16(puzzle + "resume 42 0 0 0 0 4 9 0\n")},
        {"a pen the pad does not have", Utf16(puzzle + "resume 42 0 0 0 0 2 9 50\n")},
        {"the solution shown while writing in", Utf16(puzzle + "resume 42 0 1 1 0 0 0 0\n")},
        {"too long", std::string(70000, 'a')},
    };
    for (const auto& [name, bytes] : broken) {
        SCOPED_TRACE(name);
        WriteBytes(game->m_resumePath, bytes);
        desktop.messages.clear();
        const std::unique_ptr<CPuzzleGame> next = NextRun();
        EXPECT_FALSE(next->m_active);
        EXPECT_FALSE(std::filesystem::exists(game->m_resumePath));
        EXPECT_EQ(FileBytes(game->m_resumePath + ".broken"), bytes);
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_EQ(desktop.messages[0].text, desktop.LoadString(StringResumeSetAside));
        EXPECT_EQ(desktop.messages[0].icon, platform::MessageIcon::Error);
    }
    // Without a file there is nothing to say.
    desktop.messages.clear();
    EXPECT_FALSE(NextRun()->m_active);
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(ResumeTest, AFileThatCannotBeReadIsSetAsideWithAMessage) {
    namespace fs = std::filesystem;
    fs::create_directories(folder.File("data"));
    const std::string& path = game->m_resumePath;
    // A loop of links; a file without read permission (root reads it anyway).
    std::vector<std::pair<std::string, std::function<void()>>> unreadable = {
        {"a loop of links", [&] { fs::create_symlink("resume.kpz", path); }},
    };
    if (::geteuid() != 0) {
        unreadable.emplace_back("mode 000", [&] {
            WriteBytes(path, "x");
            fs::permissions(path, fs::perms::none);
        });
    }
    for (const auto& [name, make] : unreadable) {
        SCOPED_TRACE(name);
        make();
        desktop.messages.clear();
        EXPECT_FALSE(NextRun()->m_active);
        EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
        EXPECT_TRUE(fs::exists(fs::symlink_status(path + ".broken")));
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_EQ(desktop.messages[0].text, desktop.LoadString(StringResumeSetAside));
        fs::remove(path + ".broken");
    }
    // A link to nothing is no file yet: the next save makes it.
    fs::create_symlink("elsewhere.kpz", path);
    desktop.messages.clear();
    EXPECT_FALSE(NextRun()->m_active);
    EXPECT_TRUE(desktop.messages.empty());
}

// A board no puzzle file holds: 12 columns by 18 rows.
TEST_F(ResumeTest, ABoardBeyondPuzzleFilesIsKeptAsASheetAndComesBack) {
    const auto fillAll = [](CPuzzleGame& g) {
        for (int x = 0; x < g.m_width; ++x) {
            for (int y = 0; y < g.m_height; ++y) {
                g.m_cells[x][y] = g.m_solution[x][y];
            }
        }
    };
    const std::vector<std::pair<std::string, std::function<void(CPuzzleGame&)>>> states = {
        {"in play with marks, locked digits, time and pen",
         [](CPuzzleGame& g) {
             g.m_cells[1][1] = 1;
             g.LockNumbers();
             g.m_cells[2][2] = 9;
             g.m_marks[2][1][1] = 1;
             g.m_marks[2][1][7] = 1;
             g.m_marks[11][17][9] = 1;
             g.m_seconds = 3725;
             g.m_origin = CPuzzleOrigin{3, 4000000000u};
             g.SetPen(7);
         }},
        {"the solution shown over the player's digits",
         [](CPuzzleGame& g) {
             g.m_cells[1][1] = 1;
             g.m_cells[10][16] = 9;
             g.m_seconds = 61;
             g.ToggleSolution();
         }},
        {"completed with an aid",
         [&](CPuzzleGame& g) {
             g.RevealCell(1, 1);
             fillAll(g);
             g.OnSecondTick();
         }},
        {"written in by hand",
         [](CPuzzleGame& g) {
             g.OnEnterByHand(0);
             g.StartHandEntry(12, 18);
             g.m_sizeIndex = CPuzzleGame::SizeIndexForSide(18);
             g.SetPen(PenBlack);
             g.OnCrossSumEntered(0, 1, 12, 0);
             g.OnCrossSumEntered(1, 0, 0, 17);
             g.m_cells[2][3] = CellBlack;
             g.m_seconds = 5;
         }},
    };
    for (const auto& [name, reach] : states) {
        SCOPED_TRACE(name);
        game = std::make_unique<CPuzzleGame>(desktop, folder.path);
        SetUp();
        Install(BlockBoard(12, 18));
        // A sheet has no size class: it is that of the longer side, as for a
        // new game of this size.
        game->m_sizeIndex = CPuzzleGame::SizeIndexForSide(18);
        desktop.answers = {platform::MessageAnswer::Yes};
        reach(*game);
        // The program's end keeps the game.
        game->KeepGame();
        EXPECT_TRUE(desktop.notices.empty());
        EXPECT_FALSE(std::filesystem::exists(game->m_resumePath));
        EXPECT_EQ(game->KeptGamePath(), folder.File("data/resume.sheet"));
        desktop.messages.clear();
        const std::unique_ptr<CPuzzleGame> next = NextRun();
        EXPECT_TRUE(desktop.messages.empty());
        ExpectSameGame(*game, *next);
        EXPECT_EQ(next->m_candidateFinder->grid, &next->m_cells);
    }
}

TEST_F(ResumeTest, TheSheetFormIsTheStateLineThenTheSheet) {
    Install(BlockBoard(12, 18));
    game->m_seconds = 42;
    game->m_origin = CPuzzleOrigin{2, 1234};
    game->KeepGame();
    const std::string text = FileBytes(KeptSheetPath(game->m_resumePath));
    EXPECT_EQ(text, "resume 42 0 0 0 0 2 1234 0 \n" + WritePuzzleSheet(game->PuzzleSheetOfBoard()));
}

TEST_F(ResumeTest, TheGameKeptLastComesBack) {
    const std::string sheetPath = KeptSheetPath(game->m_resumePath);
    // Keeping one form of the game removes the other.
    Install(Small);
    game->KeepGame();
    const std::string small = FileBytes(game->m_resumePath);
    Install(BlockBoard(12, 18));
    game->KeepGame();
    EXPECT_FALSE(std::filesystem::exists(game->m_resumePath));
    EXPECT_EQ(NextRun()->m_width, 12);
    Install(Small);
    game->KeepGame();
    EXPECT_FALSE(std::filesystem::exists(sheetPath));
    EXPECT_EQ(NextRun()->m_width, 3);

    // Should both stay (a crash between the two), the newer wins.
    Install(BlockBoard(12, 18));
    game->KeepGame();
    WriteBytes(game->m_resumePath, small);
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const bool sheetNewer : {false, true}) {
        SCOPED_TRACE(sheetNewer);
        std::filesystem::last_write_time(sheetPath, now + std::chrono::hours(sheetNewer ? 2 : 1));
        std::filesystem::last_write_time(game->m_resumePath,
                                         now + std::chrono::hours(sheetNewer ? 1 : 2));
        EXPECT_EQ(NextRun()->m_width, sheetNewer ? 12 : 3);
    }
}

TEST_F(ResumeTest, ABrokenSheetIsSetAsideWithAMessage) {
    Install(BlockBoard(12, 18));
    game->m_seconds = 42;
    game->KeepGame();
    const std::string sheetPath = KeptSheetPath(game->m_resumePath);
    const std::string good = FileBytes(sheetPath);
    const std::string sheet = good.substr(good.find('\n') + 1);
    const std::vector<std::pair<std::string, std::string>> broken = {
        {"the sheet alone", sheet},
        {"the state alone", "resume 42 0 0 0 0 0 0 0 \n"},
        {"a time the sheet does not have", "resume 43 0 0 0 0 0 0 0 \n" + sheet},
        {"the solution shown of a sheet without one",
         "resume 42 0 0 1 0 0 0 0 \n" +
             WritePuzzleSheet(PuzzleSheetOfGrid(TGridText{2, 2, {{}, {}, {}, {}}}))},
        {"the sheet cut short", good.substr(0, good.size() - 4)},
    };
    for (const auto& [name, bytes] : broken) {
        SCOPED_TRACE(name);
        WriteBytes(sheetPath, bytes);
        desktop.messages.clear();
        const std::unique_ptr<CPuzzleGame> next = NextRun();
        EXPECT_FALSE(next->m_active);
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_EQ(desktop.messages[0].text, desktop.LoadString(StringResumeSetAside));
        EXPECT_FALSE(std::filesystem::exists(sheetPath));
        EXPECT_EQ(FileBytes(sheetPath + ".broken"), bytes);
    }
}

} // namespace
