/*
 * Takes each puzzle of the test data through a whole session: opened from text and solved, given a
 * digit and a pencil mark, saved, reopened from the saved file, resumed from the kept game and
 * laid out for printing. The parameter names a text file and the puzzle whose solution file must
 * match, so several texts can share one solution. The games of a test share one desktop and one
 * temporary folder, so a later game finds what an earlier one left.
 */
#include "game/page_layout.h"
#include "game/printed_puzzle.h"
#include "game/tests/recording_drawing.h"
#include "game/tests/test_desktop.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string DataFile(const std::string& name) {
    return FileBytes(std::string(TESSARINE_TEST_DATA) + "/" + name);
}

// Every published puzzle of the test data, in each form the data holds it.
struct TPublishedForm {
    std::string puzzle;
    std::string file;
};

// GoogleTest finds this by its name and argument type and prints the file name for a failing
// parameter.
void PrintTo(const TPublishedForm& form, std::ostream* out) {
    *out << form.file;
}

std::vector<TPublishedForm> PublishedForms() {
    std::vector<TPublishedForm> forms;
    for (int k = 0; k <= 9; ++k) {
        const std::string name = "nikoli-k" + std::to_string(k);
        forms.push_back({name, name + ".board"});
    }
    // The same puzzle as nikoli-k4.board in another form: both are checked against
    // nikoli-k4.solution.
    forms.push_back({"nikoli-k4", "nikoli-k4.grid"});
    for (const char* form : {"wikipedia.board", "wikipedia.grid", "wikipedia.address"}) {
        forms.push_back({"wikipedia", form});
    }
    return forms;
}

class PublishedSetTest : public ::testing::TestWithParam<TPublishedForm> {
protected:
    PublishedSetTest() { desktop.laterAnswer = platform::MessageAnswer::No; }

    std::unique_ptr<CPuzzleGame> Started() {
        auto started = std::make_unique<CPuzzleGame>(desktop, folder.path);
        started->UseDataFolder(folder.File("data"));
        return started;
    }
    // The solution as the data files write it.
    static std::string SolutionRows(const CPuzzleGame& game) {
        std::string rows;
        for (int y = 0; y < game.Height(); ++y) {
            for (int x = 0; x < game.Width(); ++x) {
                // Grids are indexed column first, [x][y], while the rows of text are built with y
                // outermost.
                const int value = game.Solution()[x][y];
                rows += value == CellBlack ? "#" : std::to_string(value);
                rows += x + 1 < game.Width() ? " " : "\n";
            }
        }
        return rows;
    }

    platform::HeadlessDesktop desktop;
    CTempFolder folder;
};

TEST_P(PublishedSetTest, ImportedPlayedSavedReopenedResumedAndPrinted) {
    const TPublishedForm& form = GetParam();
    std::unique_ptr<CPuzzleGame> game = Started();
    const std::string typed = folder.File(form.file);
    WriteBytes(typed, DataFile(form.file));
    desktop.openPath = typed;
    game->OnOpenPuzzle();
    ASSERT_EQ(desktop.messages.size(), 1u) << desktop.messages.back().text;
    EXPECT_EQ(desktop.messages[0].icon, platform::MessageIcon::Information);
    ASSERT_EQ(game->ViewState(), ViewPlaying);
    const std::string solution = DataFile(form.puzzle + ".solution");
    ASSERT_EQ(SolutionRows(*game), solution);

    // A digit of the solution and a wrong one, in the first two white cells.
    std::vector<CGridCell> white;
    for (int y = 0; y < game->Height() && white.size() < 2; ++y) {
        for (int x = 0; x < game->Width() && white.size() < 2; ++x) {
            if (game->Cells()[x][y] != CellBlack) {
                white.push_back({x, y});
            }
        }
    }
    ASSERT_EQ(white.size(), 2u);
    const int digit = game->Solution()[white[0].x][white[0].y];
    game->SetPen(digit);
    ASSERT_EQ(game->TapCell(white[0].x, white[0].y, false), CPuzzleGame::TapResult::Changed);
    // Differs from digit and stays in 1 to 9: 4 gives 5, and 9 wraps round to 1.
    game->SetPen(digit % 9 + 1);
    game->TapCell(white[1].x, white[1].y, true); // a pencil mark
    // One tick, so that the resumed game below has a time of 1 to show.
    game->OnSecondTick();
    const CCellGrid cells = game->Cells();
    const CMarkGrid marks = game->Marks();
    ASSERT_TRUE(game->HasUnsavedMoves());

    // Saved as the board allows: a puzzle file or a sheet.
    desktop.savePath = folder.File("saved");
    ASSERT_TRUE(game->SavePuzzle());
    // A square board of up to 14 cells a side is expected in the puzzle file, anything else in a
    // sheet: 8 x 8 gives false, 20 x 12 gives true.
    const bool sheet = !(game->Width() == game->Height() && game->Width() <= 14);
    EXPECT_EQ(FileBytes(folder.File("saved")).starts_with("tessarine-puzzle 1\n"), sheet);
    // Called while the game still holds the cells, marks and time that the resumed one is compared
    // with.
    game->KeepGame();
    // Drops the import message, so that the checks for an empty list cover just the reopening and
    // the resuming.
    desktop.messages.clear();

    // Reopened in another game.
    std::unique_ptr<CPuzzleGame> reopened = std::make_unique<CPuzzleGame>(desktop, folder.path);
    desktop.openPath = folder.File("saved");
    reopened->OnOpenPuzzle();
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(reopened->Cells(), cells);
    EXPECT_EQ(reopened->Marks(), marks);
    EXPECT_EQ(SolutionRows(*reopened), solution);
    EXPECT_EQ(reopened->ViewState(), ViewPlaying);

    // Resumed at the next start.
    game.reset();
    std::unique_ptr<CPuzzleGame> resumed = Started();
    resumed->ResumeGame();
    EXPECT_TRUE(desktop.messages.empty());
    ASSERT_TRUE(resumed->Active());
    EXPECT_EQ(resumed->Cells(), cells);
    EXPECT_EQ(resumed->Marks(), marks);
    EXPECT_EQ(SolutionRows(*resumed), solution);
    EXPECT_EQ(resumed->Seconds(), 1u);

    // Printed: the puzzle page, then the solution page with a digit in every
    // white cell, all of it on the page.
    const std::vector<TPage> pages = PuzzlePages(PrintedPuzzle(*resumed), true, "Solution");
    ASSERT_EQ(pages.size(), 2u);
    size_t whiteCells = 0;
    for (const char c : solution) {
        // The solution text holds #, blanks and line ends besides the digits, so counting 1 to 9
        // gives the white cells.
        whiteCells += c >= '1' && c <= '9' ? 1 : 0;
    }
    CRecordingDrawing puzzlePage;
    DrawPage(puzzlePage, pages[0], 2480, 3508);
    CRecordingDrawing solutionPage;
    DrawPage(solutionPage, pages[1], 2480, 3508);
    const auto digitTexts = [](const CRecordingDrawing& page) {
        return std::count_if(page.texts.begin(), page.texts.end(), [](const auto& text) {
            return text.text.size() == 1 && text.text[0] >= '1' && text.text[0] <= '9';
        });
    };
    // One-digit clue sums are drawn on both pages and cancel out in the difference. The player's
    // digit must be missing from the puzzle page too: drawn there, it would make the difference
    // one too small.
    EXPECT_EQ(static_cast<size_t>(digitTexts(solutionPage) - digitTexts(puzzlePage)), whiteCells);
    for (const CRecordingDrawing* page : {&puzzlePage, &solutionPage}) {
        for (const CRecordingDrawing::TFill& fill : page->fills) {
            EXPECT_GE(fill.rect.left, 0);
            EXPECT_GE(fill.rect.top, 0);
            EXPECT_LE(fill.rect.right, 2480);
            EXPECT_LE(fill.rect.bottom, 3508);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TestData, PublishedSetTest, ::testing::ValuesIn(PublishedForms()),
                         [](const ::testing::TestParamInfo<TPublishedForm>& form) {
                             // GoogleTest allows just letters, digits and underscores here, so
                             // nikoli-k4.grid becomes nikoli_k4_grid. The file is used because a
                             // puzzle name can occur more than once, and test names must differ.
                             std::string name = form.param.file;
                             for (char& c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

} // namespace
