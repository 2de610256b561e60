#include "game/tests/board_moves.h"
#include "game/tests/test_desktop.h"

#include <gtest/gtest.h>

namespace {

using platform::MessageAnswer;

class LeaveGameTest : public GameTest {
protected:
    LeaveGameTest() { Install({"###", "#12", "#34"}); }
    // A digit of the player's, as a tap writes it.
    void Play() {
        game->SetPen(1);
        game->TapCell(1, 1, false);
        ASSERT_EQ(game->Cells()[1][1], 1);
    }
    size_t Questions() const {
        size_t asked = 0;
        for (const platform::ShownMessage& message : desktop.messages) {
            asked += message.buttons == platform::MessageButtons::SaveDiscardCancel;
        }
        return asked;
    }
};

TEST_F(LeaveGameTest, OnlyAGameWithUnsavedMovesAsks) {
    EXPECT_TRUE(game->OfferToSaveGame()); // no move yet
    ToggleMarkByHand(*game, 2, 2, 5);
    EXPECT_TRUE(game->HasUnsavedMoves()); // a pencil mark is a move too
    ToggleMarkByHand(*game, 2, 2, 5);
    EXPECT_FALSE(game->HasUnsavedMoves());
    Play();
    EXPECT_TRUE(game->HasUnsavedMoves());
    // Finished, or its digits all locked: nothing to lose.
    PlaySolution(*game);
    game->OnSecondTick();
    ASSERT_TRUE(game->Solved());
    EXPECT_FALSE(game->HasUnsavedMoves());
    Install({"###", "#12", "#34"}); // the first digit again, on a fresh board
    Play();
    game->LockNumbers();
    EXPECT_FALSE(game->HasUnsavedMoves());
    game->UnlockNumbers();
    // Saved, and unchanged since.
    desktop.savePath = folder.File("kept.kpz");
    ASSERT_TRUE(game->SavePuzzle());
    EXPECT_FALSE(game->HasUnsavedMoves());
    EXPECT_EQ(Questions(), 0u);
    game->SetPen(2);
    game->TapCell(2, 1, false);
    EXPECT_TRUE(game->HasUnsavedMoves());
    // Written in by hand, a clue cell is the player's work.
    game->OnEnterByHand(0);
    EXPECT_FALSE(game->HasUnsavedMoves());
    game->OnCrossSumEntered(0, 0, 3, 0);
    EXPECT_TRUE(game->HasUnsavedMoves());
}

TEST_F(LeaveGameTest, TheAnswerDecidesWhetherTheGameIsLeft) {
    struct TCase {
        const char* name;
        MessageAnswer answer;
        std::optional<std::string> savePath; // nothing: the save dialog is cancelled
        bool left;
    };
    const TCase cases[] = {
        {"Cancel", MessageAnswer::Cancel, std::nullopt, false},
        {"Discard", MessageAnswer::Discard, std::nullopt, true},
        {"Save", MessageAnswer::Save, folder.File("saved.kpz"), true},
        {"Save, its dialog cancelled", MessageAnswer::Save, std::nullopt, false},
        {"Save to a folder that cannot be written", MessageAnswer::Save,
         folder.File("missing/saved.kpz"), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Install({"###", "#12", "#34"});
        game->ResetProgress(); // as every new puzzle does
        Play();
        desktop.messages.clear();
        desktop.answers = {c.answer};
        desktop.savePath = c.savePath;
        EXPECT_EQ(game->OfferToSaveGame(), c.left);
        ASSERT_EQ(Questions(), 1u);
        EXPECT_EQ(desktop.messages.front().text,
                  "The game in progress has moves that are not saved. Save it before you leave "
                  "it?");
        EXPECT_EQ(desktop.messages.front().icon, platform::MessageIcon::Question);
        EXPECT_EQ(game->Cells()[1][1], 1); // the question alone changes nothing
    }
    EXPECT_FALSE(FileBytes(folder.File("saved.kpz")).empty());
}

TEST_F(LeaveGameTest, ANewGameOrAnOpenedPuzzleCancelledKeepsTheBoard) {
    Play();
    desktop.answers = {MessageAnswer::Cancel, MessageAnswer::Cancel};
    const CBoardState board = game->BoardState();
    game->OnNewGame(0);
    desktop.openPath = folder.File("none.kpz");
    game->OnOpenPuzzle();
    EXPECT_EQ(Questions(), 2u);
    EXPECT_EQ(game->Width(), 3);
    EXPECT_EQ(game->BoardState(), board);
    EXPECT_TRUE(desktop.dialogs.empty()); // the open dialog never came
}

} // namespace
