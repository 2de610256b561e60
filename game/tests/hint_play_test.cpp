/*
 * Tests the hint command through a whole game rather than the hint search alone. The first use
 * shows a hint in the information panel and leaves the board as it was; a second use on the same
 * board applies it as a move that Undo takes back. A digit entered or a new puzzle in between
 * drops the shown hint, so the next use shows a fresh one. Further tests cover wrong digits, the
 * views where the command is disabled, and the grade worked out aside and announced through a
 * callback.
 */
#include "game/hint.h"
#include "game/puzzle_game.h"
#include "game/tests/test_desktop.h"

#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>

namespace {

class HintPlayTest : public GameTest {
protected:
    HintPlayTest() {
        Install(EncyclopediaSolution);
        game->ResetProgress();
    }
    CHint Expected() {
        // Searches the game's live cells and marks, so the result fits only the board at the
        // moment of the call. Take it before a hint or a move changes anything.
        return FindHint(
            {game->Width(), game->Height(), &game->Cells(), &game->Solution(), &game->Marks()},
            [this](int id) { return desktop.LoadString(id); });
    }
};

TEST_F(HintPlayTest, TheFirstUseShowsTheStepAndTheSecondAppliesItAsAnAidedMove) {
    const CHint expected = Expected();
    ASSERT_EQ(expected.kind, CHint::Kind::Step);
    const CBoardState start = game->BoardState();

    // The hint speaks through the information panel, never a box.
    game->OnHint();
    ASSERT_NE(game->HintInView(), nullptr);
    EXPECT_EQ(game->HintInView()->text, expected.text);
    EXPECT_EQ(game->HintInView()->cells, expected.cells);
    EXPECT_EQ(game->HintInView()->clues, expected.clues);
    EXPECT_EQ(game->BoardState(), start);
    EXPECT_FALSE(game->AidUsed());
    EXPECT_FALSE(game->CanUndo());

    game->OnHint();
    // The expected hint is applied to copies, so the comparison holds whether the step places a
    // digit or only narrows marks.
    CCellGrid cells = start.cells;
    auto marks = start.marks;
    ApplyHint(expected, cells, marks);
    EXPECT_EQ(game->Cells(), cells);
    EXPECT_EQ(game->Marks(), marks);
    EXPECT_NE(game->BoardState(), start);
    EXPECT_TRUE(game->AidUsed());
    EXPECT_EQ(game->HintInView(), nullptr);

    ASSERT_TRUE(game->Undo());
    EXPECT_EQ(game->BoardState(), start);
    // The third use starts over with the board as it is.
    game->OnHint();
    EXPECT_NE(game->HintInView(), nullptr);
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(HintPlayTest, AChangedBoardGetsAFreshHintInsteadOfTheOldOneApplied) {
    game->OnHint();
    game->PlaceCursor(7, 7);
    // A wrong digit would turn the next hint into the mistake text. With a right one, the change
    // of the board alone has to drop the hint.
    game->OnDigitKey(1, false); // the right digit, elsewhere on the board
    EXPECT_EQ(game->HintInView(), nullptr);
    const CBoardState moved = game->BoardState();
    game->OnHint();
    EXPECT_NE(game->HintInView(), nullptr);
    EXPECT_EQ(game->BoardState(), moved);
    // A new puzzle forgets the hint.
    game->ResetProgress();
    EXPECT_EQ(game->HintInView(), nullptr);
}

TEST_F(HintPlayTest, AWrongDigitGivesTheMistakeTextAndNothingToApply) {
    Write(1, 1, 8); // 9 belongs there
    const CBoardState start = game->BoardState();
    // Two uses, because the second is the one that would apply a step. A mistake brings no step,
    // so the same text shows again and the board still equals start.
    for (int use = 1; use <= 2; ++use) {
        game->OnHint();
        ASSERT_NE(game->HintInView(), nullptr);
        EXPECT_EQ(game->HintInView()->text, desktop.LoadString(StringHintMistake));
        EXPECT_TRUE(game->HintInView()->cells.empty());
        EXPECT_EQ(game->BoardState(), start);
    }
    EXPECT_FALSE(game->AidUsed());
}

TEST_F(HintPlayTest, HintsOnlyWhileThePuzzleIsInPlay) {
    EXPECT_TRUE(game->MenuItemState(CommandHint)->enabled);
    // The entries run in order on one fixture, each starting from the game the one before left
    // behind. The first replaces game with a new one without a puzzle, so the last two install the
    // puzzle again.
    const struct {
        int32_t view;
        std::function<void()> reach;
    } states[] = {
        {ViewNone,
         [&] {
             game = std::make_unique<CPuzzleGame>(desktop, folder.path);
             game->OnMainWindowOpened();
         }},
        {ViewHandEntry, [&] { game->OnEnterByHand(0); }},
        {ViewSolution,
         [&] {
             Install(EncyclopediaSolution);
             desktop.answers = {platform::MessageAnswer::Yes};
             game->OnShowHideSolution();
         }},
        {ViewSolved,
         [&] {
             Install(EncyclopediaSolution);
             FillWithSolution();
             game->OnSecondTick();
         }},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(state.view);
        state.reach();
        ASSERT_EQ(game->ViewState(), state.view);
        EXPECT_FALSE(game->MenuItemState(CommandHint)->enabled);
        // Nor does the hint itself say anything there.
        const size_t messages = desktop.messages.size();
        // The messages were counted after reach(), since getting to a view can itself bring up a
        // box, such as the congratulations on a solved puzzle.
        game->OnHint();
        EXPECT_EQ(game->HintInView(), nullptr);
        EXPECT_EQ(desktop.messages.size(), messages);
    }
}

} // namespace

namespace {

// The grade worked out aside: nothing at first, then, once ready has been
// called, the grade GradeOnBoard gives. A new puzzle starts over.
TEST_F(HintPlayTest, TheGradeAsideFillsInOnceReady) {
    ASSERT_EQ(game->ViewState(), ViewPlaying);
    const std::string expected = game->GradeOnBoard();
    ASSERT_FALSE(expected.empty());
    // The same puzzle again, its grade not yet known.
    Install(EncyclopediaSolution);
    ASSERT_FALSE(game->GradeFound());

    // ready may be called from another thread, so the mutex guards the counter. It captures these
    // locals by reference, so they must outlive its calls.
    std::mutex mutex;
    std::condition_variable called;
    int readyCalls = 0;
    const auto ready = [&] {
        const std::lock_guard lock(mutex);
        ++readyCalls;
        called.notify_all();
    };
    EXPECT_EQ(game->GradeOnBoardAside(ready), "");
    {
        std::unique_lock lock(mutex);
        // The predicate also covers a call of ready that came before this wait, whose notification
        // would otherwise be missed.
        called.wait(lock, [&] { return readyCalls == 1; });
    }
    EXPECT_EQ(game->GradeOnBoardAside(ready), expected);
    EXPECT_EQ(game->GradeOnBoardAside(ready), expected);

    // A new puzzle: the old grade is not taken for it.
    Install(EncyclopediaSolution);
    EXPECT_EQ(game->GradeOnBoardAside({}), "");
    game->StopGradeAside();
    // Still 1: asking again for a known grade did not call ready, and the request for the new
    // puzzle was given an empty callback.
    EXPECT_EQ(readyCalls, 1);
}

} // namespace
