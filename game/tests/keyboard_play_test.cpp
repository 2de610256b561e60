#include "game/board_colors.h"
#include "game/puzzle_game.h"
#include "game/tests/test_desktop.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using TapResult = CPuzzleGame::TapResult;

// The encyclopedia's 8 x 8 puzzle in play, the cursor not yet shown.
class KeyboardPlayTest : public GameTest {
protected:
    KeyboardPlayTest() {
        Install(EncyclopediaSolution);
        game->ResetProgress();
    }
    void PlaceAt(int x, int y) { game->PlaceCursor(x, y); }
    std::pair<int, int> Cursor() const { return {game->Play().cursorX, game->Play().cursorY}; }
    int Cell(int x, int y) const { return game->Cells()[x][y]; }
};

TEST_F(KeyboardPlayTest, TheCursorShowsOnTheFirstKeyAndStopsAtTheEdges) {
    EXPECT_FALSE(game->Play().cursorShown);
    game->MoveCursor(1, 0); // shows the cursor where it is
    EXPECT_TRUE(game->Play().cursorShown);
    EXPECT_EQ(Cursor(), std::make_pair(1, 1));
    const struct {
        int dx, dy;
        int x, y;
    } moves[] = {{-1, 0, 0, 1}, {-1, 0, 0, 1}, {0, -1, 0, 0}, {0, -1, 0, 0},
                 {1, 0, 1, 0},  {0, 7, 1, 7},  {0, 1, 1, 7},  {1, 0, 2, 7}};
    for (const auto& move : moves) {
        game->MoveCursor(move.dx, move.dy);
        EXPECT_EQ(Cursor(), std::make_pair(move.x, move.y)) << move.dx << ", " << move.dy;
    }
    game->MoveCursorInRow(true);
    EXPECT_EQ(Cursor(), std::make_pair(7, 7));
    game->MoveCursor(1, 0);
    EXPECT_EQ(Cursor(), std::make_pair(7, 7));
    game->MoveCursorInRow(false);
    EXPECT_EQ(Cursor(), std::make_pair(0, 7));
    // A new puzzle hides it again; no key moves it once the puzzle is solved.
    game->ResetProgress();
    EXPECT_FALSE(game->Play().cursorShown);
    FillWithSolution();
    game->OnSecondTick();
    ASSERT_TRUE(game->Solved());
    game->MoveCursor(1, 0);
    EXPECT_FALSE(game->Play().cursorShown);
}

TEST_F(KeyboardPlayTest, DigitKeysWriteAsATapWithThatPenWould) {
    PlaceAt(1, 1);
    EXPECT_EQ(game->OnDigitKey(9, false), TapResult::Changed);
    EXPECT_EQ(Cell(1, 1), 9);
    EXPECT_EQ(game->Play().pen, 9);
    EXPECT_EQ(desktop.penLabel, "9");
    // 9 already stands in the across run: refused, and that 9 flashes.
    PlaceAt(2, 1);
    EXPECT_EQ(game->OnDigitKey(9, false), TapResult::Flashed);
    EXPECT_EQ(Cell(2, 1), 0);
    EXPECT_TRUE(game->Play().flashOn);
    EXPECT_EQ(std::make_pair(game->Play().flashX, game->Play().flashY), std::make_pair(1, 1));
    EXPECT_EQ(game->Play().pen, 9);
    // A clue cell takes no digit; a locked one keeps its own.
    PlaceAt(0, 1);
    EXPECT_EQ(game->OnDigitKey(5, false), TapResult::Changed);
    EXPECT_EQ(Cell(0, 1), CellBlack);
    game->LockNumbers();
    PlaceAt(1, 1);
    game->OnDigitKey(8, false);
    EXPECT_EQ(Cell(1, 1), 9);
    // Keys for the other digits, and erasing, are moves Undo takes back.
    PlaceAt(2, 1);
    game->OnDigitKey(7, false);
    EXPECT_EQ(Cell(2, 1), 7);
    EXPECT_EQ(game->OnEraseKey(), TapResult::Changed);
    EXPECT_EQ(Cell(2, 1), 0);
    EXPECT_EQ(game->Play().pen, PenErase);
    EXPECT_TRUE(game->Undo());
    EXPECT_EQ(Cell(2, 1), 7);
}

TEST_F(KeyboardPlayTest, ShiftOrTheMarkModeTogglesPencilMarks) {
    PlaceAt(2, 2);
    game->OnDigitKey(4, true);
    game->OnDigitKey(6, true);
    EXPECT_EQ(game->Marks()[2][2][4], 1);
    EXPECT_EQ(game->Marks()[2][2][6], 1);
    game->ToggleMarkMode();
    game->OnDigitKey(4, false);
    EXPECT_EQ(game->Marks()[2][2][4], 0);
    EXPECT_EQ(Cell(2, 2), 0);
    game->ToggleMarkMode();
    game->OnDigitKey(9, false);
    EXPECT_EQ(Cell(2, 2), 9);
    // Marks toggled by hand end the automatic marks, as a tap-and-hold does.
    game->OnShowHideMarkup();
    ASSERT_TRUE(game->MarksShown());
    PlaceAt(1, 2);
    game->OnDigitKey(8, true);
    EXPECT_FALSE(game->MarksShown());
}

TEST_F(KeyboardPlayTest, EnterListsAClueCellsCombinationsAndRevealsAPickedCell) {
    PlaceAt(0, 1);
    EXPECT_EQ(game->OnEnterKey(), TapResult::Shown);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, game->CombinationsText(0, 1));
    PlaceAt(0, 0); // heads no run
    EXPECT_EQ(game->OnEnterKey(), TapResult::Changed);
    PlaceAt(2, 2);
    EXPECT_EQ(game->OnEnterKey(), TapResult::Changed);
    EXPECT_EQ(Cell(2, 2), 0);
    EXPECT_EQ(desktop.messages.size(), 1u);

    game->ShowDesiredCell();
    EXPECT_EQ(game->OnEnterKey(), TapResult::Changed);
    EXPECT_EQ(Cell(2, 2), 9);
    EXPECT_FALSE(game->Play().pickPending);
    EXPECT_TRUE(game->AidUsed());
}

TEST_F(KeyboardPlayTest, WritingInByHandXMakesAClueCellAndEnterAsksItsSums) {
    EXPECT_EQ(game->OnClueKey(), TapResult::Ignored); // X acts only while writing in
    game->OnEnterByHand(0);
    EXPECT_EQ(game->OnDigitKey(5, false), TapResult::Ignored); // no digits on this pad
    PlaceAt(0, 0);
    EXPECT_EQ(game->OnClueKey(), TapResult::Changed);
    EXPECT_EQ(Cell(0, 0), CellBlack);
    EXPECT_EQ(game->Play().pen, PenBlack);
    desktop.crossSums = platform::CrossSums{17, 0};
    PlaceAt(0, 1);
    game->OnEnterKey();
    EXPECT_EQ(desktop.crossSumQuestions, 1);
    EXPECT_EQ(Cell(0, 1), CellBlack);
    EXPECT_EQ(game->AcrossSums()[0][1], 17);
    desktop.crossSums.reset(); // dismissed: the cell stays as it is
    PlaceAt(1, 1);
    game->OnEnterKey();
    EXPECT_EQ(Cell(1, 1), 0);
    PlaceAt(0, 1);
    game->OnEraseKey();
    EXPECT_EQ(Cell(0, 1), 0);
    EXPECT_TRUE(game->Undo());
    EXPECT_EQ(Cell(0, 1), CellBlack);
}

TEST_F(KeyboardPlayTest, TheStatusLineSumsUpTheRunsThroughTheCursor) {
    ChangeSettings([](CSettings& settings) { settings.m_showTimer = false; });
    EXPECT_EQ(game->StatusText(), ""); // no cursor yet
    const struct {
        int x, y;
        const char* text;
    } cases[] = {
        {1, 1, "Across 16 in 2: 1 way \xC2\xB7 Down 23 in 3: 1 way"},
        {5, 4, "Across 8 in 2: 3 ways \xC2\xB7 Down 27 in 5: 11 ways"},
        {4, 4, "Across 8 in 2: 3 ways \xC2\xB7 Down 7 in 2: 3 ways"}, // the runs a clue cell heads
        {0, 0, ""},                                                   // a black cell heading none
    };
    for (const auto& c : cases) {
        PlaceAt(c.x, c.y);
        EXPECT_EQ(game->StatusText(), c.text) << c.x << ", " << c.y;
    }
    // Digits entered: the remaining sum over the empty cells, without the
    // digits already there; an overfull run has no way left.
    Write(5, 1, 8);
    PlaceAt(5, 4);
    EXPECT_EQ(game->StatusText(), "Across 8 in 2: 3 ways \xC2\xB7 Down 19 in 4: 7 ways");
    AllowDoubles();
    Write(5, 4, 9);
    Write(6, 4, 9);
    EXPECT_EQ(game->StatusText(), "Across -10 in 0: 0 ways \xC2\xB7 Down 10 in 3: 4 ways");
    ChangeSettings([](CSettings& settings) { settings.m_showTimer = true; });
    Tick(61);
    game->ToggleMarkMode();
    EXPECT_EQ(game->StatusText(),
              "Time: 1:01 \xC2\xB7 Pencil marks \xC2\xB7 Across -10 in 0: 0 ways "
              "\xC2\xB7 Down 10 in 3: 4 ways");
    game->OnSecondTick();
    EXPECT_EQ(desktop.statusText, game->StatusText());
}

TEST_F(KeyboardPlayTest, TheMistakeCheckMarksWrongDigitsUntilTheBoardChanges) {
    // The result stands beside the board, in the information panel.
    const auto report = [&] {
        const std::string* text = game->MistakeReportInView();
        return text != nullptr ? *text : std::string("(none)");
    };
    game->OnCheckForMistakes();
    EXPECT_EQ(report(), "No mistakes: every digit you have entered is right.");
    EXPECT_FALSE(game->CanUndo()); // nothing marked, nothing to take back
    EXPECT_TRUE(game->AidUsed());

    Write(1, 1, 9); // right
    Write(2, 1, 6); // wrong
    Write(1, 2, 1); // wrong
    game->RevealCell(2, 2);
    game->OnCheckForMistakes();
    EXPECT_EQ(report(), "2 digits are wrong. They are struck out on the board.");
    EXPECT_EQ(game->Mistakes()[2][1], 1);
    EXPECT_EQ(game->Mistakes()[1][2], 1);
    EXPECT_EQ(game->Mistakes()[1][1], 0);
    EXPECT_EQ(game->Mistakes()[2][2], 0);
    EXPECT_EQ(game->Cells()[2][1], 6); // the right digit is not shown

    // Undo takes the check back like any other move, Redo brings it again.
    ASSERT_TRUE(game->Undo());
    EXPECT_EQ(game->Mistakes()[2][1], 0);
    ASSERT_TRUE(game->Redo());
    EXPECT_EQ(game->Mistakes()[2][1], 1);

    // The next change of the board takes every mark away; its Undo brings
    // back the board they were found on, marks and all.
    game->PlaceCursor(6, 2);
    game->OnDigitKey(4, true);
    EXPECT_EQ(report(), "(none)");
    EXPECT_EQ(game->Mistakes()[2][1], 0);
    EXPECT_EQ(game->Mistakes()[1][2], 0);
    ASSERT_TRUE(game->Undo());
    EXPECT_EQ(game->Mistakes()[2][1], 1);

    Write(1, 2, 8);
    game->OnCheckForMistakes();
    EXPECT_EQ(report(), "1 digit is wrong. It is struck out on the board.");
    // Not while the solution is shown or once solved.
    EXPECT_TRUE(desktop.messages.empty());
    FillWithSolution();
    game->OnSecondTick();
    ASSERT_TRUE(game->Solved());
    ASSERT_EQ(desktop.messages.size(), 1u); // the congratulations
    game->OnCheckForMistakes();
    EXPECT_EQ(report(), "(none)");
    EXPECT_EQ(desktop.messages.size(), 1u);
}

TEST_F(KeyboardPlayTest, TheAidFlagStartsClearWithEveryPuzzle) {
    game->ShowRandomCell();
    EXPECT_TRUE(game->AidUsed());
    game->ResetProgress();
    EXPECT_FALSE(game->AidUsed());
}

TEST(BoardColours, LockedDigitsStandOutFromTheirCellInEveryTheme) {
    platform::HeadlessDesktop desktop;
    CTempFolder folder;
    CPuzzleGame game(desktop, folder.path);
    for (int theme = 0; theme < 5; ++theme) {
        game.ChooseTheme(theme);
        game.ApplyColorTheme();
        const uint32_t cell = Rgb(static_cast<uint32_t>(game.BoardColors().cellRgb[0]),
                                  static_cast<uint32_t>(game.BoardColors().cellRgb[1]),
                                  static_cast<uint32_t>(game.BoardColors().cellRgb[2]));
        const uint32_t tinted = board_colors::RunTint(cell, game.BoardColors().text);
        EXPECT_GE(board_colors::ContrastRatio(game.BoardColors().locked, cell), 3.0) << theme;
        EXPECT_GE(board_colors::ContrastRatio(game.BoardColors().locked, tinted), 3.0) << theme;
        // The tint keeps the board's own text readable: no less than on the
        // plain cell, or well above what readable text needs.
        EXPECT_GE(board_colors::ContrastRatio(game.BoardColors().text, tinted),
                  std::min(board_colors::ContrastRatio(game.BoardColors().text, cell), 7.0))
            << theme;
        EXPECT_NE(tinted, cell);
    }
    // Newspaper colours: black on white, tinted a pale yellow.
    const uint32_t black = Rgb(0, 0, 0);
    const uint32_t white = Rgb(255, 255, 255);
    EXPECT_NEAR(board_colors::ContrastRatio(black, white), 21.0, 1e-9);
    EXPECT_GE(board_colors::ContrastRatio(black, board_colors::RunTint(white, black)), 7.0);
}

} // namespace
