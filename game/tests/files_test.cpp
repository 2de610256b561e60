#include "game/tests/board_moves.h"
#include "game/tests/test_desktop.h"

namespace {

using platform::MessageIcon;

const std::vector<std::string> Small = {"###", "#12", "#34"};

// The file of the small puzzle with 1 in (1, 1), a wrong 9 in (2, 2) and the
// marks 1 and 2 in (2, 1), marks off, written out by hand: column by column.
const std::string SmallFileText =
    "wksf 1 3 3 0 "
    "111 111 111 111 0 0 111 0 0 "                                 // locked
    "111 111 111 111 1 0 111 0 9 "                                 // grid as played
    "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 " // marks of column 0
    "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 " // column 1
    "0 0 0 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 " // column 2
    "111 111 111 111 1 3 111 2 4 "                                 // solution
    "0 3 7 0 0 0 0 0 0 "                                           // across sums
    "0 0 0 4 0 0 6 0 0 \n";                                        // down sums

// The small puzzle's file with the across clue of (0, 1) and the down clue of
// (1, 0) replaced, as the file writes them: a negative clue as its unsigned 32 bits.
std::string WithClues(const std::string& across, const std::string& down) {
    std::string text = SmallFileText;
    text.replace(text.find("0 3 7 0 0 0"), 3, "0 " + across);
    text.replace(text.find("0 0 0 4 0 0 6"), 7, "0 0 0 " + down);
    return text;
}

// The small puzzle's file with one piece of text replaced.
std::string Replaced(const std::string& from, const std::string& to) {
    std::string text = SmallFileText;
    text.replace(text.find(from), from.size(), to);
    return text;
}

const std::string SmallSolution = "111 111 111 111 1 3 111 2 4 ";

class PuzzleFileTest : public GameTest {
protected:
    void PlaySmall() {
        Install(Small);
        PlayDigit(*game, 1, 1, 1);
        PlayDigit(*game, 2, 2, 9);
        ToggleMarkByHand(*game, 2, 1, 1);
        ToggleMarkByHand(*game, 2, 1, 2);
    }
    std::string path = folder.File("small.kpz");
};

TEST_F(PuzzleFileTest, SavedFileMatchesTheFormatByteForByte) {
    PlaySmall();
    desktop.savePath = path;
    EXPECT_TRUE(game->SavePuzzle());
    EXPECT_EQ(FileBytes(path), Utf16(SmallFileText));
    ASSERT_EQ(desktop.dialogs.size(), 1u);
    EXPECT_EQ(desktop.dialogs[0].filter, "Tessarine Puzzle (*.kpz)|*.kpz||");
    EXPECT_EQ(desktop.dialogs[0].defaultExtension, "kpz");
    EXPECT_EQ(desktop.dialogs[0].flags, 0x1806u);
}

TEST_F(PuzzleFileTest, OpenedFileRestoresThePuzzleAndSavesIdentically) {
    WriteBytes(path, Utf16(SmallFileText));
    // A game finished after 99 seconds, the pen at 7.
    Install(Small);
    PlayFor(*game, 98);
    PlaySolution(*game);
    game->OnSecondTick();
    ASSERT_TRUE(game->Solved());
    ASSERT_EQ(game->Seconds(), 99u);
    game->SetPen(7);
    desktop.messages.clear();
    desktop.openPath = path;
    game->OnOpenPuzzle();
    EXPECT_EQ(desktop.dialogs.back().flags, 0x1804u);
    EXPECT_EQ(game->Width(), 3);
    EXPECT_EQ(game->Cells()[1][1], 1);
    EXPECT_EQ(game->Cells()[2][2], 9);
    EXPECT_EQ(game->Solution()[2][2], 4);
    EXPECT_EQ(game->Marks()[2][1][2], 1);
    EXPECT_FALSE(game->MarksShown());
    EXPECT_EQ(game->DownSums()[2][0], 6);
    EXPECT_EQ(game->Runs().size(), 4u); // the runs are rebuilt
    EXPECT_GE(game->AcrossRunIndex()[0][2], 0);
    EXPECT_EQ(game->Seconds(), 0u);
    EXPECT_FALSE(game->Solved());
    EXPECT_TRUE(game->Active());
    EXPECT_EQ(game->Pen(), PenErase);
    EXPECT_EQ(desktop.penLabel, "-"); // the label tells the pen, not the digit chosen before
    EXPECT_EQ(game->ViewState(), ViewPlaying);
    EXPECT_EQ(desktop.pads.back(), platform::PadLayout::Digits);
    EXPECT_TRUE(desktop.messages.empty());

    desktop.savePath = folder.File("again.kpz");
    EXPECT_TRUE(game->SavePuzzle());
    EXPECT_EQ(FileBytes(folder.File("again.kpz")), FileBytes(path));
}

TEST_F(PuzzleFileTest, NineByNineFileHas1220TokensAndTheMarksFlag) {
    std::vector<std::string> rows(9, "#########");
    for (int y = 1; y < 9; y += 2) {
        rows[static_cast<size_t>(y)] = "#12#12#12";
    }
    Install(rows);
    ReinstallWith(*game, [](TPuzzleSheet& sheet) { sheet.automaticMarks = true; });
    ASSERT_EQ(game->SizeIndex(), 2);
    ASSERT_TRUE(game->MarksShown());
    desktop.savePath = path;
    ASSERT_TRUE(game->SavePuzzle());
    const std::string bytes = FileBytes(path);
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 2) {
        EXPECT_EQ(bytes[i + 1], '\0');
        text += bytes[i];
    }
    EXPECT_EQ(text.rfind("wksf 0 9 9 2 ", 0), 0u);
    EXPECT_EQ(std::count(text.begin(), text.end(), ' '), 1220);
    EXPECT_EQ(text.find("  "), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), " \n");
    EXPECT_EQ(bytes.size(), text.size() * 2);

    game->OnShowHideMarkup();
    ASSERT_FALSE(game->MarksShown());
    desktop.openPath = path;
    game->OnOpenPuzzle();
    EXPECT_TRUE(game->MarksShown()); // flag 0: marks on
}

TEST_F(PuzzleFileTest, RefusedFilesChangeNothing) {
    const std::string tooLong = "wksf 1 3 3 0 " + std::string(20000, '0') + "\n";
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"other magic", Utf16("WKSF 1 3 3 0 \n")},
        {"magic only in part", Utf16("wksf2 1 3 3 0 \n")},
        {"width above 14", Utf16("wksf 1 15 15 0 \n")},
        {"width below 2", Utf16("wksf 1 1 1 0 \n")},
        {"no width", Utf16("wksf 1\n")},
        {"width and height differ", Utf16("wksf 1 3 4 0 \n")},
        {"header and two values only", Utf16("wksf 1 9 9 2 111 111\n")},
        {"cut short by the last value",
         Utf16(SmallFileText.substr(0, SmallFileText.rfind("0 \n")) + "\n")},
        {"first line above 20,000 bytes", tooLong},
        {"a cell byte that is no cell", Utf16("wksf 1 3 3 0 111 111 111 111 0 0 111 0 12 \n")},
        {"a byte-order mark", "\xFF\xFE" + Utf16("wksf 1 3 3 0 \n")},
        // A clue that would overflow the sums still missing on the board.
        {"across clue below -9", Utf16(WithClues("2147483648", "0"))},
        {"down clue above 99", Utf16(WithClues("0", "100"))},
        // Numbers that only wrap round to values the game can hold.
        {"a width past 32 bits", Utf16(Replaced("wksf 1 3 3", "wksf 1 4294967299 3"))},
        {"a digit past 32 bits", Utf16(Replaced("1 0 111 0 9 ", "1 0 111 0 4294967305 "))},
        {"a size index of another side", Utf16(Replaced("wksf 1 3 3 0", "wksf 1 3 3 9"))},
        {"a size index of a larger side", Utf16(Replaced("wksf 1 3 3 0", "wksf 1 3 3 2"))},
        {"an all-black solution",
         Utf16(Replaced(SmallSolution, "111 111 111 111 111 111 111 111 111 "))},
        {"a solution with an empty white cell",
         Utf16(Replaced(SmallSolution, "111 111 111 111 1 3 111 2 0 "))},
        {"a solution with a black cell the grid lacks",
         Utf16(Replaced(SmallSolution, "111 111 111 111 1 3 111 111 4 "))},
        {"a solution that misses a clue",
         Utf16(Replaced(SmallSolution, "111 111 111 111 1 3 111 2 5 "))},
        {"a solution with a digit twice in a run",
         Utf16(Replaced("111 111 111 111 1 3 111 2 4 0 3 7 0 0 0 0 0 0 0 0 0 4 0 0 6 0 0",
                        "111 111 111 111 2 2 111 2 2 0 4 4 0 0 0 0 0 0 0 0 0 4 0 0 4 0 0"))},
    };
    PlaySmall();
    const CCellGrid cells = game->Cells();
    for (const Case& c : cases) {
        WriteBytes(path, c.bytes);
        desktop.openPath = path;
        desktop.messages.clear();
        EXPECT_FALSE(game->OpenPuzzle()) << c.what;
        ASSERT_EQ(desktop.messages.size(), 1u) << c.what;
        EXPECT_EQ(desktop.messages[0].text,
                  "The puzzle you tried to open is not a valid Tessarine file.");
        EXPECT_EQ(desktop.messages[0].caption, "Tessarine");
        EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(game->Width(), 3) << c.what;
        EXPECT_EQ(game->Cells(), cells) << c.what;
        EXPECT_EQ(game->Marks()[2][1][1], 1) << c.what;
    }
    // A line of exactly 20,000 bytes is still read.
    const std::string line = SmallFileText.substr(0, SmallFileText.size() - 1);
    WriteBytes(path, Utf16(line + std::string(10000 - line.size(), ' ')) + "\n");
    EXPECT_TRUE(game->OpenPuzzle());
    // A puzzle saved while it was typed in by hand has no solution yet; the
    // game reads numbers as C's atoi does, a sign or letters after the digits
    // included.
    for (const std::string& text : {Replaced(SmallSolution, "0 0 0 0 0 0 0 0 0 "),
                                    Replaced("1 0 111 0 9 ", "1 -1 111 +5 9abc ")}) {
        WriteBytes(path, Utf16(text));
        EXPECT_TRUE(game->OpenPuzzle()) << text;
    }
    EXPECT_EQ(game->Cells()[2][2], 9);
}

TEST_F(PuzzleFileTest, CluesTypedInByHandOpen) {
    // The Cross Sums dialog takes two characters: -9 to 99. Such clues have no
    // solution: the file holds none, as one saved while writing in.
    std::string text = WithClues("4294967287", "99");
    text.replace(text.find(SmallSolution), SmallSolution.size(), "0 0 0 0 0 0 0 0 0 ");
    WriteBytes(path, Utf16(text));
    desktop.openPath = path;
    ASSERT_TRUE(game->OpenPuzzle());
    EXPECT_EQ(game->AcrossSums()[0][1], -9);
    EXPECT_EQ(game->DownSums()[1][0], 99);
}

TEST_F(PuzzleFileTest, MissingFileAndCancelledDialogs) {
    PlaySmall();
    desktop.openPath = folder.File("none.kpz");
    EXPECT_FALSE(game->OpenPuzzle());
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text,
              "Could not open the puzzle file. Are you sure the file is not in use or "
              "write-protected?");
    EXPECT_EQ(game->Cells()[1][1], 1);

    desktop.openPath.reset();
    EXPECT_TRUE(game->OpenPuzzle());
    EXPECT_TRUE(game->SavePuzzle());
    EXPECT_EQ(game->Cells()[1][1], 1);
    EXPECT_EQ(desktop.messages.size(), 1u);

    // Cancelling with no puzzle on the board keeps the start picture.
    platform::HeadlessDesktop fresh;
    CPuzzleGame empty(fresh, folder.path);
    empty.OnOpenPuzzle();
    EXPECT_EQ(empty.ViewState(), ViewNone);
    EXPECT_EQ(fresh.pads.back(), platform::PadLayout::Hidden);
}

TEST_F(PuzzleFileTest, FailedSaveKeepsThePreviousFile) {
    PlaySmall();
    WriteBytes(path, "previous");
    // A save into a folder that does not exist, and one onto a folder.
    for (const std::string& target : {folder.File("missing/small.kpz"), folder.path}) {
        desktop.savePath = target;
        desktop.messages.clear();
        EXPECT_FALSE(game->SavePuzzle());
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_EQ(desktop.messages[0].text,
                  "Could not save the puzzle file. Are you sure the file is not in use or "
                  "write-protected?");
        EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Error);
    }
    EXPECT_EQ(FileBytes(path), "previous");
    desktop.savePath = path;
    EXPECT_TRUE(game->SavePuzzle());
    EXPECT_EQ(FileBytes(path), Utf16(SmallFileText));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path),
                            std::filesystem::directory_iterator()),
              1); // nothing left beside it
}

} // namespace

TEST_F(PuzzleFileTest, AnOpenThatOpensNothingLeavesHandEntryAsItWas) {
    WriteBytes(folder.File("broken.kpz"), Utf16("wksf 1 2\n"));
    for (const std::optional<std::string>& chosen :
         {std::optional<std::string>{}, std::optional<std::string>{folder.File("broken.kpz")}}) {
        game->OnEnterByHand(0);
        ASSERT_EQ(game->ViewState(), ViewHandEntry);
        desktop.openPath = chosen;
        game->OnOpenPuzzle();
        EXPECT_EQ(game->ViewState(), ViewHandEntry) << chosen.value_or("cancelled");
        EXPECT_TRUE(game->HandEntry());
    }
}
