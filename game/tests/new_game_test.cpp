/*
 * Starts new games from a predictable seed source and checks the board, clock, view and menu they
 * leave behind. Seeds count up from 1000, so a test can repeat a puzzle or see whether a seed was
 * drawn at all. Other tests play a game to its end, stop a generation, or send a second request
 * while the first is still running.
 */
#include "engine/puzzle_sheet.h"
#include "game/run_conflicts.h"
#include "game/tests/test_desktop.h"

#include <atomic>
#include <sstream>

namespace {

class NewGameTest : public GameTest {
protected:
    void SetUp() override {
        game->SetSeedSource([this] { return seeds++; });
    }
    uint32_t seeds = 1000;
};

TEST_F(NewGameTest, NewSmallGameKeepsTheBoardsInvariants) {
    // A puzzle opened 30 seconds into its play, its automatic marks on.
    TGridText grid;
    std::string error;
    // Clues 4 and 6 down, 3 and 7 across; the digits 1 2 over 3 4 meet them. The clock and the
    // marks set below give the new game something to reset.
    std::istringstream picture("#  4\\ 6\\\n\\3  .  .\n\\7  .  .\n");
    ASSERT_TRUE(ReadGridText(picture, grid, error)) << error;
    TPuzzleSheet sheet = PuzzleSheetOfGrid(grid);
    sheet.seconds = 30;
    sheet.automaticMarks = true;
    ASSERT_TRUE(game->InstallPuzzleSheet(sheet));
    ASSERT_TRUE(game->MarksShown());
    game->OnNewGame(0);
    ASSERT_EQ(game->Width(), 6);
    ASSERT_EQ(game->Height(), 6);
    EXPECT_EQ(game->SizeIndex(), 0);
    EXPECT_TRUE(game->Active());
    EXPECT_FALSE(game->Busy());
    EXPECT_FALSE(game->MarksShown());
    EXPECT_EQ(game->Seconds(), 0u);
    EXPECT_EQ(game->Play().pen, PenErase);
    EXPECT_EQ(game->Play().viewState, ViewPlaying);
    EXPECT_EQ(desktop.pads.back(), platform::PadLayout::Digits);
    EXPECT_EQ(desktop.messagesLetThrough, 2);
    EXPECT_EQ(desktop.invalidations, 1);
    // Only a lower bound, since one game may draw more than one seed.
    EXPECT_GE(seeds, 1001u);

    int clues = 0;
    for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 6; ++y) {
            const bool black = game->Cells()[x][y] == CellBlack;
            EXPECT_EQ(game->Solution()[x][y] == CellBlack, black);
            EXPECT_EQ(game->Locked()[x][y], black ? CellBlack : 0);
            if (x == 0 || y == 0) {
                EXPECT_TRUE(black) << x << "," << y;
            }
            if (!black) {
                EXPECT_EQ(game->Cells()[x][y], 0);
                EXPECT_GE(game->Solution()[x][y], 1);
                EXPECT_LE(game->Solution()[x][y], 9);
                continue;
            }
            // Each clue is the sum of the solution's digits after it.
            int across = 0;
            // Adds the digits to the right until a black cell or the edge. The digits 1 and 2
            // before a black cell give 3; a black neighbour gives 0, which stands for no clue.
            for (int i = x + 1; i < 6 && game->Solution()[i][y] != CellBlack; ++i) {
                across += game->Solution()[i][y];
            }
            int down = 0;
            for (int j = y + 1; j < 6 && game->Solution()[x][j] != CellBlack; ++j) {
                down += game->Solution()[x][j];
            }
            EXPECT_EQ(game->AcrossSums()[x][y], across);
            EXPECT_EQ(game->DownSums()[x][y], down);
            // A black cell can head a run each way and then counts twice. The total must match the
            // game's own list of runs.
            clues += (across > 0) + (down > 0);
        }
    }
    EXPECT_EQ(static_cast<int>(game->Runs().size()), clues);
    EXPECT_FALSE(AllRunsDone(*game));
}

TEST_F(NewGameTest, CompletingTheGridIsCongratulatedOnceWithTheTrueTime) {
    game->OnNewGame(0);
    // These 75 ticks and the one that notices the full board make 76 seconds, the 1 minute and 16
    // seconds of the message. The further tick must not add a second message.
    for (int i = 0; i < 75; ++i) {
        game->OnSecondTick();
    }
    for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 6; ++y) {
            if (game->Cells()[x][y] != CellBlack) {
                game->SetPen(game->Solution()[x][y]);
                game->TapCell(x, y, false);
            }
        }
    }
    EXPECT_TRUE(desktop.messages.empty()); // only the next tick notices
    game->OnSecondTick();
    game->OnSecondTick();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text,
              "Congratulations! You have completed this puzzle in 1 minutes and 16 seconds!");
    EXPECT_EQ(game->Play().viewState, ViewSolved);
}

TEST_F(NewGameTest, OneSeedGivesOnePuzzle) {
    game->OnNewGame(1);
    const CCellGrid first = game->Solution();
    // Rewinds the source to the seed the first game began with, so the second draws the same
    // numbers.
    seeds = 1000;
    game->OnNewGame(1);
    EXPECT_EQ(game->Width(), 7);
    EXPECT_EQ(game->Solution(), first);
}

TEST_F(NewGameTest, AStoppedGenerationLeavesAnEmptyBoardWithItsMenu) {
    game->OnNewGame(0);
    ASSERT_EQ(game->ViewState(), ViewPlaying);

    // Already set when the generation starts. The desktop gets a pointer to this local, which is
    // taken away again before the test returns.
    const std::atomic<bool> stopped = true;
    desktop.asideStop = &stopped;
    game->OnNewGame(0);
    desktop.asideStop = nullptr;
    EXPECT_FALSE(game->Active());
    EXPECT_EQ(game->ViewState(), ViewNone);
    EXPECT_FALSE(game->MenuItemState(CommandShowRandomCell)->enabled);
    EXPECT_FALSE(game->MenuItemState(CommandSavePuzzle)->enabled);
}

TEST_F(NewGameTest, RequestWhileBusyDoesNothing) {
    game = std::make_unique<CPuzzleGame>(waiting, folder.path);
    // The seed source was given to the game just replaced, so the new one needs it again.
    SetUp();
    bool asked = false;
    waiting.secondRequest = [&] {
        asked = true;
        ASSERT_TRUE(game->Busy());
        const size_t pads = waiting.pads.size();
        game->OnNewGame(0);
        EXPECT_FALSE(game->StartNewGame(6, 6));
        // No board is in place yet, and the seed check below shows that neither the running
        // request nor the refused ones have drawn a seed.
        EXPECT_EQ(game->Width(), 0);
        EXPECT_EQ(seeds, 1000u);
        EXPECT_EQ(waiting.pads.size(), pads);
    };
    // Asks for side 7 while the refused requests ask for 6, so the final width tells which one was
    // carried out.
    game->OnNewGame(1);
    EXPECT_TRUE(asked);
    // The first request ends as it would have alone.
    EXPECT_EQ(game->Width(), 7);
    EXPECT_FALSE(game->Busy());
}

} // namespace
