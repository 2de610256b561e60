#include "game/page_layout.h"
#include "game/printed_puzzle.h"
#include "game/puzzle_game.h"
#include "game/tests/recording_drawing.h"
#include "game/tests/test_desktop.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

constexpr platform::Color Black = Rgb(0, 0, 0);

// A 3 x 3 puzzle:   # # #
//                   # 1 2     (1,0) heads a down run of 1 + 3, (2,0) of 2 + 4;
//                   # 3 4     (0,1) an across run of 1 + 2, (0,2) of 3 + 4.
const std::vector<std::string> Small = {"###", "#12", "#34"};

class PrintedPuzzleTest : public GameTest {};

TEST_F(PrintedPuzzleTest, TakesTheCluesAndTheSolutionButNotThePlayersDigits) {
    Install(Small);
    Write(1, 1, 7); // the player's digit, wrong
    const TPrintedPuzzle puzzle = PrintedPuzzle(*game);
    ASSERT_EQ(puzzle.width, 3);
    ASSERT_EQ(puzzle.cells.size(), 9u);
    EXPECT_TRUE(puzzle.At(0, 0).black);
    EXPECT_FALSE(puzzle.At(0, 0).across || puzzle.At(0, 0).down);
    EXPECT_EQ(puzzle.At(1, 0).down, 4);
    EXPECT_FALSE(puzzle.At(1, 0).across); // its right neighbour is black
    EXPECT_EQ(puzzle.At(0, 2).across, 7);
    EXPECT_EQ(puzzle.At(1, 1).digit, 1);
    EXPECT_EQ(puzzle.At(2, 2).digit, 4);
    EXPECT_TRUE(puzzle.HasSolution());

    // The same from the generator's solved grid.
    const TPrintedPuzzle fromGrid =
        PrintedPuzzle(3, 3, std::vector<int32_t>{-1, -1, -1, -1, 1, 2, -1, 3, 4});
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(fromGrid.At(x, y).across, puzzle.At(x, y).across) << x << y;
            EXPECT_EQ(fromGrid.At(x, y).down, puzzle.At(x, y).down) << x << y;
            EXPECT_EQ(fromGrid.At(x, y).digit, puzzle.At(x, y).digit) << x << y;
        }
    }
}

TEST_F(PrintedPuzzleTest, APuzzleWrittenInByHandHasNoSolutionYet) {
    game->OnEnterByHand(0);
    game->OnCrossSumEntered(1, 0, 0, 12);
    const TPrintedPuzzle puzzle = PrintedPuzzle(*game);
    EXPECT_EQ(puzzle.At(1, 0).down, 12);
    EXPECT_FALSE(puzzle.HasSolution());
    EXPECT_EQ(puzzle.title, "Tessarine \u00b7 6 \u00d7 6");
}

TEST_F(PrintedPuzzleTest, TheTitleNamesLevelAndSeedOfAGeneratedPuzzleOnly) {
    uint32_t seed = 40;
    game->SetSeedSource([&] { return seed++; });
    ChangeSettings([](CSettings& settings) { settings.m_difficulty = 2; });
    game->OnNewGame(0);
    const std::string accepted = std::to_string(seed - 1);
    EXPECT_EQ(PrintedPuzzle(*game).title,
              "Tessarine \u00b7 6 \u00d7 6 \u00b7 Hard \u00b7 seed " + accepted);
    // A later setting does not change the puzzle's level.
    ChangeSettings([](CSettings& settings) { settings.m_difficulty = 0; });
    EXPECT_EQ(PuzzleTitle(*game), PrintedPuzzle(*game).title);

    // Saved and opened again, the file does not tell.
    desktop.savePath = desktop.openPath = folder.File("p.kpz");
    ASSERT_TRUE(game->SavePuzzle());
    game->OnOpenPuzzle();
    EXPECT_EQ(PuzzleTitle(*game), "Tessarine \u00b7 6 \u00d7 6");
}

TEST(PuzzlePages, TheSolutionComesOnASecondPageWhenAsked) {
    TPrintedPuzzle puzzle =
        PrintedPuzzle(3, 3, std::vector<int32_t>{-1, -1, -1, -1, 1, 2, -1, 3, 4});
    puzzle.title = "Title";
    const std::vector<TPage> alone = PuzzlePages(puzzle, false, "Solution");
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_FALSE(alone[0].boards.at(0).digits);
    const std::vector<TPage> both = PuzzlePages(puzzle, true, "Solution");
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[1].heading, "Title");
    EXPECT_TRUE(both[1].boards.at(0).digits);
    EXPECT_EQ(both[1].boards.at(0).label, "Solution");
}

TEST(BookPages, NumberThePuzzlesAndPutTheSolutionsAtTheBack) {
    struct TCase {
        int side;
        size_t count;
        std::vector<size_t> boardsPerPage; // puzzle pages, then solution pages
    };
    const TCase cases[] = {
        {7, 8, {6, 2, 8}},
        {9, 13, {6, 6, 1, 12, 1}},
        {12, 3, {2, 1, 3}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.side);
        TPrintedPuzzle puzzle;
        puzzle.width = puzzle.height = c.side;
        puzzle.cells.resize(static_cast<size_t>(c.side * c.side));
        const std::vector<TPage> pages =
            BookPages(std::vector<TPrintedPuzzle>(c.count, puzzle), "Book", "Solutions");
        ASSERT_EQ(pages.size(), c.boardsPerPage.size());
        std::vector<std::string> puzzleLabels;
        std::vector<std::string> solutionLabels;
        for (size_t p = 0; p < pages.size(); ++p) {
            EXPECT_EQ(pages[p].boards.size(), c.boardsPerPage[p]) << p;
            for (const TPageBoard& board : pages[p].boards) {
                EXPECT_EQ(pages[p].heading, board.digits ? "Solutions" : "Book");
                (board.digits ? solutionLabels : puzzleLabels).push_back(board.label);
                EXPECT_LE(pages[p].boards.size(),
                          static_cast<size_t>(pages[p].columns * pages[p].rows));
            }
        }
        ASSERT_EQ(puzzleLabels.size(), c.count);
        EXPECT_EQ(puzzleLabels, solutionLabels);
        EXPECT_EQ(puzzleLabels.front(), "1");
        EXPECT_EQ(puzzleLabels.back(), std::to_string(c.count));
    }
}

TEST(BookPages, ABoardTooLargeForItsUsualPageGoesOnOneWithFewer) {
    struct TCase {
        int width;
        int height;
        int puzzlesPerPage;
        int solutionsPerPage;
    };
    const TCase cases[] = {
        {9, 3, 6, 12},  // as a square of its larger side
        {20, 12, 2, 6}, // wide boards keep the usual pages longer
        {12, 18, 1, 2}, // too tall for two to a page
        {31, 46, 1, 1}, // the largest of the published sets
        {50, 50, 1, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        TPrintedPuzzle puzzle;
        puzzle.width = c.width;
        puzzle.height = c.height;
        puzzle.cells.resize(static_cast<size_t>(c.width * c.height));
        const std::vector<TPage> pages =
            BookPages(std::vector<TPrintedPuzzle>(3, puzzle), "Book", "Solutions");
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(pages.front().columns * pages.front().rows, c.puzzlesPerPage);
        EXPECT_EQ(pages.back().columns * pages.back().rows, c.solutionsPerPage);
    }
}

TEST(BookPages, BoardsOfDifferentSizesShareAPageInTheOrderGiven) {
    const auto board = [](int width, int height) {
        TPrintedPuzzle puzzle;
        puzzle.width = width;
        puzzle.height = height;
        puzzle.cells.resize(static_cast<size_t>(width * height));
        return puzzle;
    };
    const std::vector<TPrintedPuzzle> puzzles = {board(8, 8),   board(20, 12), board(8, 8),
                                                 board(31, 46), board(8, 8),   board(8, 8),
                                                 board(8, 8)};
    const std::vector<TPage> pages = BookPages(
        puzzles, {"Easy", "Medium", "", "Expert", "Hard", "Easy", "Easy"}, "Book", "Solutions");
    // Each page as its grid and its labels.
    std::vector<std::string> shapes;
    for (const TPage& page : pages) {
        shapes.push_back(std::to_string(page.columns) + "x" + std::to_string(page.rows) + ":");
        for (const TPageBoard& pageBoard : page.boards) {
            shapes.back() += " " + pageBoard.label + ";";
        }
    }
    // A page takes the grid of its largest board; one alone on its page
    // shares it with none.
    const std::vector<std::string> expected = {
        "1x2: 1 \u00b7 Easy; 2 \u00b7 Medium;",
        "2x3: 3;",
        "1x1: 4 \u00b7 Expert;",
        "2x3: 5 \u00b7 Hard; 6 \u00b7 Easy; 7 \u00b7 Easy;",
        "2x3: 1; 2; 3;",
        "1x1: 4;",
        "3x4: 5; 6; 7;",
    };
    EXPECT_EQ(shapes, expected);
}

// A square puzzle of the side with a few black cells inside, for the drawing's
// geometry: its digits need not make a solution.
TPrintedPuzzle SquarePuzzle(int side) {
    std::vector<int32_t> solved;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const bool black = x == 0 || y == 0 || (x * 7 + y * 3) % 11 == 0;
            solved.push_back(black ? -1 : (x + 2 * y) % 9 + 1);
        }
    }
    return PrintedPuzzle(side, side, solved);
}

// Folds everything drawn into one number, so that a change anywhere shows.
uint64_t DrawingPrint(const CRecordingDrawing& dc) {
    uint64_t print = 14695981039346656037u;
    const auto fold = [&](int64_t value) {
        print = (print ^ static_cast<uint64_t>(value)) * 1099511628211u;
    };
    const auto foldRect = [&](const platform::Rect& rect) {
        fold(rect.left), fold(rect.top), fold(rect.right), fold(rect.bottom);
    };
    for (const auto& fill : dc.fills) {
        foldRect(fill.rect);
        fold(fill.color);
    }
    for (const auto& line : dc.lines) {
        fold(line.x0), fold(line.y0), fold(line.x1), fold(line.y1), fold(line.penWidth);
    }
    for (const auto& text : dc.texts) {
        for (const char c : text.text) {
            fold(c);
        }
        foldRect(text.rect);
        fold(text.format), fold(text.fontHeight);
    }
    return print;
}

TEST(BookPages, SquareBooksAndExportsOfTheSeedSizesDrawAsTheyAlwaysHave) {
    // The prints of a seven-puzzle book and an exported puzzle with its
    // solution, of each side from 3 to 16, on A4 at the PDF's and the SVG's
    // resolutions, as drawn before rectangular and large boards were laid out.
    const uint64_t expected[] = {3279562771461871616u,  14140210024059127287u, 8656083756032291670u,
                                 14287810524610365109u, 12176200659227909694u, 1409571658839749103u,
                                 11797007019998367439u, 251698074466165616u,   8196673460992000135u,
                                 1241272212053618212u,  8576741902065479654u,  1891443254593579178u,
                                 11716220458846155814u, 7255563282723465648u};
    for (int side = 3; side <= 16; ++side) {
        SCOPED_TRACE(side);
        std::vector<TPage> pages =
            BookPages(std::vector<TPrintedPuzzle>(7, SquarePuzzle(side)), "Book", "Solutions");
        for (const TPage& page : PuzzlePages(SquarePuzzle(side), true, "Solution")) {
            pages.push_back(page);
        }
        CRecordingDrawing dc;
        for (const TPage& page : pages) {
            DrawPage(dc, page, 4960, 7016);
            DrawPage(dc, page, 2480, 3508);
        }
        EXPECT_EQ(DrawingPrint(dc), expected[side - 3]);
    }
}

// Where the texts of a drawn page stand.
class DrawPageTest : public ::testing::Test {
protected:
    static constexpr int Width = 2100;
    static constexpr int Height = 2970;

    static TPage Page(bool digits) {
        TPrintedPuzzle puzzle =
            PrintedPuzzle(3, 3, std::vector<int32_t>{-1, -1, -1, -1, 1, 2, -1, 3, 4});
        puzzle.title = "Title";
        return PuzzlePages(puzzle, digits, "Solution").back();
    }
    // The board's square: the largest black fill is the empty corner cell.
    static platform::Rect Corner(const CRecordingDrawing& dc) {
        platform::Rect corner;
        for (const auto& fill : dc.fills) {
            if (fill.color == Black) {
                corner = fill.rect;
            }
        }
        return corner;
    }
};

TEST_F(DrawPageTest, SumsStandInTheirTrianglesAndWhiteCellsStayEmpty) {
    CRecordingDrawing dc;
    DrawPage(dc, Page(false), Width, Height);
    const platform::Rect corner = Corner(dc);
    const int S = corner.right - corner.left;
    ASSERT_GT(S, 100);
    ASSERT_EQ(corner.bottom - corner.top, S);
    // The corner cell is the only black fill: every other black cell heads a run.
    EXPECT_EQ(std::count_if(dc.fills.begin(), dc.fills.end(),
                            [](const auto& fill) { return fill.color == Black; }),
              1);

    std::vector<std::string> texts;
    for (const auto& text : dc.texts) {
        texts.push_back(text.text);
        EXPECT_GE(text.rect.left, 0);
        EXPECT_LE(text.rect.right, Width);
        EXPECT_EQ(text.color, Black);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Title", "4", "6", "3", "7"}));

    // Cell (x, y) starts at corner + (x, y) * S.
    const auto inCell = [&](const CRecordingDrawing::TText& text, int x, int y) {
        const int left = corner.left + x * S;
        const int top = corner.top + y * S;
        return text.rect.left >= left && text.rect.right <= left + S && text.rect.top >= top &&
               text.rect.bottom <= top + S;
    };
    const auto& downOf1 = dc.texts[1];
    const auto& acrossOf1 = dc.texts[3];
    EXPECT_TRUE(inCell(downOf1, 1, 0));
    EXPECT_TRUE(inCell(acrossOf1, 0, 1));
    // Down sums below the diagonal on the left, across sums above it on the right.
    EXPECT_LE(downOf1.rect.right, corner.left + S + S / 2);
    EXPECT_GE(downOf1.rect.top, corner.top + S / 2);
    EXPECT_GE(acrossOf1.rect.left, corner.left + S / 2);
    EXPECT_LE(acrossOf1.rect.bottom, corner.top + S + S / 2);
    // Each clue cell has its diagonal from the top left to the bottom right.
    const int diagonals = static_cast<int>(
        std::count_if(dc.lines.begin(), dc.lines.end(), [&](const CRecordingDrawing::TLine& line) {
            return line.x1 - line.x0 == S && line.y1 - line.y0 == S;
        }));
    EXPECT_EQ(diagonals, 4);
}

TEST_F(DrawPageTest, TheSolutionsPageHasTheDigitsCentredInTheirCells) {
    CRecordingDrawing dc;
    DrawPage(dc, Page(true), Width, Height);
    const platform::Rect corner = Corner(dc);
    const int S = corner.right - corner.left;
    std::vector<std::string> digits;
    for (const auto& text : dc.texts) {
        if (text.format == platform::TextCenter && text.rect.right - text.rect.left == S) {
            digits.push_back(text.text);
            EXPECT_NEAR((text.rect.top - corner.top) % S + text.fontHeight / 2, S / 2, 1);
        }
    }
    EXPECT_EQ(digits, (std::vector<std::string>{"1", "2", "3", "4"}));
}

TEST_F(DrawPageTest, ARectangularBoardFillsItsPageInItsLongerDirection) {
    const std::pair<int, int> sizes[] = {{31, 46}, {46, 31}, {50, 50}, {12, 18}, {2, 3}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        std::vector<int32_t> solved(static_cast<size_t>(width * height), 5);
        for (int x = 0; x < width; ++x) {
            solved[static_cast<size_t>(x)] = -1;
        }
        const TPage page = PuzzlePages(PrintedPuzzle(width, height, solved), false, "").front();
        CRecordingDrawing dc;
        DrawPage(dc, page, Width, Height);
        // Only the board draws lines: its frame bounds them all.
        platform::Rect frame{Width, Height, 0, 0};
        for (const auto& line : dc.lines) {
            frame = {std::min({frame.left, line.x0, line.x1}),
                     std::min({frame.top, line.y0, line.y1}),
                     std::max({frame.right, line.x0, line.x1}),
                     std::max({frame.bottom, line.y0, line.y1})};
        }
        const int boardWidth = frame.right - frame.left;
        const int boardHeight = frame.bottom - frame.top;
        ASSERT_EQ(boardWidth % width, 0);
        const int S = boardWidth / width;
        EXPECT_EQ(boardHeight, S * height); // square cells
        const int margin = Width / 14;
        EXPECT_GE(frame.left, margin);
        EXPECT_LE(frame.right, Width - margin);
        EXPECT_LE(frame.bottom, Height - margin);
        // Within a cell of the page's width or of its height, less the gap.
        EXPECT_TRUE(boardWidth + S > (Width - 2 * margin) * 9 / 10 ||
                    boardHeight + S > (Height - 2 * margin) * 8 / 10)
            << boardWidth << " x " << boardHeight;
    }
}

} // namespace
