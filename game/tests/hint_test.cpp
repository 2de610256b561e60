/*
 * Tests the hint search and the grade wording on bare grids, without a game or a desktop. Boards
 * are written as text rows, turned into a solution grid, and paired with an empty playing board
 * that each test then alters before asking for a hint. Small 2 x 2 boards pin down the technique,
 * text, cells and clues of single hints. The last test generates full puzzles and applies hint
 * after hint until the board is solved.
 */
#include "game/hint.h"
#include "generator/generate_puzzle.h"
#include "generator/graded_levels.h"
#include "platform/random.h"
#include "platform/string_table.h"
#include "resources/resource_ids.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string English(int id) {
    return platform::StringOf(platform::EnglishStrings(), id);
}

// A grid from rows of "#" (black) and digits, one token per cell.
CCellGrid GridOf(std::string_view rows, int32_t& width, int32_t& height) {
    // Rows are collected first because the size is known only at the end. The width is that of the
    // first row, so no later row may be shorter; the newline after the last row adds no extra row.
    std::vector<std::vector<int8_t>> cells;
    std::istringstream lines{std::string(rows)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream tokens(line);
        std::string token;
        cells.emplace_back();
        while (tokens >> token) {
            cells.back().push_back(token == "#" ? CellBlack
                                                : static_cast<int8_t>(std::stoi(token)));
        }
    }
    height = static_cast<int32_t>(cells.size());
    width = cells.empty() ? 0 : static_cast<int32_t>(cells.front().size());
    CCellGrid grid(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // The text is read row by row, but the grid is indexed by column first, hence the
            // swapped order.
            grid[x][y] = cells[static_cast<size_t>(y)][static_cast<size_t>(x)];
        }
    }
    return grid;
}

struct CHintFixture {
    explicit CHintFixture(std::string_view solutionRows) {
        solution = GridOf(solutionRows, width, height);
        cells = CCellGrid(width, height);
        marks = CMarkGrid(width, height);
        for (int32_t x = 0; x < width; ++x) {
            for (int32_t y = 0; y < height; ++y) {
                // Black cells are copied, and every other cell starts at 0, which means empty. No
                // digit of the solution reaches the playing board.
                cells[x][y] = solution[x][y] == CellBlack ? CellBlack : 0;
            }
        }
    }
    // Passes pointers to the fixture's own grids, so each call sees the changes made since the
    // last one, by a test or by ApplyHint.
    CHint Hint() const { return FindHint({width, height, &cells, &solution, &marks}, English); }

    int32_t width = 0;
    int32_t height = 0;
    CCellGrid solution{};
    CCellGrid cells{};
    CMarkGrid marks{};
};

// The runs sum to 3 and 7 down, 4 and 6 across. At (1, 1) the 3 allows 1 or 2 and the 4 allows 1
// or 3, which leaves 1.
constexpr std::string_view Example = "# # #\n# 1 3\n# 2 4\n";
// Every run sums 3 over two cells; this is one of its two solutions.
constexpr std::string_view TwoWays = "# # #\n# 1 2\n# 2 1\n";

TEST(Hint, PointsAtACellWhoseRunsShareOneDigit) {
    const CHint hint = CHintFixture(Example).Hint();
    EXPECT_EQ(hint.kind, CHint::Kind::Step);
    EXPECT_EQ(hint.technique, TTechnique::SingleCandidate);
    EXPECT_EQ(hint.text,
              "Look at the highlighted cell. 3 down in 2 cells allows 1, 2, and 4 across in "
              "2 cells allows 1, 3. Only 1 is left for this cell.\n\n"
              "Choose Hint again to apply it.");
    EXPECT_EQ(hint.cells, (std::vector<CGridCell>{{1, 1}}));
    // The clue cells heading the two runs, the down run's first, in the order the text names them.
    EXPECT_EQ(hint.clues, (std::vector<CGridCell>{{1, 0}, {0, 1}}));
    EXPECT_EQ(hint.placed, (CGridCell{1, 1}));
    EXPECT_EQ(hint.digit, 1);
}

TEST(Hint, NarrowsTheMarksOfARunOfOneCombinationAndFollowsThem) {
    // Each run allows both 1 and 2 in both of its cells, so no cell is down to a single digit and
    // the hint has to narrow marks instead.
    CHintFixture board(TwoWays);
    const CHint hint = board.Hint();
    EXPECT_EQ(hint.technique, TTechnique::OneCombination);
    EXPECT_EQ(
        hint.text.substr(0, hint.text.find('\n')),
        "Look at 3 down in 2 cells: only 1 + 2 makes 3. Its cells can hold only these digits.");
    ASSERT_EQ(hint.marks.size(), 2u);
    EXPECT_EQ(hint.marks[0].first, (CGridCell{1, 1}));
    // Bit n stands for digit n, so 0b110 is 1 and 2, and bit 0 is unused.
    EXPECT_EQ(hint.marks[0].second, 0b110);
    // 0 means that this hint places no digit and changes only marks.
    EXPECT_EQ(hint.digit, 0);

    // With those marks on the board, the next hint moves on to another run.
    ApplyHint(hint, board.cells, board.marks);
    const CHint next = board.Hint();
    EXPECT_EQ(next.technique, TTechnique::OneCombination);
    EXPECT_EQ(next.clues, (std::vector<CGridCell>{{2, 0}}));
}

TEST(Hint, SaysThereIsAMistakeWithoutSayingWhere) {
    CHintFixture board(Example);
    // The solution has 4 here.
    board.cells[2][2] = 3;
    const CHint hint = board.Hint();
    EXPECT_EQ(hint.kind, CHint::Kind::Mistake);
    EXPECT_EQ(hint.text, English(StringHintMistake));
    EXPECT_TRUE(hint.cells.empty());
}

TEST(Hint, ShowsACellWhoseMarksLeaveOutItsDigit) {
    CHintFixture board(Example);
    // The solution has 3 at (2, 1), and a lone mark for 4 leaves it out. With no marks at all the
    // cell would count as unmarked and draw no such hint.
    board.marks[2][1][4] = 1;
    const CHint hint = board.Hint();
    EXPECT_EQ(hint.kind, CHint::Kind::WrongMark);
    EXPECT_EQ(hint.cells, (std::vector<CGridCell>{{2, 1}}));
}

TEST(Hint, HasNothingToSayOnASolvedBoard) {
    CHintFixture board(Example);
    board.cells = board.solution;
    EXPECT_EQ(board.Hint().kind, CHint::Kind::Solved);
}

TEST(Hint, GradesThePuzzleOfASolution) {
    int32_t width = 0;
    int32_t height = 0;
    const CCellGrid solution = GridOf(Example, width, height);
    const TGrade grade = GradeSolution(width, height, solution);
    EXPECT_EQ(GradeText(grade, English), "Easy \u00b7 no guessing needed");
}

TEST(Hint, SaysTheGradeInTheLevelsWords) {
    const auto grade = [](TTechnique hardest, uint32_t hardestSteps) {
        return TGrade{true, hardest, hardestSteps, 40};
    };
    // The counts around the border matter: ExpertTrials - 1 guesses are still Hard, while 9 are
    // Expert. The plural wording also needs ExpertTrials to be at least 3, since a single guess is
    // spelled "one guess".
    const struct {
        TGrade grade;
        std::string text;
    } cases[] = {
        {grade(TTechnique::OnlyPlace, 3), "Easy \u00b7 no guessing needed"},
        {grade(TTechnique::RegionSum, 1), "Medium \u00b7 careful reasoning, no guessing"},
        {grade(TTechnique::ShortTrial, 1), "Hard \u00b7 one guess needed"},
        {grade(TTechnique::ShortTrial, ExpertTrials - 1),
         "Hard \u00b7 " + std::to_string(ExpertTrials - 1) + " guesses needed"},
        {grade(TTechnique::ShortTrial, 9), "Expert \u00b7 9 guesses needed"},
        {TGrade{}, "Expert \u00b7 trial and error needed"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GradeText(c.grade, English), c.text);
    }
}

// A player who takes every hint is walked through a whole 9 x 9 puzzle, with
// an explanation at every step.
TEST(Hint, WalksThroughAWholeGeneratedPuzzle) {
    for (const uint32_t seed : {1u, 2u, 3u}) {
        // Seeding before each puzzle makes a failure repeatable from the seed in its message.
        platform::srand(seed);
        std::vector<int32_t> values(81);
        ASSERT_TRUE(GeneratePuzzle(9, 9, BlackTargetFor(9, 9, 3), 0, values));
        std::string rows;
        for (size_t cell = 0; cell < values.size(); ++cell) {
            // Negative values are black cells. The values run row by row, so a line ends after
            // cells 8, 17 and so on up to 80.
            rows += values[cell] < 0 ? "#" : std::to_string(values[cell]);
            rows += (cell + 1) % 9 == 0 ? "\n" : " ";
        }
        CHintFixture board(rows);
        int steps = 0;
        for (CHint hint = board.Hint(); hint.kind != CHint::Kind::Solved; hint = board.Hint()) {
            // The board changes only through applied hints, so a Mistake or WrongMark here would
            // mean that an earlier hint led the player wrong.
            ASSERT_EQ(hint.kind, CHint::Kind::Step) << "seed " << seed << ", step " << steps;
            ASSERT_FALSE(hint.text.empty());
            ApplyHint(hint, board.cells, board.marks);
            // Stops the loop if hints keep coming without ever solving the board, for example when
            // applying one changes nothing.
            ASSERT_LT(++steps, 1000) << "seed " << seed;
        }
        EXPECT_EQ(board.cells, board.solution);
    }
}

} // namespace
