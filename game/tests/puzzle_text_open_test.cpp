/*
 * Opens puzzles from typed or published text and checks what becomes of the game: a solvable text
 * replaces the board and starts play, one without a solution stays in hand entry, and a refused
 * one gives a message and changes nothing. Each text is written to a file whose path the desktop
 * hands to OnOpenPuzzle. Several accepted forms are one puzzle rewritten with other symbols and
 * separators, so one solution file serves for them. The refusal cases run one after another on the
 * same small game.
 */
#include "engine/grid_text.h"
#include "game/tests/test_desktop.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::MessageIcon;

std::string DataFile(const std::string& name) {
    return FileBytes(std::string(TESSARINE_TEST_DATA) + "/" + name);
}

// The encyclopedia's 8 x 8 puzzle, its grid text rewritten cell by cell in
// the forms published sets use: black is black, white the empty cell, a clue
// DOWN MARK ACROSS with absent sums as given; cells joined by separator, with
// edge at both ends of a line.
std::string Rewritten(const std::string& black, const std::string& white, const std::string& mark,
                      const std::string& absent, const std::string& separator,
                      const std::string& edge = "") {
    std::istringstream in(DataFile("wikipedia.grid"));
    TGridText grid;
    std::string error;
    EXPECT_TRUE(ReadGridText(in, grid, error)) << error;
    std::string text;
    for (uint32_t row = 0; row < grid.rows; ++row) {
        text += edge;
        for (uint32_t column = 0; column < grid.columns; ++column) {
            const TGridCell& cell = grid.cells[row * grid.columns + column];
            const auto sum = [&](int32_t value) {
                return value == 0 ? absent : std::to_string(value);
            };
            // The separator goes before each cell but the first, so none is left over at the end
            // of a line.
            text += column == 0 ? "" : separator;
            if (!cell.black) {
                text += white;
            } else if (cell.downSum == 0 && cell.acrossSum == 0) {
                text += black;
            } else {
                text += sum(cell.downSum) + mark + sum(cell.acrossSum);
            }
        }
        text += edge + "\n";
    }
    return text;
}

class PuzzleTextOpenTest : public GameTest {
protected:
    // A 3 x 3 puzzle in play with a digit of the player's in it.
    void PlaySmall() {
        // Row by row, with -1 for black. The columns add up to 3 and 7, the rows to 4 and 6.
        const int32_t solved[] = {-1, -1, -1, -1, 1, 3, -1, 2, 4};
        game->InstallSolvedGrid(3, 3, solved);
        game->SetPen(1);
        game->TapCell(1, 1, false);
        ASSERT_EQ(game->Cells()[1][1], 1);
        // Saved and opened again: in play, with nothing to ask about when
        // another puzzle is opened.
        desktop.savePath = folder.File("small.kpz");
        ASSERT_TRUE(game->SavePuzzle());
        desktop.openPath = desktop.savePath;
        game->OnOpenPuzzle();
        ASSERT_EQ(game->ViewState(), ViewPlaying);
    }
    void Open(const std::string& text) {
        WriteBytes(path, text);
        desktop.openPath = path;
        // Cleared before opening, so that a count of one means this text gave exactly one message.
        desktop.messages.clear();
        game->OnOpenPuzzle();
    }
    // The solution as the data files write it: "#" or the digit, single spaces.
    std::string SolutionRows() const {
        std::string rows;
        for (int y = 0; y < game->Height(); ++y) {
            for (int x = 0; x < game->Width(); ++x) {
                const int value = game->Solution()[x][y];
                rows += value == CellBlack ? "#" : std::to_string(value);
                rows += x + 1 < game->Width() ? " " : "\n";
            }
        }
        return rows;
    }

    const std::string path = folder.File("typed.txt");
};

TEST_F(PuzzleTextOpenTest, EveryFormOfTypedTextOpensThePuzzleInPlay) {
    const struct {
        const char* form;
        std::string text;
    } forms[] = {
        {"the program's grid", DataFile("wikipedia.grid")},
        {"x, 0 and commas", Rewritten("x", "0", "\\", "", ",")},
        {"X, _ and bars at the edges", Rewritten("X", "_", "\\", "0", " | ", "| ")},
        {"-, . and tabs, clues with /", Rewritten("-", ".", "/", "", "\t")},
        {"# and commas with blanks, \\r\\n",
         [] {
             std::string text = Rewritten("#", ".", "\\", "0", ", ");
             // The insertion moves the line feed to at + 1, so the search goes on from at + 2; one
             // place earlier it would find the same line feed again without end.
             for (size_t at = text.find('\n'); at != std::string::npos;
                  at = text.find('\n', at + 2)) {
                 text.insert(at, "\r");
             }
             return text;
         }()},
        {"board text", DataFile("wikipedia.board")},
        {"an address", DataFile("wikipedia.address")},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.form);
        // A new game for each form, so that the checks cannot pass on the board left by the form
        // before.
        game = std::make_unique<CPuzzleGame>(desktop, folder.path);
        Open(form.text);
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_EQ(desktop.messages[0].text,
                  "The puzzle was solvable. You can now play it as a normal puzzle.");
        EXPECT_EQ(game->ViewState(), ViewPlaying);
        EXPECT_FALSE(game->HandEntry());
        EXPECT_EQ(game->Width(), 8);
        EXPECT_EQ(game->Height(), 8);
        EXPECT_EQ(SolutionRows(), DataFile("wikipedia.solution"));
        EXPECT_EQ(game->AcrossSums()[0][1], 16);
        EXPECT_EQ(game->DownSums()[1][0], 23);
        // The solver's digits go to the solution, and the player's cells stay empty.
        EXPECT_EQ(game->Cells()[1][1], 0);
        // The filter is pairs of a label and its patterns, split by bars and closed by a double
        // bar; the first pair covers both of the program's own file types.
        EXPECT_EQ(desktop.dialogs.back().filter,
                  "Tessarine Puzzles (*.kpz *.tessarine)|*.kpz;*.tessarine|"
                  "Tessarine Puzzle (*.kpz)|*.kpz|"
                  "Tessarine Puzzle Sheet (*.tessarine)|*.tessarine|"
                  "Puzzle Texts (*.txt *.grid *.board *.csv)|*.txt;*.grid;*.board;*.csv|"
                  "All Files (*)|*||");
    }
}

TEST_F(PuzzleTextOpenTest, ARectangularPublishedPuzzleOpensFromItsGridText) {
    Open(DataFile("nikoli-k4.grid"));
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(game->Width(), 20);
    EXPECT_EQ(game->Height(), 12);
    EXPECT_EQ(SolutionRows(), DataFile("nikoli-k4.solution"));
}

TEST_F(PuzzleTextOpenTest, RefusedTextsSayWhyAndLeaveTheGameAsItWas) {
    const std::string wide = [] {
        std::string row = "#";
        // Starts at 1 because the row already holds a cell: 51 cells, one above the limit of 50.
        for (int column = 1; column < 51; ++column) {
            row += " #";
        }
        return row + "\n" + row + "\n";
    }();
    // The largest sum of different digits is 1 + 2 + ... + 9 = 45, so 46 is the first to be
    // refused. The address promises 8 x 8 = 64 cells and its body fills 33. The control byte must
    // come back spelled out in the message, not raw.
    const struct {
        const char* what;
        std::string text;
        std::string message;
    } cases[] = {
        {"two separators", "x,x|x\n", "the text separates cells both with \",\" and with \"|\""},
        {"two clue marks", "x 3\\ 4/\n\\3 . .\n",
         "the text marks clues both with \"\\\" and with \"/\""},
        {"an unknown cell", "# ? .\n", "line 1: unknown cell \"?\""},
        {"rows of other lengths", "x x x\nx x\n", "line 2: 2 cells where the first row has 3"},
        {"a clue above 45", "x 46/\n", "line 1: clue sum above 45 in \"46/\""},
        {"a bad address", "https://puzz.link/p?kakuro/8/8/zzk\n",
         "the body ends after 33 of 64 cells"},
        {"board text cut short", "3 3\n0 1 2 3 6\n3 0 0 3 2\n", "incompletely covered cell 4"},
        {"a control byte", "# \x1B[2J .\n", "line 1: unknown cell \"\\x1B[2J\""},
    };
    // Played once, outside the loop: a case that changed the board would also fail the checks of
    // those after it.
    PlaySmall();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.text);
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_EQ(desktop.messages[0].text, "This puzzle text cannot be opened: " + c.message);
        EXPECT_EQ(desktop.messages[0].caption, "Tessarine");
        EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(game->Width(), 3);
        EXPECT_EQ(game->Cells()[1][1], 1);
        EXPECT_EQ(game->ViewState(), ViewPlaying);
    }
    // A grid the game cannot hold: too wide, and a single row.
    for (const auto& [text, size] :
         {std::pair<std::string, std::string>{wide, "51 cells wide and 2"},
          {"x x x\n", "3 cells wide and 1"}}) {
        // Both texts read well as grids and are refused for their size, so the message gives the
        // two measures.
        Open(text);
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_EQ(desktop.messages[0].text,
                  "The puzzle of this text is " + size +
                      " cells high, clue row and column included. The game plays puzzles of 2 "
                      "to 50 cells a side.");
        EXPECT_EQ(game->Cells()[1][1], 1);
    }
    // Puzzle files are told apart as before: UTF-16 text without the magic
    // is no puzzle file, whatever it says.
    Open(Utf16("WKSF 1 3 3 0 \n"));
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text,
              "The puzzle you tried to open is not a valid Tessarine file.");
    EXPECT_EQ(game->Cells()[1][1], 1);
}

TEST_F(PuzzleTextOpenTest, ATextWithoutASolutionStaysWrittenInByHand) {
    PlaySmall();
    // The down sums make 3 + 5 = 8 and the across sums 3 + 4 = 7. Both count the same four cells,
    // so no filling can satisfy them.
    Open("#  3\\ 5\\\n\\3 . .\n\\4 . .\n");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, desktop.LoadString(StringNotSolvable));
    EXPECT_TRUE(game->HandEntry());
    EXPECT_EQ(game->ViewState(), ViewHandEntry);
    EXPECT_EQ(game->DownSums()[1][0], 3);
    EXPECT_EQ(game->AcrossSums()[0][2], 4);
}

} // namespace
