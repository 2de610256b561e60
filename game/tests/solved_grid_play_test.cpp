/*
 * Starts games from a solved grid handed over as a flat list of numbers through PlaySolvedGrid.
 * The game works out the clues, empties the white cells and begins afresh, whatever was on the
 * board before; a grid it cannot hold is refused and the running game stays untouched. The fixture
 * has one game for the whole test, so each start in a loop finds the leftovers of the one before.
 */
#include "game/puzzle_game.h"
#include "game/tests/test_desktop.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// #  #  #
// #  1  2      clues: down 4 and 6, across 3 and 7
// #  3  4
const std::vector<int32_t> Small = {-1, -1, -1, -1, 1, 2, -1, 3, 4};

class SolvedGridPlayTest : public ::testing::Test {
protected:
    CTempFolder folder;
    platform::HeadlessDesktop desktop;
    // Declared last because it is built from the desktop and the folder, and so is destroyed
    // before them.
    CPuzzleGame game{desktop, folder.path};
};

TEST_F(SolvedGridPlayTest, TheGridIsInPlayAfreshWhateverStoodBefore) {
    const struct {
        const char* name;
        std::function<void()> before;
    } starts[] = {
        {"a puzzle written in by hand", [&] { game.OnEnterByHand(0); }},
        {"a game under way with automatic marks",
         [&] {
             game.PlaySolvedGrid(3, 3, Small);
             game.OnShowHideMarkup();
             ASSERT_TRUE(game.MarksShown());
             game.SetPen(1);
             ASSERT_EQ(game.TapCell(1, 1, false), CPuzzleGame::TapResult::Changed);
         }},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.name);
        start.before();
        // One second is let pass, so that the reset to 0 further down can be seen.
        game.OnSecondTick();
        ASSERT_EQ(game.Seconds(), 1u);
        // The pads are cleared and the redraws noted here, so that only those caused by
        // PlaySolvedGrid count.
        desktop.pads.clear();
        const int redraws = desktop.redraws;

        EXPECT_TRUE(game.PlaySolvedGrid(3, 3, Small));
        EXPECT_TRUE(game.Active());
        EXPECT_FALSE(game.HandEntry());
        EXPECT_EQ(game.ViewState(), ViewPlaying);
        EXPECT_FALSE(game.MarksShown());
        EXPECT_EQ(game.Seconds(), 0u);
        EXPECT_FALSE(game.Origin());
        EXPECT_EQ(game.Pen(), PenErase);
        EXPECT_EQ(game.SizeIndex(), 0);
        ASSERT_FALSE(desktop.pads.empty());
        EXPECT_EQ(desktop.pads.back(), platform::PadLayout::Digits);
        EXPECT_GT(desktop.redraws, redraws);
        // 3 + 4 = 7 for the bottom row, with its clue in column 0; the last column gives 2 + 4 =
        // 6, with its clue in row 0.
        EXPECT_EQ(game.AcrossSums()[0][2], 7);
        EXPECT_EQ(game.DownSums()[2][0], 6);
        EXPECT_EQ(game.Solution()[2][2], 4);
        EXPECT_EQ(game.Cells()[1][1], 0);
        // The taps of the game before must not be undone into the new one.
        EXPECT_FALSE(game.CanUndo());
        // The player's taps are taken, and the finished grid congratulates.
        for (const auto& [x, y] : {std::pair{1, 1}, {2, 1}, {1, 2}, {2, 2}}) {
            game.SetPen(game.Solution()[x][y]);
            EXPECT_EQ(game.TapCell(x, y, false), CPuzzleGame::TapResult::Changed);
        }
        game.OnSecondTick();
        EXPECT_TRUE(game.Solved());
    }
}

TEST_F(SolvedGridPlayTest, ALargeGridTakesTheFontsOfItsLongerSide) {
    std::vector<int32_t> values(12 * 18, -1);
    // Value 13 is column 1 of row 1, as 1 * 12 + 1 = 13.
    values[13] = 1; // one white cell, never mind the clues
    ASSERT_TRUE(game.PlaySolvedGrid(12, 18, values));
    EXPECT_EQ(game.Width(), 12);
    EXPECT_EQ(game.Height(), 18);
    EXPECT_EQ(game.SizeIndex(), CPuzzleGame::SizeIndexForSide(18));
}

TEST_F(SolvedGridPlayTest, AGridTheGameCannotHoldChangesNothing) {
    game.PlaySolvedGrid(3, 3, Small);
    // The tap gives the game a digit and an undo step, both of which a refusal could lose.
    game.SetPen(1);
    ASSERT_EQ(game.TapCell(1, 1, false), CPuzzleGame::TapResult::Changed);
    const CBoardState before = game.BoardState();
    // One side too short, one side too long though with the right number of values, and 15 values
    // where 4 by 4 needs 16.
    const struct {
        int width, height;
        size_t values;
    } refused[] = {{MinGameSide - 1, 3, 9},
                   {3, MaxGameSide + 1, 3 * (MaxGameSide + 1)},
                   {4, 4, 15}}; // one value short
    for (const auto& grid : refused) {
        SCOPED_TRACE(::testing::Message() << grid.width << " x " << grid.height);
        EXPECT_FALSE(
            game.PlaySolvedGrid(grid.width, grid.height, std::vector<int32_t>(grid.values, -1)));
        EXPECT_EQ(game.Width(), 3);
        EXPECT_EQ(game.BoardState(), before);
        EXPECT_TRUE(game.CanUndo());
    }
}

} // namespace
