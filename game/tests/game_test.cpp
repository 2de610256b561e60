/*
 * Plays whole games through the calls the window makes and checks both the board and what the
 * desktop was told: messages, pads, pen label and status text. Many tests install a finished grid,
 * from which the game derives clues, runs and combinations; others enter clues by hand. The game's
 * grids are indexed column first, and a run is found through the clue cell just before its first
 * cell. Time passes by ticks, and a completed board counts as solved only once a tick has looked
 * at it.
 */
#include "game/run_conflicts.h"
#include "game/tests/board_moves.h"
#include "game/tests/board_picture.h"
#include "game/tests/test_desktop.h"
#include "resources/resource_ids.h"

#include <functional>

namespace {

using platform::MessageIcon;
using platform::PadLayout;

TEST_F(GameTest, ConstructionStartsWithoutPuzzleAndFormsThePaths) {
    EXPECT_EQ(game->Width(), 0);
    EXPECT_EQ(game->Height(), 0);
    EXPECT_FALSE(game->Active());
    EXPECT_EQ(game->ViewState(), ViewNone);
    EXPECT_EQ(game->Pen(), PenNone);
    EXPECT_EQ(game->ConfigPath(), folder.path + "/config.ini");
    EXPECT_EQ(game->HelpPath(), folder.path + "/Help/index.html");
    // The program's folder named with a closing separator is the same folder.
    const CPuzzleGame slashed(desktop, folder.path + "/");
    EXPECT_EQ(slashed.ConfigPath(), game->ConfigPath());
    EXPECT_EQ(slashed.HelpPath(), game->HelpPath());
    EXPECT_EQ(game->BoardColors().alert, Rgb(255, 0, 0));
    EXPECT_EQ(game->Settings().m_language, 666); // no config.ini yet
}

TEST_F(GameTest, InstalledPuzzleKeepsSolutionAndShowsOnlyBlackCells) {
    Install(EncyclopediaSolution);
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            // The picture is a list of text rows, so it is indexed [y][x], while the game's grids
            // are [x][y].
            const bool black =
                EncyclopediaSolution[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#';
            EXPECT_EQ(game->Cells()[x][y], black ? CellBlack : 0);
            EXPECT_EQ(game->Locked()[x][y], black ? CellBlack : 0);
            // Comparing the two truth values checks both directions: a black cell is black in the
            // solution, and no white cell is.
            EXPECT_EQ(game->Solution()[x][y] == CellBlack, black);
            if (!black) {
                EXPECT_EQ(game->Solution()[x][y],
                          EncyclopediaSolution[static_cast<size_t>(y)][static_cast<size_t>(x)] -
                              '0');
            }
        }
    }
    // The clues of the published puzzle: row 1 reads "\16 . . # 17\24 . . .".
    EXPECT_EQ(game->AcrossSums()[0][1], 16);
    // One black cell can head two runs: (4, 1) holds 17 for the cells below it and 24 for those to
    // its right.
    EXPECT_EQ(game->DownSums()[4][1], 17);
    EXPECT_EQ(game->AcrossSums()[4][1], 24);
    EXPECT_EQ(game->DownSums()[1][0], 23);
    EXPECT_EQ(game->DownSums()[2][0], 30);
    EXPECT_EQ(game->AcrossSums()[0][0], 0);
    EXPECT_EQ(game->Runs().size(), 24u);
    EXPECT_TRUE(game->Active());
    EXPECT_EQ(game->Pen(), PenErase);
}

TEST_F(GameTest, SharedQueriesWalkToTheClueCell) {
    Install(EncyclopediaSolution);
    PlayDigit(*game, 5, 1, 8);
    PlayDigit(*game, 7, 1, 9);
    // The first argument picks the direction, 1 across and 0 down. The run right of (4, 1) holds
    // 8, an empty cell and 9, and the empty cell adds nothing: 17.
    EXPECT_EQ(game->SumRun(1, 4, 1), 17);
    EXPECT_EQ(game->SumRun(0, 5, 0), 8);
    EXPECT_EQ(game->RemainingAcrossSum(24, 4, 1), 7);
    // Asked from (6, 1), inside the run, the query walks left to the clue cell and gives the same
    // 24 - 17 = 7 as from the clue cell itself.
    EXPECT_EQ(game->RemainingAcrossSum(24, 6, 1), 7);
    EXPECT_EQ(game->RemainingDownSum(27, 5, 0), 19);
    EXPECT_EQ(game->AcrossRunOf(6, 1), game->AcrossRunIndex()[4][1]);
    EXPECT_EQ(game->DownRunOf(6, 2), game->DownRunIndex()[6][0]);
    EXPECT_EQ(game->AcrossRunOf(0, 3), -1); // nothing left of column 0
    EXPECT_EQ(game->DownRunOf(3, 0), -1);
}

TEST_F(GameTest, RunRecordsCarryTheirCombinationsPrunedAndFull) {
    Install(EncyclopediaSolution);
    // The across run of (0, 1): two cells, sum 16, only 7 + 9.
    const CRunRecord& across = game->Runs()[static_cast<size_t>(game->AcrossRunIndex()[0][1])];
    EXPECT_EQ(across.x, 0);
    EXPECT_EQ(across.y, 1);
    EXPECT_EQ(across.direction, 1);
    EXPECT_EQ(across.length, 2);
    ASSERT_EQ(across.count, 1);
    EXPECT_EQ(across.combinations[0][0], 7);
    EXPECT_EQ(across.combinations[0][1], 9);
    // (4, 1) across: three cells, sum 24, 7 + 8 + 9 only; its down 17 over two cells: 8 + 9.
    const int down = game->DownRunIndex()[4][1];
    EXPECT_EQ(game->AllRunCombinations()[static_cast<size_t>(down)].count, 1);
    // Pruning narrows the runs' combinations but never the full lists.
    int pruned = 0;
    // Runs() and AllRunCombinations() share their indexes, so entry i of both describes the same
    // run, once pruned and once complete.
    for (size_t i = 0; i < game->Runs().size(); ++i) {
        EXPECT_LE(game->Runs()[i].count, game->AllRunCombinations()[i].count);
        pruned += game->AllRunCombinations()[i].count - game->Runs()[i].count;
    }
    // Without this the loop would also pass if pruning had dropped nothing at all.
    EXPECT_GT(pruned, 0);
    EXPECT_EQ(game->PruneCombinations(), 0); // BuildRuns pruned until nothing moved
    // These grids lead from a white cell to its clue cell: (6, 1) belongs to the across clue in
    // column 4, and (6, 2) to the down clue in row 0.
    EXPECT_EQ(game->AcrossClueOf()[6][1].x, 4);
    EXPECT_EQ(game->DownClueOf()[6][2].y, 0);
}

TEST_F(GameTest, PruningDropsCombinationsNoCrossingRunSupports) {
    // Row 2 sums 7 (16, 25, 34); it crosses column 1 (sum 4: 13) and column 2
    // (sum 6: 15, 24). 25 shares no digit with 13 and goes.
    Install({"###", "#12", "#34"});
    const CRunRecord& row2 = game->Runs()[static_cast<size_t>(game->AcrossRunIndex()[0][2])];
    // Pruning asks only for a shared digit, not for a placement. 16 stays because its 1 occurs in
    // 13 and in 15, although one 1 cannot stand in both columns; 34 shares 3 with 13 and 4 with
    // 24. The sets kept move up to the front in their old order.
    ASSERT_EQ(row2.count, 2);
    EXPECT_EQ(row2.combinations[0][0], 1);
    EXPECT_EQ(row2.combinations[0][1], 6);
    EXPECT_EQ(row2.combinations[1][0], 3);
    EXPECT_EQ(row2.combinations[1][1], 4);
    EXPECT_EQ(game->AllRunCombinations()[static_cast<size_t>(game->AcrossRunIndex()[0][2])].count,
              3);
}

TEST_F(GameTest, RunsOfNineCellsGetRecordsLikeTheOthers) {
    // A 10 x 10 grid of nine-cell runs: each row and column of digits 1 to 9.
    std::vector<std::string> rows(10, std::string(10, '#'));
    // Along a row or column (x + y) % 9 takes each value from 0 to 8 once, so every run holds the
    // digits 1 to 9 and sums to 45. Row 0 and column 0 stay black to carry the clues.
    for (int y = 1; y < 10; ++y) {
        for (int x = 1; x < 10; ++x) {
            rows[static_cast<size_t>(y)][static_cast<size_t>(x)] =
                static_cast<char>('1' + (x + y) % 9);
        }
    }
    Install(rows);
    EXPECT_EQ(game->Runs().size(), 18u);
    for (int i = 1; i < 10; ++i) {
        for (const int run : {game->AcrossRunIndex()[0][i], game->DownRunIndex()[i][0]}) {
            ASSERT_GE(run, 0);
            EXPECT_EQ(game->Runs()[static_cast<size_t>(run)].length, 9);
            // Nine different digits make only one set.
            EXPECT_EQ(game->Runs()[static_cast<size_t>(run)].count, 1);
        }
    }
    game->OnShowHideMarkup();
    ASSERT_TRUE(game->MarksShown());
    // The revealed cell (1, 5) gets 7, since (1 + 5) % 9 is 6. That takes the mark 7 from (5, 5)
    // in the same row, while the mark 2, the solution of (5, 5), must stay.
    game->RevealCell(1, 5);
    EXPECT_EQ(game->Marks()[5][5][static_cast<size_t>(game->Solution()[1][5])], 0);
    EXPECT_EQ(game->Marks()[5][5][static_cast<size_t>(game->Solution()[5][5])], 1);
}

TEST_F(GameTest, BuildingRecordsOneCellRunsAndStopsAtAClueWithoutCells) {
    game->OnEnterByHand(0);
    // Clue cell (0, 0) heads a one-cell run down, (2, 0) a two-cell one; (4, 0)
    // heads no cell, which stops the building before (5, 0).
    game->OnCrossSumEntered(0, 0, 0, 5);
    // A clue cell with both sums 0 is just a black cell; here it ends the run below (0, 0) after
    // one cell.
    game->OnCrossSumEntered(0, 2, 0, 0);
    game->OnCrossSumEntered(2, 0, 0, 3);
    // Blackens the rest of column 2, so that the run below (2, 0) ends after rows 1 and 2.
    for (int y = 3; y < 6; ++y) {
        game->OnCrossSumEntered(2, y, 0, 0);
    }
    game->OnCrossSumEntered(4, 0, 0, 4);
    game->OnCrossSumEntered(4, 1, 0, 0);
    game->OnCrossSumEntered(5, 0, 0, 6);
    game->BuildRuns();
    EXPECT_EQ(game->DownRunIndex()[0][0], 0);
    EXPECT_EQ(game->Runs()[0].length, 1);
    ASSERT_EQ(game->Runs()[0].count, 1);
    EXPECT_EQ(game->Runs()[0].combinations[0][0], 5);
    EXPECT_EQ(game->DownRunIndex()[2][0], 1);
    EXPECT_EQ(game->Runs()[1].length, 2);
    // The clue without cells still gets a record, of length 0, before the building stops. The clue
    // (5, 0) after it therefore keeps index -1, although white cells lie below it.
    EXPECT_EQ(game->DownRunIndex()[4][0], 2);
    EXPECT_EQ(game->Runs()[2].length, 0);
    EXPECT_EQ(game->DownRunIndex()[5][0], -1);
}

TEST_F(GameTest, CompletionNeedsEveryCellEverySumAndNoRepeatedDigit) {
    Install({"###", "#12", "#34"});
    EXPECT_FALSE(AllRunsDone(*game));
    PlaySolution(*game);
    EXPECT_TRUE(AllRunsDone(*game));
    // The wrong 5 makes row 2 add up to 3 + 5 = 8 instead of 7, and column 2 to 2 + 5 = 7 instead
    // of 6.
    PlayDigit(*game, 2, 2, 5);
    EXPECT_FALSE(AllRunsDone(*game));
    // Sums 3, 7 across and 4, 6 down are also met by 2 1 / 2 5, repeating a
    // digit down: the sums alone do not solve the puzzle.
    PutOnBoard(*game,
               "#  4\\ 6\\ #\n"
               "\\3  2  1  #\n"
               "\\7  2  5  #\n"
               "#  #  #  #\n",
               0);
    EXPECT_FALSE(AllRunsDone(*game));
    CSettings settings = game->Settings();
    // Even with this setting off, the 2 repeated in column 1 keeps the tick from declaring the
    // puzzle solved.
    settings.m_preventDoubles = false;
    ASSERT_TRUE(game->StoreSettings(settings));
    game->OnSecondTick();
    EXPECT_FALSE(game->Solved());
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(GameTest, APuzzleWithSeveralSolutionsIsFinishedByAnyOfThem) {
    // Across 8 and 6, down 7 and 7: 2 6 / 5 1 is the stored solution, 3 5 / 4 2
    // and 5 3 / 2 4 solve it as well.
    PutOnBoard(*game,
               "#  7\\ 7\\ #\n"
               "\\8  2  6  #\n"
               "\\6  5  1  #\n"
               "#  #  #  #\n",
               0);
    // The digits run row by row. Neither board equals the stored solution, so completion has to be
    // judged by sums and repeats: 3 + 5 = 8 and 4 + 2 = 6 across, 3 + 4 = 7 and 5 + 2 = 7 down.
    for (const std::array<int8_t, 4> other : {std::array<int8_t, 4>{3, 5, 4, 2}, {5, 3, 2, 4}}) {
        PlayCells(*game, {{1, 1, other[0]}, {2, 1, other[1]}, {1, 2, other[2]}, {2, 2, other[3]}});
        EXPECT_TRUE(AllRunsDone(*game));
    }
    game->OnSecondTick();
    EXPECT_TRUE(game->Solved());
}

TEST_F(GameTest, TickCountsTimeAndCongratulatesOnceWithTheTrueTime) {
    Install({"###", "#12", "#34"});
    CSettings settings = game->Settings();
    settings.m_showTimer = false;
    ASSERT_TRUE(game->StoreSettings(settings));
    for (int i = 0; i < 61; ++i) {
        game->OnSecondTick();
    }
    // Hiding the timer empties the status text but does not stop the count, so the next tick with
    // the timer on shows second 62 as 1:02.
    EXPECT_EQ(game->Seconds(), 61u);
    EXPECT_EQ(desktop.statusText, "");
    settings.m_showTimer = true;
    ASSERT_TRUE(game->StoreSettings(settings));
    game->OnSecondTick();
    EXPECT_EQ(desktop.statusText, "Time: 1:02");
    PlayFor(*game, 186 - game->Seconds());
    game->OnSecondTick();
    EXPECT_EQ(desktop.statusText, "Time: 3:07");
    EXPECT_TRUE(desktop.messages.empty());

    PlaySolution(*game);
    // This tick counts first and then finds the board complete, so the message tells 188 seconds,
    // 3 minutes and 8. The second tick must not congratulate again.
    game->OnSecondTick();
    game->OnSecondTick();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text,
              "Congratulations! You have completed this puzzle in 3 minutes and 8 seconds!");
    EXPECT_EQ(desktop.messages[0].caption, "Tessarine");
    EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Information);
    EXPECT_TRUE(game->Solved());
    EXPECT_EQ(game->ViewState(), ViewSolved);
    EXPECT_EQ(desktop.statusText, ""); // no time once solved
    // The count goes on after the puzzle is solved: 187 before the solution was played, then two
    // ticks.
    EXPECT_EQ(game->Seconds(), 189u);
}

TEST_F(GameTest, NoCongratulationWhileTheSolutionIsShownOrWritingIn) {
    Install({"###", "#12", "#34"});
    // Showing the solution first asks the player; the answer has to be queued before the call.
    desktop.answers = {platform::MessageAnswer::Yes};
    game->OnShowHideSolution();
    ASSERT_TRUE(game->SolutionShown());
    game->OnSecondTick();
    EXPECT_EQ(desktop.messages.size(), 1u); // only the question
    EXPECT_FALSE(game->Solved());

    game->OnEnterByHand(0);
    game->OnSecondTick();
    EXPECT_EQ(desktop.messages.size(), 1u);
    // Starting hand entry sets the time back to zero, so one tick gives 1.
    EXPECT_EQ(game->Seconds(), 1u); // the time counts during hand entry too
}

TEST_F(GameTest, EnterByHandEmptiesTheGridAndShowsTheHandEntryPad) {
    Install(EncyclopediaSolution);
    // A mark is set beforehand so that the last check can tell that hand entry clears marks as
    // well as cells.
    ToggleMarkByHand(*game, 3, 3, 4);
    ASSERT_EQ(game->Marks()[3][3][4], 1);
    game->OnEnterByHand(7); // any other index is 9 x 9
    // The index is stored as 2, not as the 7 passed in.
    EXPECT_EQ(game->SizeIndex(), 2);
    EXPECT_EQ(game->Width(), 9);
    EXPECT_TRUE(game->HandEntry());
    EXPECT_TRUE(game->Active());
    EXPECT_EQ(game->ViewState(), ViewHandEntry);
    EXPECT_EQ(desktop.pads.back(), PadLayout::HandEntry);
    EXPECT_EQ(desktop.penLabel, "-");
    for (int x = 0; x < game->Width(); ++x) {
        for (int y = 0; y < game->Height(); ++y) {
            EXPECT_EQ(game->Cells()[x][y], 0);
            EXPECT_EQ(game->Solution()[x][y], 0);
            EXPECT_EQ(game->AcrossSums()[x][y], 0);
        }
    }
    EXPECT_EQ(game->Marks()[3][3][4], 0);
}

TEST_F(GameTest, OrphanCluesAreCleared) {
    game->OnEnterByHand(0);
    game->OnCrossSumEntered(1, 1, 12, 7); // right neighbour black, below white
    game->OnCrossSumEntered(2, 1, 4, 0);
    game->OnCrossSumEntered(5, 5, 3, 3); // last column and row
    // The two sums of a cell are judged separately. (1, 1) loses its across 12, because (2, 1) is
    // black, but keeps its down 7. (5, 5) has no cell after it either way and loses both.
    game->ClearOrphanClues();
    EXPECT_EQ(game->AcrossSums()[1][1], 0);
    EXPECT_EQ(game->DownSums()[1][1], 7);
    EXPECT_EQ(game->AcrossSums()[2][1], 4);
    EXPECT_EQ(game->AcrossSums()[5][5], 0);
    EXPECT_EQ(game->DownSums()[5][5], 0);
}

TEST_F(GameTest, PadButtonsSetThePenAndItsLabel) {
    for (const auto& [pen, label] : {std::pair{PenErase, "-"}, {7, "7"}, {PenBlack, "X"}}) {
        game->SetPen(pen);
        EXPECT_EQ(game->Pen(), pen);
        EXPECT_EQ(desktop.penLabel, label);
    }
    // A value that is no pen is ignored, which leaves the X chosen last in the loop.
    game->SetPen(42);
    EXPECT_EQ(game->Pen(), PenBlack);
}

TEST_F(GameTest, MenuItemsFollowTheViewState) {
    // The flags are indexed by the view state itself, so their order must follow the values of the
    // view constants; the same holds for the steps in reach.
    struct Row {
        int command;
        bool enabled[5]; // ViewNone, ViewHandEntry, ViewSolution, ViewSolved, ViewPlaying
    };
    const Row rows[] = {
        {CommandShowRandomCell, {false, false, false, false, true}},
        {CommandShowDesiredCell, {false, false, false, false, true}},
        {CommandShowHideMarkup, {false, false, false, false, true}},
        {CommandLockNumbers, {false, false, false, false, true}},
        {CommandUnlockNumbers, {false, false, false, false, true}},
        {CommandRestartPuzzle, {false, false, true, true, true}},
        {CommandSavePuzzle, {false, true, true, true, true}},
        {CommandShowHideSolution, {false, true, true, false, true}},
    };
    // Each view state as the player reaches it, on a game of its own.
    const std::vector<std::string> small = {"###", "#12", "#34"};
    const std::function<void()> reach[] = {
        [&] { game->OnMainWindowOpened(); },
        [&] { game->OnEnterByHand(0); },
        [&] {
            Install(small);
            desktop.answers = {platform::MessageAnswer::Yes};
            game->OnShowHideSolution();
        },
        [&] {
            Install(small);
            PlaySolution(*game);
            // A full board alone is still ViewPlaying; the tick moves it to ViewSolved.
            game->OnSecondTick();
        },
        [&] { Install(small); },
    };
    for (int view = ViewNone; view <= ViewPlaying; ++view) {
        // A fresh game for each view keeps the state of the one before from leaking in. The steps
        // capture by reference, so they act on this new game.
        game = std::make_unique<CPuzzleGame>(desktop, folder.path);
        reach[view]();
        ASSERT_EQ(game->ViewState(), view);
        for (const Row& row : rows) {
            const std::optional<CMenuItemState> state = game->MenuItemState(row.command);
            ASSERT_TRUE(state.has_value());
            EXPECT_EQ(state->enabled, row.enabled[view]) << row.command << " in view " << view;
        }
        // One command serves two purposes, and only its text tells the player which: in hand entry
        // it checks the puzzle, otherwise it shows or hides the solution.
        EXPECT_EQ(game->MenuItemState(CommandShowHideSolution)->textId,
                  view == ViewHandEntry ? StringCheckAndPlay : StringShowHideSolution)
            << "in view " << view;
        // No value means that the view state has no say over this item, unlike a state that
        // disables it.
        EXPECT_FALSE(game->MenuItemState(CommandHelpIndex).has_value());
    }
}

} // namespace
