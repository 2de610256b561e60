#include "engine/puzzle_sheet.h"
#include "game/tests/test_desktop.h"

namespace {

class PuzzleSheetGameTest : public GameTest {
protected:
    // The sheet of the board, written and read back as a file would be.
    TPuzzleSheet SheetThroughText() const {
        TPuzzleSheet read;
        std::string error;
        EXPECT_TRUE(ReadPuzzleSheet(WritePuzzleSheet(game->PuzzleSheetOfBoard()), read, error))
            << error;
        return read;
    }
};

TEST_F(PuzzleSheetGameTest, ABoardInPlayGoesThroughASheetAndBack) {
    Install(EncyclopediaSolution);
    game->m_cells[1][1] = 9;
    game->LockNumbers();
    game->m_cells[2][1] = 8;
    game->m_marks[2][2][1] = 1;
    game->m_marks[2][2][7] = 1;
    game->m_seconds = 187;
    game->m_marksShown = false;
    game->m_origin = CPuzzleOrigin{3, 4000000000u};
    // The player's digits count, not the solution shown over them.
    desktop.answers = {platform::MessageAnswer::Yes};
    game->ToggleSolution();
    ASSERT_TRUE(game->m_solutionShown);
    const TPuzzleSheet sheet = SheetThroughText();
    EXPECT_EQ(sheet.grid.cells[1 * 8 + 2].digit, 8);
    EXPECT_EQ(sheet.locked[1 * 8 + 1], 9);

    CPuzzleGame next(desktop, folder.path);
    ASSERT_TRUE(next.InstallPuzzleSheet(sheet));
    game->ToggleSolution();
    EXPECT_EQ(next.m_width, 8);
    EXPECT_EQ(next.m_height, 8);
    EXPECT_EQ(next.m_cells, game->m_cells);
    EXPECT_EQ(next.m_locked, game->m_locked);
    EXPECT_EQ(next.m_marks, game->m_marks);
    EXPECT_EQ(next.m_solution, game->m_solution);
    EXPECT_EQ(next.m_acrossSum, game->m_acrossSum);
    EXPECT_EQ(next.m_downSum, game->m_downSum);
    EXPECT_FALSE(next.m_marksShown);
    EXPECT_EQ(next.m_seconds, 187u);
    ASSERT_TRUE(next.m_origin);
    EXPECT_EQ(next.m_origin->seed, 4000000000u);
    EXPECT_EQ(next.ViewState(), ViewPlaying);
    EXPECT_FALSE(next.HasUnsavedMoves());
    EXPECT_EQ(WritePuzzleSheet(next.PuzzleSheetOfBoard()), WritePuzzleSheet(sheet));
}

TEST_F(PuzzleSheetGameTest, WhatTheGameCannotHoldLeavesItAsItWas) {
    Install(EncyclopediaSolution);
    TPuzzleSheet wide = PuzzleSheetOfGrid(TGridText{2, 51, std::vector<TGridCell>(102)});
    EXPECT_FALSE(game->InstallPuzzleSheet(wide));
    EXPECT_EQ(game->m_width, 8);

    // A puzzle written in by hand has no solution yet, and opens without one.
    game->OnEnterByHand(0);
    game->OnCrossSumEntered(1, 0, 0, 4);
    const TPuzzleSheet typed = SheetThroughText();
    EXPECT_TRUE(typed.solution.empty());
    CPuzzleGame next(desktop, folder.path);
    ASSERT_TRUE(next.InstallPuzzleSheet(typed));
    EXPECT_EQ(next.m_downSum[1][0], 4);
    EXPECT_EQ(next.m_solution[1][1], 0);
}

} // namespace
