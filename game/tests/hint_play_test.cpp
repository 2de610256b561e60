#include "game/hint.h"
#include "game/puzzle_game.h"
#include "game/tests/test_desktop.h"

#include <condition_variable>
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
        return FindHint(
            {game->m_width, game->m_height, &game->m_cells, &game->m_solution, &game->m_marks},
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
    EXPECT_FALSE(game->m_aidUsed);
    EXPECT_FALSE(game->CanUndo());

    game->OnHint();
    CCellGrid cells = start.cells;
    auto marks = start.marks;
    ApplyHint(expected, cells, marks);
    EXPECT_EQ(game->m_cells, cells);
    EXPECT_EQ(game->m_marks, marks);
    EXPECT_NE(game->BoardState(), start);
    EXPECT_TRUE(game->m_aidUsed);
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
    game->m_cells[1][1] = 8; // 9 belongs there
    const CBoardState start = game->BoardState();
    for (int use = 1; use <= 2; ++use) {
        game->OnHint();
        ASSERT_NE(game->HintInView(), nullptr);
        EXPECT_EQ(game->HintInView()->text, desktop.LoadString(StringHintMistake));
        EXPECT_TRUE(game->HintInView()->cells.empty());
        EXPECT_EQ(game->BoardState(), start);
    }
    EXPECT_FALSE(game->m_aidUsed);
}

TEST_F(HintPlayTest, HintsOnlyWhileThePuzzleIsInPlay) {
    EXPECT_TRUE(game->MenuItemState(CommandHint)->enabled);
    for (const int32_t view : {ViewNone, ViewHandEntry, ViewSolution, ViewSolved}) {
        game->m_play.viewState = view;
        EXPECT_FALSE(game->MenuItemState(CommandHint)->enabled) << view;
    }
    game->m_solutionShown = true;
    game->OnHint();
    game->m_solutionShown = false;
    game->m_solved = true;
    game->OnHint();
    EXPECT_TRUE(desktop.messages.empty());
}

} // namespace

namespace {

// The grade worked out aside: nothing at first, then, once ready has been
// called, the grade GradeOnBoard gives. A new puzzle starts over.
TEST_F(HintPlayTest, TheGradeAsideFillsInOnceReady) {
    game->m_play.viewState = ViewPlaying;
    const std::string expected = game->GradeOnBoard();
    ASSERT_FALSE(expected.empty());
    game->m_grade.reset();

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
        called.wait(lock, [&] { return readyCalls == 1; });
    }
    EXPECT_EQ(game->GradeOnBoardAside(ready), expected);
    EXPECT_EQ(game->GradeOnBoardAside(ready), expected);

    // A new puzzle: the old grade is not taken for it.
    game->ResetProgress();
    game->m_play.viewState = ViewPlaying;
    EXPECT_EQ(game->GradeOnBoardAside({}), "");
    game->StopGradeAside();
    EXPECT_EQ(readyCalls, 1);
}

} // namespace
