/*
 * Turns a puzzle, either the one on the game's board or a bare solved grid, into the row-by-row
 * form used for paper, and composes its title line. Both conversions first mark the cells black or
 * white and then let one shared helper place the clues, which looks at neighbouring cells and so
 * needs the marking finished. The game's grids are indexed column first, the printed cells by y *
 * width + x.
 */
#include "game/printed_puzzle.h"

#include "engine/board.h"
#include "game/line_text.h"
#include "game/puzzle_game.h"
#include "platform/desktop.h"
#include "resources/resource_ids.h"

#include <algorithm>
#include <iterator>

namespace {

// Marks the clue cells: a black cell heads a run when the cell after it is white.
void FindRuns(TPrintedPuzzle& puzzle, const auto& acrossSum, const auto& downSum) {
    // The sums are asked for only where a run starts, so other black cells keep an empty clue
    // rather than a 0. In a row of black, white, white, black, the first cell gets an across clue
    // and the last gets none.
    for (int y = 0; y < puzzle.height; ++y) {
        for (int x = 0; x < puzzle.width; ++x) {
            TPrintedCell& cell = puzzle.cells[static_cast<size_t>(y * puzzle.width + x)];
            if (!cell.black) {
                continue;
            }
            if (x + 1 < puzzle.width && !puzzle.At(x + 1, y).black) {
                cell.across = acrossSum(x, y);
            }
            if (y + 1 < puzzle.height && !puzzle.At(x, y + 1).black) {
                cell.down = downSum(x, y);
            }
        }
    }
}

} // namespace

// One white cell without a digit from 1 to 9 settles the answer; a grid of black cells alone has
// no solution either.
bool TPrintedPuzzle::HasSolution() const {
    bool anyWhite = false;
    for (const TPrintedCell& cell : cells) {
        if (!cell.black) {
            anyWhite = true;
            if (cell.digit < 1 || cell.digit > 9) {
                return false;
            }
        }
    }
    return anyWhite;
}

TPrintedPuzzle PrintedPuzzle(const CPuzzleGame& game) {
    TPrintedPuzzle puzzle;
    // The limits also keep a negative size from turning into a huge cell count in the resize
    // below.
    puzzle.width = std::clamp(game.Width(), 0, MaxGameSide);
    puzzle.height = std::clamp(game.Height(), 0, MaxGameSide);
    puzzle.cells.resize(static_cast<size_t>(puzzle.width * puzzle.height));
    // While the solution is shown the board holds it; the puzzle's own cells
    // are the same either way.
    for (int y = 0; y < puzzle.height; ++y) {
        for (int x = 0; x < puzzle.width; ++x) {
            TPrintedCell& cell = puzzle.cells[static_cast<size_t>(y * puzzle.width + x)];
            cell.black = game.Cells()[x][y] == CellBlack;
            // During hand entry the digits stay 0, which makes HasSolution answer false.
            if (!cell.black && !game.HandEntry()) {
                cell.digit = game.Solution()[x][y];
            }
        }
    }
    FindRuns(
        puzzle, [&](int x, int y) { return game.AcrossSums()[x][y]; },
        [&](int x, int y) { return game.DownSums()[x][y]; });
    puzzle.title = PuzzleTitle(game);
    return puzzle;
}

// The caller must pass at least width * height values, as neither the size nor the span is checked
// here. The title is left empty for the caller to fill.
TPrintedPuzzle PrintedPuzzle(int width, int height, std::span<const int32_t> solved) {
    TPrintedPuzzle puzzle;
    puzzle.width = width;
    puzzle.height = height;
    puzzle.cells.resize(static_cast<size_t>(width * height));
    const auto value = [&](int x, int y) { return solved[static_cast<size_t>(y * width + x)]; };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            TPrintedCell& cell = puzzle.cells[static_cast<size_t>(y * width + x)];
            // The -1 of a black cell must not get through as a digit, so it becomes 0.
            cell.black = value(x, y) == -1;
            cell.digit = cell.black ? 0 : value(x, y);
        }
    }
    // The engine counts rows before columns, hence height before width, and takes the clue cell as
    // one index: (3, 2) on a board 10 wide is 23.
    const auto runSum = [&](int x, int y, TDirection direction) {
        return static_cast<int32_t>(SolvedRunClue(static_cast<uint32_t>(height),
                                                  static_cast<uint32_t>(width), solved.data(),
                                                  static_cast<uint32_t>(y * width + x), direction)
                                        .sum);
    };
    FindRuns(
        puzzle, [&](int x, int y) { return runSum(x, y, TDirection::Across); },
        [&](int x, int y) { return runSum(x, y, TDirection::Down); });
    return puzzle;
}

std::string PuzzleTitle(platform::Desktop& desktop, int width, int height,
                        std::optional<uint32_t> level, std::optional<uint32_t> seed) {
    // Level 4 is Expert, which only the levels by technique have.
    static constexpr int LevelNames[] = {StringDifficultyEasy, StringDifficultyMedium,
                                         StringDifficultyHard, StringDifficultyExpert};
    constexpr std::string_view Separator = " \u00b7 ";
    std::string title = desktop.LoadString(StringAppName);
    title += Separator;
    title += std::to_string(width) + " \u00d7 " + std::to_string(height);
    // Levels count from 1 and the names from 0, so level 1 reads the first name; a level of 0 or
    // above 4 is left out of the title.
    if (level && *level >= 1 && *level <= std::size(LevelNames)) {
        title += Separator;
        title += desktop.LoadString(LevelNames[*level - 1]);
    }
    if (seed) {
        title += Separator;
        title += FillNumbers(desktop.LoadString(StringSeed), {*seed});
    }
    return title;
}

std::string PuzzleTitle(const CPuzzleGame& game) {
    std::optional<uint32_t> level;
    std::optional<uint32_t> seed;
    // A puzzle without an origin gets a title of name and size only.
    if (game.Origin()) {
        level = game.Origin()->level;
        seed = game.Origin()->seed;
    }
    return PuzzleTitle(game.Desktop(), game.Width(), game.Height(), level, seed);
}
