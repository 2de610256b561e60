/*
 * Moves a board from one game to another as a puzzle sheet, going through its text so that
 * anything the writer or reader loses shows up as a difference. One game fills the sheet, a second
 * one installs it, and the two are then compared. A sheet that is too large and one that has no
 * solution are covered as well.
 */
#include "engine/puzzle_sheet.h"
#include "game/tests/board_moves.h"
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
    ReinstallWith(*game, [](TPuzzleSheet& sheet) {
        sheet.seconds = 187;
        // The seed is above 2147483647, so it survives only where it is kept unsigned or wider
        // than 32 bits.
        sheet.origin = TSheetOrigin{3, 4000000000u};
    });
    PlayDigit(*game, 1, 1, 9);
    // Locks the 9 alone; the 8 comes after it and stays a free digit.
    game->LockNumbers();
    PlayDigit(*game, 2, 1, 8);
    ToggleMarkByHand(*game, 2, 2, 1); // which ends the automatic marks
    ToggleMarkByHand(*game, 2, 2, 7);
    ASSERT_FALSE(game->MarksShown());
    // The player's digits count, not the solution shown over them.
    desktop.answers = {platform::MessageAnswer::Yes};
    game->ToggleSolution();
    ASSERT_TRUE(game->SolutionShown());
    const TPuzzleSheet sheet = SheetThroughText();
    // Cells run row by row, eight to a row: column 2 of row 1 is index 10.
    EXPECT_EQ(sheet.grid.cells[1 * 8 + 2].digit, 8);
    EXPECT_EQ(sheet.locked[1 * 8 + 1], 9);

    CPuzzleGame next(desktop, folder.path);
    ASSERT_TRUE(next.InstallPuzzleSheet(sheet));
    // Hides the solution again, so that Cells gives the player's digits for the comparison.
    game->ToggleSolution();
    EXPECT_EQ(next.Width(), 8);
    EXPECT_EQ(next.Height(), 8);
    EXPECT_EQ(next.Cells(), game->Cells());
    EXPECT_EQ(next.Locked(), game->Locked());
    EXPECT_EQ(next.Marks(), game->Marks());
    EXPECT_EQ(next.Solution(), game->Solution());
    EXPECT_EQ(next.AcrossSums(), game->AcrossSums());
    EXPECT_EQ(next.DownSums(), game->DownSums());
    EXPECT_FALSE(next.MarksShown());
    EXPECT_EQ(next.Seconds(), 187u);
    ASSERT_TRUE(next.Origin());
    EXPECT_EQ(next.Origin()->seed, 4000000000u);
    EXPECT_EQ(next.ViewState(), ViewPlaying);
    EXPECT_FALSE(next.HasUnsavedMoves());
    EXPECT_EQ(WritePuzzleSheet(next.PuzzleSheetOfBoard()), WritePuzzleSheet(sheet));
}

TEST_F(PuzzleSheetGameTest, WhatTheGameCannotHoldLeavesItAsItWas) {
    Install(EncyclopediaSolution);
    // 2 x 51 makes the 102 cells; 51 is one more than a side may have.
    TPuzzleSheet wide = PuzzleSheetOfGrid(TGridText{2, 51, std::vector<TGridCell>(102)});
    EXPECT_FALSE(game->InstallPuzzleSheet(wide));
    EXPECT_EQ(game->Width(), 8);

    // A puzzle written in by hand has no solution yet, and opens without one.
    game->OnEnterByHand(0);
    game->OnCrossSumEntered(1, 0, 0, 4);
    const TPuzzleSheet typed = SheetThroughText();
    EXPECT_TRUE(typed.solution.empty());
    CPuzzleGame next(desktop, folder.path);
    ASSERT_TRUE(next.InstallPuzzleSheet(typed));
    EXPECT_EQ(next.DownSums()[1][0], 4);
    EXPECT_EQ(next.Solution()[1][1], 0);
}

} // namespace
