/*
 * Keeps a game in one CPuzzleGame, starts another over the same folder and checks that it comes
 * back, in either of two forms: a UTF-16 puzzle file line with the state appended, or a state line
 * followed by a puzzle sheet for boards the puzzle file cannot hold. The two game objects share
 * nothing but the temporary folder and the headless desktop, so whatever the second one knows came
 * from the files. Messages and notices of both gather in that desktop, which is why tests clear
 * them before the run they look at. Further tests damage or block the files and check what the
 * player is told.
 */
#include "engine/puzzle_sheet.h"
#include "game/line_text.h"
#include "game/puzzle_file.h"
#include "game/resume_file.h"
#include "game/tests/board_moves.h"
#include "game/tests/test_desktop.h"
#include "platform/files.h"

#include <atomic>
#include <functional>
#include <unistd.h>

namespace {

// Rows from top to bottom, with # for a clue cell. Cells are read as [x][y], column first, so the
// digit 2 stands at [2][1] and the 4 at [2][2].
const std::vector<std::string> Small = {"###", "#12", "#34"};

// The time played and the origin of a generated puzzle, put on the board as
// the board's sheet carries them; the progress starts afresh.
void SetTimeAndOrigin(CPuzzleGame& game, uint32_t seconds,
                      std::optional<TSheetOrigin> origin = std::nullopt) {
    // The origin is assigned even when none is passed, so a call without one clears whatever
    // origin the sheet had.
    ReinstallWith(game, [&](TPuzzleSheet& sheet) {
        sheet.seconds = seconds;
        sheet.origin = origin;
    });
}

// The fixture's game plays the first run and NextRun the second. Tests that replace the game
// within a loop have to call SetUp themselves, since the test framework runs it just once, before
// the test body.
class ResumeTest : public GameTest {
protected:
    void SetUp() override { game->UseDataFolder(folder.File("data")); }

    // A second run of the program: a fresh game object over the same files.
    std::unique_ptr<CPuzzleGame> NextRun() {
        // The folder has to be named before ResumeGame, which looks there for the kept game. The
        // first game is still alive meanwhile, so only what it has already written can be found.
        auto next = std::make_unique<CPuzzleGame>(desktop, folder.path);
        next->UseDataFolder(folder.File("data"));
        next->ResumeGame();
        return next;
    }

    static void ExpectSameGame(const CPuzzleGame& a, const CPuzzleGame& b) {
        // EXPECT rather than ASSERT, so that one failing state lists all its differences at once.
        EXPECT_EQ(a.Width(), b.Width());
        EXPECT_EQ(a.Height(), b.Height());
        EXPECT_EQ(a.SizeIndex(), b.SizeIndex());
        EXPECT_EQ(a.Cells(), b.Cells());
        EXPECT_EQ(a.Locked(), b.Locked());
        EXPECT_EQ(a.Marks(), b.Marks());
        EXPECT_EQ(a.Solution(), b.Solution());
        EXPECT_EQ(a.AcrossSums(), b.AcrossSums());
        EXPECT_EQ(a.DownSums(), b.DownSums());
        EXPECT_EQ(a.MarksShown(), b.MarksShown());
        EXPECT_EQ(a.Seconds(), b.Seconds());
        EXPECT_EQ(a.Solved(), b.Solved());
        EXPECT_EQ(a.HandEntry(), b.HandEntry());
        EXPECT_EQ(a.SolutionShown(), b.SolutionShown());
        // Whether there are cells under the solution is compared first, and their contents only if
        // both games have them; a lone null pointer then fails the test instead of crashing it.
        // The origin below is handled alike.
        EXPECT_EQ(a.CellsUnderSolution() != nullptr, b.CellsUnderSolution() != nullptr);
        if (a.CellsUnderSolution() && b.CellsUnderSolution()) {
            EXPECT_EQ(*a.CellsUnderSolution(), *b.CellsUnderSolution());
        }
        EXPECT_EQ(a.AidUsed(), b.AidUsed());
        EXPECT_EQ(a.Origin().has_value(), b.Origin().has_value());
        if (a.Origin() && b.Origin()) {
            EXPECT_EQ(a.Origin()->level, b.Origin()->level);
            EXPECT_EQ(a.Origin()->seed, b.Origin()->seed);
        }
        EXPECT_EQ(a.Pen(), b.Pen());
        EXPECT_EQ(a.ViewState(), b.ViewState());
        EXPECT_EQ(a.Active(), b.Active());
    }

    // The finder answers on the board brought back: every digit on it stands
    // in its own runs, up to the last column and row.
    static void ExpectFinderOnTheBoard(const CPuzzleGame& game) {
        // The finder is asked separately because ExpectSameGame does not compare it. Cells without
        // a digit from 1 to 9, such as clue cells and empty ones, are passed over.
        for (int x = 0; x < game.Width(); ++x) {
            for (int y = 0; y < game.Height(); ++y) {
                const int digit = game.Cells()[x][y];
                if (digit >= 1 && digit <= 9) {
                    EXPECT_TRUE(game.CandidateFinder().IsDigitInRuns(digit, x, y))
                        << "at (" << x << ", " << y << ")";
                }
            }
        }
    }
};

TEST_F(ResumeTest, TheNextRunBringsBackEveryStateOfTheGame) {
    // Each entry pairs a name for the failure trace with the moves that lead a freshly installed
    // board into that state.
    const std::vector<std::pair<std::string, std::function<void(CPuzzleGame&)>>> states = {
        {"in play with marks, locked digits, time and pen",
         [](CPuzzleGame& g) {
             // The seed 4000000000 lies above 2147483647, the largest signed 32-bit number, so it
             // comes back only if it is written and read as unsigned.
             SetTimeAndOrigin(g, 187, TSheetOrigin{3, 4000000000u});
             PlayDigit(g, 1, 1, 1);
             // Locking between the two digits leaves one locked and one free, so a mix-up of the
             // two kinds would show.
             g.LockNumbers();
             // The solution has a 4 here. A wrong digit has to survive like a right one.
             PlayDigit(g, 2, 2, 9);
             ToggleMarkByHand(g, 2, 1, 1);
             ToggleMarkByHand(g, 2, 1, 7);
             g.SetPen(7);
         }},
        {"the solution shown over the player's digits",
         [](CPuzzleGame& g) {
             // The digits go in before the solution is shown, so that there are player's cells
             // beneath it to be kept and compared.
             PlayDigit(g, 1, 1, 1);
             PlayDigit(g, 2, 2, 9);
             PlayFor(g, 61);
             g.ToggleSolution();
         }},
        {"completed with an aid, the automatic marks on",
         [](CPuzzleGame& g) {
             g.OnShowHideMarkup();
             g.RevealCell(1, 1);
             PlaySolution(g);
             g.OnSecondTick();
             // An ASSERT in a lambda leaves only the lambda. The test is marked as failed, but the
             // loop goes on with the half-reached state.
             ASSERT_TRUE(g.Solved());
             ASSERT_TRUE(g.MarksShown());
         }},
        {"written in by hand",
         [](CPuzzleGame& g) {
             g.OnEnterByHand(0);
             g.SetPen(PenBlack);
             g.OnCrossSumEntered(0, 1, 12, 0);
             // No run can add up to 99, as 1 + 2 + ... + 9 = 45. The puzzle file still has to
             // bring the sum back as it was typed.
             g.OnCrossSumEntered(1, 0, 0, 99);
             g.OnCrossSumEntered(2, 3, 0, 0); // a clue cell whose sums are still to come
             PlayFor(g, 5);
         }},
    };
    for (const auto& [name, reach] : states) {
        SCOPED_TRACE(name);
        // A new game for each state, so that nothing of the state before is left in memory. The
        // file of the round before is still there, and KeepGame has to replace it.
        game = std::make_unique<CPuzzleGame>(desktop, folder.path);
        SetUp();
        Install(Small);
        // The answer for questions that come up on the way into the state.
        desktop.answers = {platform::MessageAnswer::Yes};
        reach(*game);
        // Some states end with a change that is no move on the board, such as the choice of pen,
        // so the game is kept once more before the next run reads it.
        game->KeepGame();
        const std::unique_ptr<CPuzzleGame> next = NextRun();
        ExpectSameGame(*game, *next);
        ExpectFinderOnTheBoard(*next);
    }
}

TEST_F(ResumeTest, TheFileIsThePuzzleFileFollowedByTheState) {
    Install(Small);
    // The time and origin are set before the digit is played, because reinstalling the board
    // starts the progress afresh and would wipe the digit.
    SetTimeAndOrigin(*game, 42, TSheetOrigin{2, 1234});
    PlayDigit(*game, 1, 1, 1);
    game->SetPen(PenErase);
    game->KeepGame();
    // The eight numbers after the word are the seconds, four flags, the level and seed of the
    // origin, and the pen. They stand on the same line as the puzzle, each followed by a space,
    // the last one too.
    const std::string expected =
        PuzzleFileLine(*game, game->Cells()) + "resume 42 0 0 0 0 2 1234 0 \n";
    EXPECT_EQ(FileBytes(game->ResumePath()), Utf16(expected));
    // A puzzle file's reader takes it as the puzzle it holds.
    CPuzzleFileContent content;
    EXPECT_TRUE(ReadPuzzleTokens(SplitAtSpaces(expected), content));
    EXPECT_EQ(content.cells[1][1], 1);
}

TEST_F(ResumeTest, EveryMoveIsKeptAtOnceButNothingWithoutAPuzzle) {
    // No puzzle is installed yet, so this call must not leave a file behind.
    game->KeepGame();
    EXPECT_FALSE(std::filesystem::exists(game->ResumePath()));

    Install(Small);
    PlayDigit(*game, 1, 1, 1); // the tap alone keeps it
    EXPECT_EQ(NextRun()->Cells()[1][1], 1);

    // While a new puzzle is made the last game stays in the file: here the
    // window closes during the making, which stops it, and its end keeps
    // the game.
    const std::atomic<bool> closed = true;
    // The desktop holds a pointer to a local variable, so it is taken back right after the call,
    // before the variable goes out of scope.
    desktop.asideStop = &closed;
    desktop.answers = {platform::MessageAnswer::Discard};
    game->OnNewGame(0);
    desktop.asideStop = nullptr;
    // These two lines make sure that the game in memory really has lost its puzzle and its digit.
    // The 1 found by the next run can then come only from the file, which the KeepGame in between
    // must not have emptied or removed.
    ASSERT_FALSE(game->Active());
    ASSERT_EQ(game->Cells()[1][1], 0);
    game->KeepGame();
    EXPECT_EQ(NextRun()->Cells()[1][1], 1);
}

TEST_F(ResumeTest, FailingSavesAreToldOnceAndAgainWhenSavingWorks) {
    Install(Small);
    // A file where the data folder belongs: every save fails.
    WriteBytes(folder.File("data"), "in the way");
    // Five failing saves in a row, as during play, may give one notice between them, not five.
    for (int move = 0; move < 5; ++move) {
        game->KeepGame();
    }
    ASSERT_EQ(desktop.notices.size(), 1u);
    // The reason is the system's own text: the path leads through "data", which is a plain file
    // here.
    EXPECT_EQ(desktop.notices[0],
              "The game in progress cannot be saved in " + game->ResumePath() +
                  ": Not a directory. It is saved again as soon as that works.");
    EXPECT_TRUE(desktop.messages.empty()); // nothing that stops the play

    // With the obstacle gone there is no data folder at all, so the save that succeeds has to
    // create it.
    std::filesystem::remove(folder.File("data"));
    game->KeepGame();
    // The second good save must stay silent: one notice for the failures and one for the recovery
    // make two.
    game->KeepGame();
    ASSERT_EQ(desktop.notices.size(), 2u);
    EXPECT_EQ(desktop.notices[1], desktop.LoadString(StringGameKeptAgain));
    EXPECT_TRUE(std::filesystem::exists(game->ResumePath()));
}

TEST_F(ResumeTest, ACopyWhoseDataFolderIsInUseKeepsNothingAndSaysSo) {
    Install(Small);
    // A game is kept first, so the copy has something to find. That it stays inactive then comes
    // from leaving the folder to the other copy, not from an empty folder.
    game->KeepGame();
    CPuzzleGame copy(desktop, folder.path);
    copy.UseDataFolder(folder.File("data"));
    // Said after the folder is named and before the game is resumed, since ResumeGame would
    // otherwise take up the kept game.
    copy.LeaveDataFolderToAnotherCopy(folder.File("data"));
    copy.ResumeGame();
    EXPECT_FALSE(copy.Active());
    ASSERT_EQ(desktop.notices.size(), 1u);
    EXPECT_EQ(desktop.notices[0], "Another copy of Tessarine keeps its game in " +
                                      folder.File("data") +
                                      ". This one keeps neither its game in progress nor its "
                                      "statistics.");
}

TEST_F(ResumeTest, ABrokenFileIsSetAsideWithAMessage) {
    Install(Small);
    // Leaves a good file to derive the broken ones from, in a data folder that then exists for
    // WriteBytes.
    game->KeepGame();
    const std::string good = platform::FirstLineAsAscii(FileBytes(game->ResumePath()));
    // The part before the word "resume" keeps its closing space, so a state can be appended to it
    // directly.
    const std::string puzzle = good.substr(0, good.find("resume"));
    // The entries run from files that are no puzzle to single bad values in a complete state. A
    // full state has eight numbers; the one cut short has six. 4294967296 is 2 to the 32nd, one
    // more than 32 bits hold. Level 4 is refused, while level 3 comes back in the first test. In
    // the last but one, the second flag says that the puzzle is being written in and the third
    // that the solution is shown, which cannot both hold.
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
        WriteBytes(game->ResumePath(), bytes);
        desktop.messages.clear();
        const std::unique_ptr<CPuzzleGame> next = NextRun();
        EXPECT_FALSE(next->Active());
        EXPECT_FALSE(std::filesystem::exists(game->ResumePath()));
        // The bytes are set aside unchanged, for the player to recover. From the second round on,
        // a ".broken" file of the round before is in the way and has to be replaced.
        EXPECT_EQ(FileBytes(game->ResumePath() + ".broken"), bytes);
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_EQ(desktop.messages[0].text, desktop.LoadString(StringResumeSetAside));
        EXPECT_EQ(desktop.messages[0].icon, platform::MessageIcon::Error);
    }
    // Without a file there is nothing to say.
    desktop.messages.clear();
    // The last round has moved its file away, and the ".broken" file beside it must not be taken
    // for a kept game.
    EXPECT_FALSE(NextRun()->Active());
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(ResumeTest, AFileThatCannotBeReadIsSetAsideWithAMessage) {
    namespace fs = std::filesystem;
    // No game is kept in this test, so the folder has to be made by hand.
    fs::create_directories(folder.File("data"));
    // The link made below points to its own name in its own folder, so following it never reaches
    // a file.
    const std::string& path = game->ResumePath();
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
        EXPECT_FALSE(NextRun()->Active());
        // The status of the link itself is asked for, because a plain exists would follow the loop
        // and throw.
        EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
        // The contents cannot be read in either case, so they cannot be copied. Renaming works, as
        // it needs rights on the folder and not on the file.
        EXPECT_TRUE(fs::exists(fs::symlink_status(path + ".broken")));
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_EQ(desktop.messages[0].text, desktop.LoadString(StringResumeSetAside));
        // Removed so that the check above cannot be met in the next round by a leftover of this
        // one.
        fs::remove(path + ".broken");
    }
    // A link to nothing is no file yet: the next save makes it.
    fs::create_symlink("elsewhere.kpz", path);
    desktop.messages.clear();
    EXPECT_FALSE(NextRun()->Active());
    EXPECT_TRUE(desktop.messages.empty());
}

// A board no puzzle file holds: 12 columns by 18 rows.
TEST_F(ResumeTest, ABoardBeyondPuzzleFilesIsKeptAsASheetAndComesBack) {
    // Much the same states as for the small board, with some moves close to the far edge, where a
    // wrong width or height would lose them.
    const std::vector<std::pair<std::string, std::function<void(CPuzzleGame&)>>> states = {
        {"in play with marks, locked digits, time and pen",
         [](CPuzzleGame& g) {
             SetTimeAndOrigin(g, 3725, TSheetOrigin{3, 4000000000u});
             PlayDigit(g, 1, 1, 1);
             g.LockNumbers();
             PlayDigit(g, 2, 2, 9);
             ToggleMarkByHand(g, 2, 1, 1);
             ToggleMarkByHand(g, 2, 1, 7);
             // Column 11 and row 17 are the last ones of a 12 by 18 board, counted from 0.
             ToggleMarkByHand(g, 11, 17, 9);
             g.SetPen(7);
         }},
        {"the solution shown over the player's digits",
         [](CPuzzleGame& g) {
             PlayDigit(g, 1, 1, 1);
             PlayDigit(g, 10, 16, 9);
             PlayFor(g, 61);
             g.ToggleSolution();
         }},
        {"completed with an aid",
         [](CPuzzleGame& g) {
             g.RevealCell(1, 1);
             PlaySolution(g);
             g.OnSecondTick();
             ASSERT_TRUE(g.Solved());
         }},
        {"written in by hand",
         [](CPuzzleGame& g) {
             g.OnEnterByHand(12, 18);
             ASSERT_EQ(g.SizeIndex(), CPuzzleGame::SizeIndexForSide(18));
             g.SetPen(PenBlack);
             g.OnCrossSumEntered(0, 1, 12, 0);
             // 17 and not 99 as on the small board: a sheet takes no clue above 45.
             g.OnCrossSumEntered(1, 0, 0, 17);
             g.OnCrossSumEntered(2, 3, 0, 0); // a clue cell whose sums are still to come
             PlayFor(g, 5);
         }},
    };
    for (const auto& [name, reach] : states) {
        SCOPED_TRACE(name);
        game = std::make_unique<CPuzzleGame>(desktop, folder.path);
        SetUp();
        Install(BlockBoard(12, 18));
        // A sheet has no size class: it is that of the longer side, as for a
        // new game of this size.
        ReinstallWith(*game, [](TPuzzleSheet&) {});
        // ExpectSameGame compares the size class, so the first game must already have the one that
        // a board read from a sheet gets.
        ASSERT_EQ(game->SizeIndex(), CPuzzleGame::SizeIndexForSide(18));
        desktop.answers = {platform::MessageAnswer::Yes};
        reach(*game);
        // The program's end keeps the game.
        game->KeepGame();
        // A failed save would show as a notice here. The two checks after it make sure that the
        // sheet was written instead of the puzzle file, not beside it.
        EXPECT_TRUE(desktop.notices.empty());
        EXPECT_FALSE(std::filesystem::exists(game->ResumePath()));
        EXPECT_EQ(game->KeptGamePath(), folder.File("data/resume.sheet"));
        // Messages from reaching the state are dropped, so that those checked next come from the
        // second run alone.
        desktop.messages.clear();
        const std::unique_ptr<CPuzzleGame> next = NextRun();
        EXPECT_TRUE(desktop.messages.empty());
        ExpectSameGame(*game, *next);
        ExpectFinderOnTheBoard(*next);
    }
}

TEST_F(ResumeTest, TheSheetFormIsTheStateLineThenTheSheet) {
    Install(BlockBoard(12, 18));
    SetTimeAndOrigin(*game, 42, TSheetOrigin{2, 1234});
    game->KeepGame();
    // Compared without Utf16, unlike the puzzle file: the sheet form is plain text. Its state line
    // has the same eight numbers but ends in a newline before the sheet begins.
    const std::string text = FileBytes(KeptSheetPath(game->ResumePath()));
    EXPECT_EQ(text, "resume 42 0 0 0 0 2 1234 0 \n" + WritePuzzleSheet(game->PuzzleSheetOfBoard()));
}

TEST_F(ResumeTest, TheGameKeptLastComesBack) {
    const std::string sheetPath = KeptSheetPath(game->ResumePath());
    // Keeping one form of the game removes the other.
    Install(Small);
    game->KeepGame();
    // Remembered so that the puzzle file can be put back later beside the sheet, as if its removal
    // had never happened.
    const std::string small = FileBytes(game->ResumePath());
    Install(BlockBoard(12, 18));
    game->KeepGame();
    EXPECT_FALSE(std::filesystem::exists(game->ResumePath()));
    EXPECT_EQ(NextRun()->Width(), 12);
    Install(Small);
    game->KeepGame();
    EXPECT_FALSE(std::filesystem::exists(sheetPath));
    EXPECT_EQ(NextRun()->Width(), 3);

    // Should both stay (a crash between the two), the newer wins.
    Install(BlockBoard(12, 18));
    game->KeepGame();
    WriteBytes(game->ResumePath(), small);
    // Times are set outright, an hour apart, because two writes in quick succession could get the
    // same one.
    const auto now = std::filesystem::file_time_type::clock::now();
    // First the puzzle file is the newer at two hours against one, and the 3 columns come back;
    // then the sheet is, and the 12 columns do. The second round needs both files again, so
    // resuming must not remove the older one.
    for (const bool sheetNewer : {false, true}) {
        SCOPED_TRACE(sheetNewer);
        std::filesystem::last_write_time(sheetPath, now + std::chrono::hours(sheetNewer ? 2 : 1));
        std::filesystem::last_write_time(game->ResumePath(),
                                         now + std::chrono::hours(sheetNewer ? 1 : 2));
        EXPECT_EQ(NextRun()->Width(), sheetNewer ? 12 : 3);
    }
}

TEST_F(ResumeTest, ABrokenSheetIsSetAsideWithAMessage) {
    Install(BlockBoard(12, 18));
    // Without an origin its level and seed are written as 0, as in the state lines below.
    SetTimeAndOrigin(*game, 42);
    game->KeepGame();
    const std::string sheetPath = KeptSheetPath(game->ResumePath());
    const std::string good = FileBytes(sheetPath);
    // Everything after the first newline is the sheet, the line before it the state.
    const std::string sheet = good.substr(good.find('\n') + 1);
    // Each half is tried without the other, then halves that disagree: the sheet says 42 seconds,
    // so a state with 43 does not belong to it. Cutting the last 4 bytes takes away the closing
    // "end" line.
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
        // No puzzle file lies beside the sheet, so there is no other game to fall back on.
        EXPECT_FALSE(next->Active());
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_EQ(desktop.messages[0].text, desktop.LoadString(StringResumeSetAside));
        EXPECT_FALSE(std::filesystem::exists(sheetPath));
        EXPECT_EQ(FileBytes(sheetPath + ".broken"), bytes);
    }
}

} // namespace
