#include "game/hint.h"
#include "game/tests/test_desktop.h"

#include <sstream>

namespace {

using platform::MessageIcon;

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class CheckAndPlayTest : public GameTest {
protected:
    // Writes a puzzle in as the player does: Enter by Hand with the size, then
    // a tap with the pen X on every black cell, its cross sums typed in. Rows
    // hold grid tokens: "#", ".", "down\across"; the grid is padded with black
    // cells up to the side of the size.
    void WriteIn(int sizeIndex, const std::vector<std::string>& rows) {
        game->OnEnterByHand(sizeIndex);
        for (int y = 0; y < game->Height(); ++y) {
            std::istringstream tokens(
                y < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(y)] : "");
            for (int x = 0; x < game->Width(); ++x) {
                std::string token; // stays empty, a black cell, past the row's last token
                tokens >> token;
                if (token == ".") {
                    continue;
                }
                const size_t slash = token.find('\\');
                int down = 0;
                int across = 0;
                if (slash != std::string::npos) {
                    down = std::atoi(token.substr(0, slash).c_str());
                    across = std::atoi(token.substr(slash + 1).c_str());
                }
                game->SetPen(PenBlack);
                game->OnCrossSumEntered(x, y, across, down);
            }
        }
    }
};

TEST_F(CheckAndPlayTest, PublishedPuzzlePassesAndIsPlayedLikeAGeneratedOne) {
    WriteIn(2, ReadLines(TESSARINE_TEST_DATA "/wikipedia.grid"));
    const std::vector<std::string> solution = ReadLines(TESSARINE_TEST_DATA "/wikipedia.solution");
    Tick(40);
    ASSERT_EQ(game->Seconds(), 40u);
    game->OnShowHideSolution(); // in hand entry the item means Check & Play

    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text,
              "The puzzle was solvable. You can now play it as a normal puzzle.");
    EXPECT_EQ(desktop.messages[0].caption, "Tessarine");
    EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Information);
    for (int y = 0; y < 9; ++y) {
        std::istringstream row(y < 8 ? solution[static_cast<size_t>(y)] : "");
        for (int x = 0; x < 9; ++x) {
            std::string token = "#";
            row >> token;
            if (token == "#") {
                EXPECT_EQ(game->Solution()[x][y], CellBlack);
                EXPECT_EQ(game->Cells()[x][y], CellBlack);
                EXPECT_EQ(game->Locked()[x][y], CellBlack);
            } else {
                EXPECT_EQ(game->Solution()[x][y], token[0] - '0') << x << "," << y;
                EXPECT_EQ(game->Cells()[x][y], 0);
                EXPECT_EQ(game->Locked()[x][y], 0);
            }
        }
    }
    EXPECT_EQ(game->AcrossSums()[4][1], 24);
    EXPECT_EQ(game->DownSums()[4][1], 17);
    EXPECT_EQ(static_cast<int>(game->Runs().size()), 24);
    EXPECT_FALSE(game->HandEntry());
    EXPECT_TRUE(game->Active());
    EXPECT_EQ(game->Seconds(), 0u);
    EXPECT_EQ(game->Play().pen, PenErase);
    EXPECT_EQ(desktop.penLabel, "-"); // no longer "X"
    EXPECT_EQ(game->Play().viewState, ViewPlaying);
    EXPECT_EQ(desktop.pads.back(), platform::PadLayout::Digits);

    // The candidate finder now answers for the installed puzzle.
    game->OnShowHideMarkup();
    EXPECT_EQ(game->Marks()[1][1][9], 1);
}

TEST_F(CheckAndPlayTest, ErasedClueCellLeavesNoRunBehind) {
    WriteIn(2, ReadLines(TESSARINE_TEST_DATA "/wikipedia.grid"));
    // A clue cell made by mistake on the white cell (1, 3), then erased: the
    // erase keeps its sums stored, but they head no run any more.
    game->SetPen(PenBlack);
    game->OnCrossSumEntered(1, 3, 5, 5);
    Write(1, 3, 0);
    game->OnCheckAndPlay();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(game->Solution()[1][3], 6);
}

TEST_F(CheckAndPlayTest, UnsolvablePuzzleStaysInHandEntryWithTheMessage) {
    // Across 3 and 4, down 3 and 5: the across clues add up to 7, the down to 8.
    WriteIn(0, {"#  3\\  5\\", "\\3 . .", "\\4 . ."});
    game->OnCheckAndPlay();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text,
              "This puzzle is not solvable. Please check the puzzle to see if it is correct.");
    EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(game->HandEntry());
    EXPECT_TRUE(game->Active());
    EXPECT_FALSE(game->Busy());
    EXPECT_EQ(game->Play().viewState, ViewHandEntry);
    EXPECT_EQ(game->Cells()[1][1], 0);
    EXPECT_EQ(game->AcrossSums()[0][1], 3);
    EXPECT_EQ(game->DownSums()[2][0], 5);
}

TEST_F(CheckAndPlayTest, MalformedPuzzleGetsTheSameMessage) {
    // The white cell (1, 1) has no across run; the 10 is orphaned and cleared.
    WriteIn(0, {"#  3\\", "# .", "\\10 #"});
    game->OnCheckAndPlay();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(game->AcrossSums()[0][2], 0);
    EXPECT_TRUE(game->HandEntry());
}

TEST_F(CheckAndPlayTest, PuzzleWithTwoSolutionsPassesWithTheFirstFound) {
    // Across 5 and 8, down 7 and 6: 1 4 / 6 2 and 4 1 / 3 5 both fit.
    WriteIn(0, {"#  7\\  6\\", "\\5 . .", "\\8 . ."});
    game->OnCheckAndPlay();
    ASSERT_EQ(desktop.messages.size(), 2u); // solvable, then the warning
    EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(desktop.messages[1].text, desktop.LoadString(StringSeveralSolutions));
    EXPECT_EQ(game->Solution()[1][1], 1);
    EXPECT_EQ(game->Solution()[2][1], 4);
    EXPECT_EQ(game->Solution()[1][2], 6);
    EXPECT_EQ(game->Solution()[2][2], 2);
}

TEST_F(CheckAndPlayTest, PuzzleWithOneCellRunsPasses) {
    // Down 9 and across 1 each over a single cell: 2 9 / 1.
    WriteIn(0, {"#  3\\  9\\", "\\11 . .", "\\1 . #"});
    game->OnCheckAndPlay();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(game->Solution()[1][1], 2);
    EXPECT_EQ(game->Solution()[2][1], 9);
    EXPECT_EQ(game->Solution()[1][2], 1);
}

TEST_F(CheckAndPlayTest, SecondRequestWhileBusyDoesNothing) {
    game = std::make_unique<CPuzzleGame>(waiting, folder.path);
    WriteIn(0, {"#  7\\  6\\", "\\5 . .", "\\8 . ."});
    bool asked = false;
    waiting.secondRequest = [&] {
        asked = true;
        ASSERT_TRUE(game->Busy());
        game->OnCheckAndPlay();
        EXPECT_FALSE(game->CheckPuzzle());
        EXPECT_TRUE(waiting.messages.empty());
        EXPECT_TRUE(game->HandEntry());
    };
    game->OnCheckAndPlay();
    EXPECT_TRUE(asked);
    // The first request ends as it would have alone: solvable, with two solutions.
    EXPECT_EQ(waiting.messages.size(), 2u);
    EXPECT_FALSE(game->Busy());
    EXPECT_FALSE(game->HandEntry());
}

TEST_F(CheckAndPlayTest, APuzzleWithTwoSolutionsIsPlayedAndItsDifferingCellsShown) {
    // Every run is 3 in two cells: 1 2 over 2 1, or the other way round.
    WriteIn(0, {"# 3\\ 3\\", "\\3 . .", "\\3 . ."});
    game->OnShowHideSolution();
    ASSERT_EQ(desktop.messages.size(), 2u);
    EXPECT_EQ(desktop.messages[0].text, desktop.LoadString(StringSolvable));
    EXPECT_EQ(desktop.messages[1].text,
              "This puzzle has more than one solution. The two highlighted cells differ between "
              "two of them: check the clues around them.");
    EXPECT_EQ(game->Play().viewState, ViewPlaying);
    EXPECT_EQ(game->Solution()[1][1] + game->Solution()[2][1], 3);
    const std::vector<CGridCell> differing = {{1, 1}, {2, 1}};
    EXPECT_EQ(game->DifferingCells(), differing);
    ASSERT_NE(game->HintInView(), nullptr);
    EXPECT_EQ(game->HintInView()->cells, differing);

    // A puzzle with one solution says nothing more and shows nothing.
    WriteIn(0, {"# 3\\ 4\\", "\\3 . .", "\\4 . ."});
    game->OnShowHideSolution();
    EXPECT_EQ(desktop.messages.size(), 3u);
    EXPECT_TRUE(game->DifferingCells().empty());
    EXPECT_EQ(game->HintInView(), nullptr);
}

} // namespace
