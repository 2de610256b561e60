// Boards of any number of columns and rows from 2 to 50, and what a puzzle
// file cannot hold of them.
#include "game/printed_puzzle.h"
#include "game/resume_file.h"
#include "game/run_conflicts.h"
#include "game/tests/test_desktop.h"
#include "resources/resource_ids.h"

#include <filesystem>
#include <stdexcept>

namespace {

// 21 columns and 3 rows: seven blocks of a clue column and two white columns,
// every run two cells summing 3.
std::vector<std::string> WideBoard() {
    std::string top;
    std::string upper;
    std::string lower;
    for (int block = 0; block < 7; ++block) {
        top += "###";
        upper += "#12";
        lower += "#21";
    }
    return {top, upper, lower};
}

std::string English(int id) {
    return platform::StringOf(platform::EnglishStrings(), id);
}

class BoardSizeTest : public GameTest {};

TEST(CellGrid, RefusesACellOutsideItsColumnsAndRows) {
    CGrid<int32_t> grid(3, 2, 7);
    EXPECT_EQ(grid[2][1], 7);
    grid[2][1] = 5;
    EXPECT_EQ(grid[2][1], 5);
    EXPECT_THROW(grid[3][0], std::out_of_range);
    EXPECT_THROW(grid[0][2], std::out_of_range);
    EXPECT_THROW(grid[-1][0], std::out_of_range);
    EXPECT_THROW(grid[0][-1], std::out_of_range);
}

TEST_F(BoardSizeTest, AWideBoardIsPlayedToTheEndBeyondFourteenColumns) {
    Install(WideBoard());
    ASSERT_EQ(game->Width(), 21);
    ASSERT_EQ(game->Height(), 3);
    EXPECT_EQ(game->AcrossSums()[18][1], 3);
    EXPECT_EQ(game->DownSums()[20][0], 3);
    EXPECT_EQ(game->SumRun(1, 18, 2), 0);

    game->SetPen(2);
    EXPECT_EQ(game->TapCell(20, 2, false), CPuzzleGame::TapResult::Changed);
    EXPECT_EQ(game->Cells()[20][2], 2); // in the last column
    EXPECT_EQ(game->RemainingAcrossSum(3, 20, 2), 1);
    EXPECT_FALSE(AllRunsDone(*game));
    FillWithSolution();
    EXPECT_TRUE(AllRunsDone(*game));

    const TPrintedPuzzle printed = PrintedPuzzle(*game);
    EXPECT_EQ(printed.width, 21);
    EXPECT_EQ(printed.height, 3);
}

TEST_F(BoardSizeTest, HandEntryTakesColumnsAndRowsApartUpToFifty) {
    game->StartHandEntry(50, 2);
    EXPECT_EQ(game->Width(), 50);
    EXPECT_EQ(game->Height(), 2);
    EXPECT_EQ(game->Cells()[49][1], 0);
    for (const auto& [width, height] : {std::pair{51, 2}, std::pair{2, 51}, std::pair{1, 9}}) {
        game->StartHandEntry(width, height);
        EXPECT_EQ(game->Width(), 50);
        EXPECT_EQ(game->Height(), 2);
    }
}

TEST_F(BoardSizeTest, EnterByHandStartsAnEmptyBoardOfAWidthAndAHeight) {
    game->OnEnterByHand(8, 11);
    EXPECT_TRUE(game->HandEntry());
    EXPECT_EQ(game->Play().viewState, ViewHandEntry);
    EXPECT_EQ(game->Width(), 8);
    EXPECT_EQ(game->Height(), 11);
    EXPECT_EQ(game->SizeIndex(), 3); // the fonts of 12 x 12, the smallest class it fits
    EXPECT_EQ(game->Cells()[7][10], 0);
    // A size beyond the game's leaves the board as it was.
    for (const auto& [width, height] : {std::pair{51, 9}, std::pair{9, 1}}) {
        game->OnEnterByHand(width, height);
        EXPECT_EQ(game->Width(), 8);
        EXPECT_EQ(game->Height(), 11);
    }
    // A size of the list keeps its own size index.
    game->OnEnterByHand(0);
    EXPECT_EQ(game->Width(), 6);
    EXPECT_EQ(game->SizeIndex(), 0);
}

TEST_F(BoardSizeTest, SaveWritesASheetOfABoardAPuzzleFileCannotHold) {
    Install(WideBoard());
    const std::string path = folder.File("wide.tessarine");
    desktop.savePath = path;
    EXPECT_TRUE(game->SavePuzzle());
    ASSERT_EQ(desktop.dialogs.size(), 1u);
    EXPECT_EQ(desktop.dialogs[0].defaultExtension, "tessarine");
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_TRUE(FileBytes(path).starts_with("tessarine-puzzle 1\nsize 21 3\n"));
}

TEST_F(BoardSizeTest, TheGameInProgressSaysOnceThatItCannotBeKept) {
    game->UseDataFolder(folder.path);
    // The wide board written in by hand, with a clue no sheet holds.
    game->OnEnterByHand(21, 3);
    game->SetPen(PenBlack);
    for (int x = 0; x < 21; ++x) {
        const bool clueColumn = x % 3 == 0;
        game->OnCrossSumEntered(x, 0, 0, clueColumn ? 0 : 3);
        if (clueColumn) {
            game->OnCrossSumEntered(x, 1, x == 0 ? 99 : 3, 0);
            game->OnCrossSumEntered(x, 2, 3, 0);
        }
    }
    game->KeepGame();
    game->KeepGame();
    ASSERT_EQ(desktop.notices.size(), 1u);
    EXPECT_NE(desktop.notices[0].find(KeptSheetPath(game->ResumePath()) + ": " +
                                      English(StringBoardBeyondPuzzleFile)),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(game->ResumePath()));
    EXPECT_FALSE(std::filesystem::exists(KeptSheetPath(game->ResumePath())));
}

} // namespace
