#include "game/run_conflicts.h"
#include "game/tests/test_desktop.h"

namespace {

class NewGameTest : public GameTest {
protected:
    void SetUp() override {
        game->m_seedSource = [this] { return seeds++; };
    }
    uint32_t seeds = 1000;
};

TEST_F(NewGameTest, NewSmallGameKeepsTheBoardsInvariants) {
    game->m_seconds = 30;
    game->m_marksShown = true;
    game->OnNewGame(0);
    ASSERT_EQ(game->m_width, 6);
    ASSERT_EQ(game->m_height, 6);
    EXPECT_EQ(game->m_sizeIndex, 0);
    EXPECT_TRUE(game->m_active);
    EXPECT_FALSE(game->m_busy);
    EXPECT_FALSE(game->m_marksShown);
    EXPECT_EQ(game->m_seconds, 0u);
    EXPECT_EQ(game->m_play.pen, PenErase);
    EXPECT_EQ(game->m_play.viewState, ViewPlaying);
    EXPECT_EQ(desktop.pads.back(), platform::PadLayout::Digits);
    EXPECT_EQ(desktop.messagesLetThrough, 2);
    EXPECT_EQ(desktop.invalidations, 1);
    EXPECT_GE(seeds, 1001u);

    int clues = 0;
    for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 6; ++y) {
            const bool black = game->m_cells[x][y] == CellBlack;
            EXPECT_EQ(game->m_solution[x][y] == CellBlack, black);
            EXPECT_EQ(game->m_locked[x][y], black ? CellBlack : 0);
            if (x == 0 || y == 0) {
                EXPECT_TRUE(black) << x << "," << y;
            }
            if (!black) {
                EXPECT_EQ(game->m_cells[x][y], 0);
                EXPECT_GE(game->m_solution[x][y], 1);
                EXPECT_LE(game->m_solution[x][y], 9);
                continue;
            }
            // Each clue is the sum of the solution's digits after it.
            int across = 0;
            for (int i = x + 1; i < 6 && game->m_solution[i][y] != CellBlack; ++i) {
                across += game->m_solution[i][y];
            }
            int down = 0;
            for (int j = y + 1; j < 6 && game->m_solution[x][j] != CellBlack; ++j) {
                down += game->m_solution[x][j];
            }
            EXPECT_EQ(game->m_acrossSum[x][y], across);
            EXPECT_EQ(game->m_downSum[x][y], down);
            clues += (across > 0) + (down > 0);
        }
    }
    EXPECT_EQ(game->m_runCount, clues);
    EXPECT_FALSE(AllRunsDone(*game));
}

TEST_F(NewGameTest, CompletingTheGridIsCongratulatedOnceWithTheTrueTime) {
    game->OnNewGame(0);
    for (int i = 0; i < 75; ++i) {
        game->OnSecondTick();
    }
    for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 6; ++y) {
            if (game->m_cells[x][y] != CellBlack) {
                game->SetPen(game->m_solution[x][y]);
                game->m_cells[x][y] = static_cast<int8_t>(game->m_play.pen);
            }
        }
    }
    EXPECT_TRUE(desktop.messages.empty()); // only the next tick notices
    game->OnSecondTick();
    game->OnSecondTick();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text,
              "Congratulations! You have completed this puzzle in 1 minutes and 16 seconds!");
    EXPECT_EQ(game->m_play.viewState, ViewSolved);
}

TEST_F(NewGameTest, OneSeedGivesOnePuzzle) {
    game->OnNewGame(1);
    const CCellGrid first = game->m_solution;
    seeds = 1000;
    game->OnNewGame(1);
    EXPECT_EQ(game->m_width, 7);
    EXPECT_EQ(game->m_solution, first);
}

TEST_F(NewGameTest, RequestWhileBusyDoesNothing) {
    game->m_busy = true;
    game->OnNewGame(0);
    EXPECT_FALSE(game->StartNewGame(6, 6));
    EXPECT_EQ(game->m_width, 0);
    EXPECT_EQ(seeds, 1000u);
    EXPECT_TRUE(desktop.pads.empty());
}

} // namespace
