// Boards a puzzle file cannot hold, opened and saved as puzzle sheets.
#include "engine/grid_text.h"
#include "engine/puzzle_sheet.h"
#include "game/line_text.h"
#include "game/tests/board_moves.h"
#include "game/tests/test_desktop.h"
#include "platform/files.h"
#include "resources/resource_ids.h"

#include <filesystem>
#include <fstream>
#include <utility>

namespace {

// The messages are compared with the English strings, into which a test fills the expected reason.
std::string English(int id) {
    return platform::StringOf(platform::EnglishStrings(), id);
}

void WriteText(const std::string& path, const std::string& text) {
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the game opens it. Binary mode keeps the newlines as they are.
    std::ofstream(path, std::ios::binary) << text;
}

// Adds to the common game fixture a set of moves that leaves something in each part of a sheet,
// and a path for the sheet under test.
class SheetFilesTest : public GameTest {
protected:
    // A few moves of every kind on the board: digits, a locked one, marks,
    // time, the automatic marks off, the generator's origin.
    void PlayAFewMoves() {
        // This comes before the moves, because putting the changed sheet back on the board starts
        // the progress afresh.
        ReinstallWith(*game, [](TPuzzleSheet& sheet) {
            sheet.seconds = 3725;
            sheet.origin = TSheetOrigin{2, 77};
        });
        // The right digit is taken from the solution, since the boards differ in size. It is
        // locked before the 9 is played, which therefore stays free.
        PlayDigit(*game, 1, 1, game->Solution()[1][1]);
        game->LockNumbers();
        PlayDigit(*game, 2, 1, 9);
        ToggleMarkByHand(*game, 1, 2, 3); // which ends the automatic marks
        ToggleMarkByHand(*game, 1, 2, 8);
        ASSERT_FALSE(game->MarksShown());
    }

    // The folder belongs to the base class and so exists before this initializer runs.
    std::string path = folder.File("board.tessarine");
};

TEST_F(SheetFilesTest, BoardsOfEveryShapeGoFromSheetToGameAndBackUnchanged) {
    // Wide, tall, square and narrow boards; unequal sides would show an exchange of columns and
    // rows.
    const std::pair<int, int> sizes[] = {{12, 18}, {31, 46}, {49, 49}, {3, 16}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(::testing::Message() << width << " x " << height);
        game = std::make_unique<CPuzzleGame>(desktop, folder.path);
        Install(BlockBoard(width, height));
        PlayAFewMoves();
        // Taken from the played board, this text is both the file to open and the measure for the
        // one saved at the end.
        const std::string text = WritePuzzleSheet(game->PuzzleSheetOfBoard());
        WriteText(path, text);

        // The played game moves into source and a fresh one takes its place. What is compared
        // below can therefore only have come through the file.
        const std::unique_ptr<CPuzzleGame> source =
            std::exchange(game, std::make_unique<CPuzzleGame>(desktop, folder.path));
        // The headless desktop gives this path as the player's choice in the file dialog.
        desktop.openPath = path;
        game->OnOpenPuzzle();
        EXPECT_TRUE(desktop.messages.empty());
        EXPECT_EQ(desktop.dialogs.back().filter,
                  "Tessarine Puzzles (*.kpz *.tessarine)|*.kpz;*.tessarine|"
                  "Tessarine Puzzle (*.kpz)|*.kpz|"
                  "Tessarine Puzzle Sheet (*.tessarine)|*.tessarine|"
                  "Puzzle Texts (*.txt *.grid *.board *.csv)|*.txt;*.grid;*.board;*.csv|"
                  "All Files (*)|*||");
        EXPECT_EQ(game->Width(), width);
        EXPECT_EQ(game->Height(), height);
        EXPECT_EQ(game->Cells(), source->Cells());
        EXPECT_EQ(game->Locked(), source->Locked());
        EXPECT_EQ(game->Marks(), source->Marks());
        EXPECT_EQ(game->Solution(), source->Solution());
        EXPECT_EQ(game->AcrossSums(), source->AcrossSums());
        EXPECT_EQ(game->DownSums(), source->DownSums());
        // 3725 seconds is an hour, two minutes and five seconds, as PlayAFewMoves set it.
        EXPECT_EQ(game->Seconds(), 3725u);
        EXPECT_FALSE(game->MarksShown());
        ASSERT_TRUE(game->Origin());
        EXPECT_EQ(game->Origin()->seed, 77u);
        EXPECT_EQ(game->ViewState(), ViewPlaying);
        // The board matches the file it was just read from, so there is nothing to save yet.
        EXPECT_FALSE(game->HasUnsavedMoves());

        // A name without an extension. The file is looked for under exactly this name below,
        // although the dialog is told a default extension.
        const std::string again = folder.File("again");
        desktop.savePath = again;
        game->OnSavePuzzle();
        // Only the sheet is offered, unlike in the dialog for opening, since a puzzle file cannot
        // hold these boards.
        EXPECT_EQ(desktop.dialogs.back().filter,
                  "Tessarine Puzzle Sheet (*.tessarine)|*.tessarine||");
        EXPECT_EQ(desktop.dialogs.back().defaultExtension, "tessarine");
        // The same text byte for byte: one value lost or written differently on the way would show
        // here, even if no check above looks at it.
        EXPECT_EQ(FileBytes(again), text);
    }
}

TEST_F(SheetFilesTest, APublishedPuzzleWithoutItsSolutionOpensAndSavesAsItCame) {
    // The grid text of a published puzzle, 20 columns by 12 rows, as a sheet
    // with nothing played: the game holds it as one written in by hand.
    std::ifstream in(TESSARINE_TEST_DATA "/nikoli-k4.grid");
    TGridText grid;
    std::string error;
    ASSERT_TRUE(ReadGridText(in, grid, error)) << error;
    // The grid has clues but no solution, so the sheet carries none either, and opening it must
    // not require one.
    const std::string text = WritePuzzleSheet(PuzzleSheetOfGrid(grid));
    WriteText(path, text);
    desktop.openPath = path;
    ASSERT_TRUE(game->OpenPuzzle());
    EXPECT_EQ(game->Width(), 20);
    EXPECT_EQ(game->Height(), 12);
    // Sums are read by column, then row: the across clue in column 2 of row 1, and below it the
    // down clue in column 3 of the top row.
    EXPECT_EQ(game->AcrossSums()[2][1], 7);
    EXPECT_EQ(game->DownSums()[3][0], 21);
    desktop.savePath = folder.File("again.tessarine");
    ASSERT_TRUE(game->SavePuzzle());
    // Equal bytes mean that opening and saving added nothing of their own, such as a solution or a
    // played time.
    EXPECT_EQ(FileBytes(*desktop.savePath), text);
}

TEST_F(SheetFilesTest, ARefusedSheetSaysWhyAndLeavesTheGameAsItWas) {
    Install(BlockBoard(12, 18));
    PlayAFewMoves();
    const std::string good = WritePuzzleSheet(game->PuzzleSheetOfBoard());
    // Moves have been played, so a refusal that cleared or half replaced the board would change
    // this state.
    const CBoardState before = game->BoardState();
    // The last 4 bytes of a sheet are "end" and its newline. In the third case the newlines alone
    // fill the limit of 1048576 bytes, so the good sheet before them takes the text over it.
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {good.substr(0, good.size() - 4), "the text ends without its \"end\" line"},
        {"tessarine-puzzle 2\n",
         "line 1: version 2 of the format is newer than this program reads (1)"},
        {good + std::string(MaxPuzzleSheetBytes, '\n'), "longer than 1048576 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // Cleared for each case, so that exactly one message is expected each time.
        desktop.messages.clear();
        WriteText(path, c.text);
        desktop.openPath = path;
        EXPECT_FALSE(game->OpenPuzzle());
        ASSERT_EQ(desktop.messages.size(), 1u);
        // The reason from the reader is filled into the general refusal, so the player learns both
        // what failed and where.
        EXPECT_EQ(desktop.messages[0].text, FillStrings(English(StringSheetRefused), {c.reason}));
        EXPECT_TRUE(game->BoardState() == before);
        EXPECT_EQ(game->Width(), 12);
        EXPECT_EQ(game->Seconds(), 3725u);
    }
}

TEST_F(SheetFilesTest, ABoardNoFileCanHoldIsRefusedBeforeAPathIsAsked) {
    // A clue typed in by hand above 45 goes into no sheet, and a board of
    // 12 by 18 into no puzzle file.
    game->OnEnterByHand(0);
    // Brings the board to 12 by 18, which rules out the puzzle file. The clue of 99 further down
    // then rules out the sheet, and neither form is left.
    game->StartHandEntry(12, 18);
    game->SetPen(PenBlack);
    game->OnCrossSumEntered(1, 0, 0, 99);
    // A path is ready, so if the program did ask for one, a file could appear and the last check
    // would catch it.
    desktop.savePath = path;
    EXPECT_FALSE(game->SavePuzzle());
    EXPECT_TRUE(desktop.dialogs.empty());
    ASSERT_EQ(desktop.messages.size(), 1u);
    // One message carries both refusals, the puzzle file's first and then the sheet's with the
    // line it concerns.
    EXPECT_TRUE(desktop.messages[0].text.starts_with(English(StringBoardBeyondPuzzleFile)));
    EXPECT_NE(desktop.messages[0].text.find("It cannot be saved as a puzzle sheet either: line "),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
