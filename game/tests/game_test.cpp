#include "game/run_conflicts.h"
#include "game/tests/board_picture.h"
#include "game/tests/test_desktop.h"
#include "resources/resource_ids.h"

namespace {

using platform::MessageIcon;
using platform::PadLayout;

TEST_F(GameTest, ConstructionStartsWithoutPuzzleAndFormsThePaths) {
    EXPECT_EQ(game->m_width, 0);
    EXPECT_EQ(game->m_height, 0);
    EXPECT_FALSE(game->m_active);
    EXPECT_EQ(game->m_play.viewState, ViewNone);
    EXPECT_EQ(game->m_play.pen, PenNone);
    EXPECT_EQ(game->m_programDir, folder.path);
    EXPECT_EQ(game->m_configPath, folder.path + "/config.ini");
    EXPECT_EQ(game->m_helpPath, folder.path + "/Help/index.html");
    EXPECT_EQ(game->BoardColors().alert, Rgb(255, 0, 0));
    EXPECT_EQ(game->m_settings.m_language, 666); // no config.ini yet
}

TEST_F(GameTest, InstalledPuzzleKeepsSolutionAndShowsOnlyBlackCells) {
    Install(EncyclopediaSolution);
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            const bool black =
                EncyclopediaSolution[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#';
            EXPECT_EQ(game->m_cells[x][y], black ? CellBlack : 0);
            EXPECT_EQ(game->m_locked[x][y], black ? CellBlack : 0);
            EXPECT_EQ(game->m_solution[x][y] == CellBlack, black);
            if (!black) {
                EXPECT_EQ(game->m_solution[x][y],
                          EncyclopediaSolution[static_cast<size_t>(y)][static_cast<size_t>(x)] -
                              '0');
            }
        }
    }
    // The clues of the published puzzle: row 1 reads "\16 . . # 17\24 . . .".
    EXPECT_EQ(game->m_acrossSum[0][1], 16);
    EXPECT_EQ(game->m_downSum[4][1], 17);
    EXPECT_EQ(game->m_acrossSum[4][1], 24);
    EXPECT_EQ(game->m_downSum[1][0], 23);
    EXPECT_EQ(game->m_downSum[2][0], 30);
    EXPECT_EQ(game->m_acrossSum[0][0], 0);
    EXPECT_EQ(game->m_runCount, 24);
    EXPECT_TRUE(game->m_active);
    EXPECT_EQ(game->m_play.pen, PenErase);
}

TEST_F(GameTest, SharedQueriesWalkToTheClueCell) {
    Install(EncyclopediaSolution);
    game->m_cells[5][1] = 8;
    game->m_cells[7][1] = 9;
    EXPECT_EQ(game->SumRun(1, 4, 1), 17);
    EXPECT_EQ(game->SumRun(0, 5, 0), 8);
    EXPECT_EQ(game->RemainingAcrossSum(24, 4, 1), 7);
    EXPECT_EQ(game->RemainingAcrossSum(24, 6, 1), 7);
    EXPECT_EQ(game->RemainingDownSum(27, 5, 0), 19);
    EXPECT_EQ(game->AcrossRunOf(6, 1), game->m_acrossRun[4][1]);
    EXPECT_EQ(game->DownRunOf(6, 2), game->m_downRun[6][0]);
    EXPECT_EQ(game->AcrossRunOf(0, 3), -1); // nothing left of column 0
    EXPECT_EQ(game->DownRunOf(3, 0), -1);
}

TEST_F(GameTest, RunRecordsCarryTheirCombinationsPrunedAndFull) {
    Install(EncyclopediaSolution);
    // The across run of (0, 1): two cells, sum 16, only 7 + 9.
    const CRunRecord& across = game->m_runs[static_cast<size_t>(game->m_acrossRun[0][1])];
    EXPECT_EQ(across.x, 0);
    EXPECT_EQ(across.y, 1);
    EXPECT_EQ(across.direction, 1);
    EXPECT_EQ(across.length, 2);
    ASSERT_EQ(across.count, 1);
    EXPECT_EQ(across.combinations[0][0], 7);
    EXPECT_EQ(across.combinations[0][1], 9);
    // (4, 1) across: three cells, sum 24, 7 + 8 + 9 only; its down 17 over two cells: 8 + 9.
    const int down = game->m_downRun[4][1];
    EXPECT_EQ(game->m_runsFull[static_cast<size_t>(down)].count, 1);
    // Pruning narrows m_runs but never m_runsFull.
    int pruned = 0;
    for (int i = 0; i < game->m_runCount; ++i) {
        EXPECT_LE(game->m_runs[static_cast<size_t>(i)].count,
                  game->m_runsFull[static_cast<size_t>(i)].count);
        pruned += game->m_runsFull[static_cast<size_t>(i)].count -
                  game->m_runs[static_cast<size_t>(i)].count;
    }
    EXPECT_GT(pruned, 0);
    EXPECT_EQ(game->PruneCombinations(), 0); // BuildRuns pruned until nothing moved
    EXPECT_EQ(game->m_acrossClueOf[6][1].x, 4);
    EXPECT_EQ(game->m_downClueOf[6][2].y, 0);
}

TEST_F(GameTest, PruningDropsCombinationsNoCrossingRunSupports) {
    // Row 2 sums 7 (16, 25, 34); it crosses column 1 (sum 4: 13) and column 2
    // (sum 6: 15, 24). 25 shares no digit with 13 and goes.
    Install({"###", "#12", "#34"});
    const CRunRecord& row2 = game->m_runs[static_cast<size_t>(game->m_acrossRun[0][2])];
    ASSERT_EQ(row2.count, 2);
    EXPECT_EQ(row2.combinations[0][0], 1);
    EXPECT_EQ(row2.combinations[0][1], 6);
    EXPECT_EQ(row2.combinations[1][0], 3);
    EXPECT_EQ(row2.combinations[1][1], 4);
    EXPECT_EQ(game->m_runsFull[static_cast<size_t>(game->m_acrossRun[0][2])].count, 3);
}

TEST_F(GameTest, RunsOfNineCellsGetRecordsLikeTheOthers) {
    // A 10 x 10 grid of nine-cell runs: each row and column of digits 1 to 9.
    std::vector<std::string> rows(10, std::string(10, '#'));
    for (int y = 1; y < 10; ++y) {
        for (int x = 1; x < 10; ++x) {
            rows[static_cast<size_t>(y)][static_cast<size_t>(x)] =
                static_cast<char>('1' + (x + y) % 9);
        }
    }
    Install(rows);
    EXPECT_EQ(game->m_runCount, 18);
    for (int i = 1; i < 10; ++i) {
        for (const int run : {game->m_acrossRun[0][i], game->m_downRun[i][0]}) {
            ASSERT_GE(run, 0);
            EXPECT_EQ(game->m_runs[static_cast<size_t>(run)].length, 9);
            EXPECT_EQ(game->m_runs[static_cast<size_t>(run)].count, 1);
        }
    }
    game->m_marksShown = true;
    game->RevealCell(1, 5);
    EXPECT_EQ(game->m_marks[5][5][static_cast<size_t>(game->m_solution[1][5])], 0);
    EXPECT_EQ(game->m_marks[5][5][static_cast<size_t>(game->m_solution[5][5])], 1);
}

TEST_F(GameTest, BuildingRecordsOneCellRunsAndStopsAtAClueWithoutCells) {
    game->OnEnterByHand(0);
    // Clue cell (0, 0) heads a one-cell run down, (2, 0) a two-cell one; (4, 0)
    // heads no cell, which stops the building before (5, 0).
    game->OnCrossSumEntered(0, 0, 0, 5);
    game->OnCrossSumEntered(0, 2, 0, 0);
    game->OnCrossSumEntered(2, 0, 0, 3);
    for (int y = 3; y < 6; ++y) {
        game->OnCrossSumEntered(2, y, 0, 0);
    }
    game->OnCrossSumEntered(4, 0, 0, 4);
    game->OnCrossSumEntered(4, 1, 0, 0);
    game->OnCrossSumEntered(5, 0, 0, 6);
    game->BuildRuns();
    EXPECT_EQ(game->m_downRun[0][0], 0);
    EXPECT_EQ(game->m_runs[0].length, 1);
    ASSERT_EQ(game->m_runs[0].count, 1);
    EXPECT_EQ(game->m_runs[0].combinations[0][0], 5);
    EXPECT_EQ(game->m_downRun[2][0], 1);
    EXPECT_EQ(game->m_runs[1].length, 2);
    EXPECT_EQ(game->m_downRun[4][0], 2);
    EXPECT_EQ(game->m_runs[2].length, 0);
    EXPECT_EQ(game->m_downRun[5][0], -1);
}

TEST_F(GameTest, CompletionNeedsEveryCellEverySumAndNoRepeatedDigit) {
    Install({"###", "#12", "#34"});
    EXPECT_FALSE(AllRunsDone(*game));
    FillWithSolution();
    EXPECT_TRUE(AllRunsDone(*game));
    game->m_cells[2][2] = 5;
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
    game->m_settings.m_preventDoubles = false;
    game->OnSecondTick();
    EXPECT_FALSE(game->m_solved);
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
    for (const std::array<int8_t, 4> other : {std::array<int8_t, 4>{3, 5, 4, 2}, {5, 3, 2, 4}}) {
        game->m_cells[1][1] = other[0];
        game->m_cells[2][1] = other[1];
        game->m_cells[1][2] = other[2];
        game->m_cells[2][2] = other[3];
        EXPECT_TRUE(AllRunsDone(*game));
    }
    game->OnSecondTick();
    EXPECT_TRUE(game->m_solved);
}

TEST_F(GameTest, TickCountsTimeAndCongratulatesOnceWithTheTrueTime) {
    Install({"###", "#12", "#34"});
    game->m_settings.m_showTimer = false;
    for (int i = 0; i < 61; ++i) {
        game->OnSecondTick();
    }
    EXPECT_EQ(game->m_seconds, 61u);
    EXPECT_EQ(desktop.statusText, "");
    game->m_settings.m_showTimer = true;
    game->OnSecondTick();
    EXPECT_EQ(desktop.statusText, "Time: 1:02");
    game->m_seconds = 186;
    game->OnSecondTick();
    EXPECT_EQ(desktop.statusText, "Time: 3:07");
    EXPECT_TRUE(desktop.messages.empty());

    FillWithSolution();
    game->OnSecondTick();
    game->OnSecondTick();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text,
              "Congratulations! You have completed this puzzle in 3 minutes and 8 seconds!");
    EXPECT_EQ(desktop.messages[0].caption, "Tessarine");
    EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Information);
    EXPECT_TRUE(game->m_solved);
    EXPECT_EQ(game->m_play.viewState, ViewSolved);
    EXPECT_EQ(desktop.statusText, ""); // no time once solved
    EXPECT_EQ(game->m_seconds, 189u);
}

TEST_F(GameTest, NoCongratulationWhileTheSolutionIsShownOrWritingIn) {
    Install({"###", "#12", "#34"});
    desktop.answers = {platform::MessageAnswer::Yes};
    game->OnShowHideSolution();
    ASSERT_TRUE(game->m_solutionShown);
    game->OnSecondTick();
    EXPECT_EQ(desktop.messages.size(), 1u); // only the question
    EXPECT_FALSE(game->m_solved);

    game->OnEnterByHand(0);
    game->OnSecondTick();
    EXPECT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(game->m_seconds, 1u); // the time counts during hand entry too
}

TEST_F(GameTest, EnterByHandEmptiesTheGridAndShowsTheHandEntryPad) {
    Install(EncyclopediaSolution);
    game->m_marks[3][3][4] = 1;
    game->OnEnterByHand(7); // any other index is 9 x 9
    EXPECT_EQ(game->m_sizeIndex, 2);
    EXPECT_EQ(game->m_width, 9);
    EXPECT_TRUE(game->m_handEntry);
    EXPECT_TRUE(game->m_active);
    EXPECT_EQ(game->m_play.viewState, ViewHandEntry);
    EXPECT_EQ(desktop.pads.back(), PadLayout::HandEntry);
    EXPECT_EQ(desktop.penLabel, "-");
    for (int x = 0; x < game->m_width; ++x) {
        for (int y = 0; y < game->m_height; ++y) {
            EXPECT_EQ(game->m_cells[x][y], 0);
            EXPECT_EQ(game->m_solution[x][y], 0);
            EXPECT_EQ(game->m_acrossSum[x][y], 0);
        }
    }
    EXPECT_EQ(game->m_marks[3][3][4], 0);
}

TEST_F(GameTest, OrphanCluesAreCleared) {
    game->OnEnterByHand(0);
    game->OnCrossSumEntered(1, 1, 12, 7); // right neighbour black, below white
    game->OnCrossSumEntered(2, 1, 4, 0);
    game->OnCrossSumEntered(5, 5, 3, 3); // last column and row
    game->ClearOrphanClues();
    EXPECT_EQ(game->m_acrossSum[1][1], 0);
    EXPECT_EQ(game->m_downSum[1][1], 7);
    EXPECT_EQ(game->m_acrossSum[2][1], 4);
    EXPECT_EQ(game->m_acrossSum[5][5], 0);
    EXPECT_EQ(game->m_downSum[5][5], 0);
}

TEST_F(GameTest, PadButtonsSetThePenAndItsLabel) {
    for (const auto& [pen, label] : {std::pair{PenErase, "-"}, {7, "7"}, {PenBlack, "X"}}) {
        game->SetPen(pen);
        EXPECT_EQ(game->m_play.pen, pen);
        EXPECT_EQ(desktop.penLabel, label);
    }
    game->SetPen(42);
    EXPECT_EQ(game->m_play.pen, PenBlack);
}

TEST_F(GameTest, MenuItemsFollowTheViewState) {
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
    for (const Row& row : rows) {
        for (int view = ViewNone; view <= ViewPlaying; ++view) {
            game->m_play.viewState = view;
            const std::optional<CMenuItemState> state = game->MenuItemState(row.command);
            ASSERT_TRUE(state.has_value());
            EXPECT_EQ(state->enabled, row.enabled[view]) << row.command << " in view " << view;
        }
    }
    game->m_play.viewState = ViewHandEntry;
    EXPECT_EQ(game->MenuItemState(CommandShowHideSolution)->textId, StringCheckAndPlay);
    game->m_play.viewState = ViewSolved;
    EXPECT_EQ(game->MenuItemState(CommandShowHideSolution)->textId, StringShowHideSolution);
    game->m_play.viewState = 9;
    EXPECT_FALSE(game->MenuItemState(CommandShowRandomCell).has_value());
    EXPECT_FALSE(game->MenuItemState(CommandHelpIndex).has_value());
}

} // namespace
