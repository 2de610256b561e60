// Printed pages: the newspaper look of a puzzle on paper, the same for the
// printer, PDF and SVG files and the command line.
#include "game/page_layout.h"

#include "game/newspaper_look.h"
#include "platform/drawing.h"

#include <algorithm>
#include <span>

namespace {

constexpr platform::Color White = 0xffffff;
constexpr platform::Color Black = 0x000000;

// Where the boards of a page go: below the heading, within the margins, in
// columns x rows slots of equal size.
struct TPageFrame {
    int margin;
    int headingHeight;
    int bodyTop;
    int slotWidth;
    int slotHeight;
};
TPageFrame FrameOf(int width, int height, int columns, int rows) {
    TPageFrame frame{};
    frame.margin = std::min(width, height) / 14;
    frame.headingHeight = height / 50;
    frame.bodyTop = frame.margin + frame.headingHeight * 2;
    frame.slotWidth = (width - 2 * frame.margin) / std::max(1, columns);
    frame.slotHeight = (height - frame.margin - frame.bodyTop) / std::max(1, rows);
    return frame;
}

// A slot holds a label line, then the board as large as it allows with a
// gap of a tenth of the slot to its neighbours.
int LabelHeight(const TPageFrame& frame, bool labelled) {
    return labelled ? std::min(frame.headingHeight, frame.slotHeight / 12) : 0;
}
int CellSide(const TPageFrame& frame, int labelHeight, int boardWidth, int boardHeight) {
    const int gap = std::min(frame.slotWidth, frame.slotHeight) / 10;
    return std::max(
        1, std::min((frame.slotWidth - gap) / std::max(1, boardWidth),
                    (frame.slotHeight - gap - 2 * labelHeight) / std::max(1, boardHeight)));
}

// Boards of a book page. Up to nine cells a side, six puzzles fit an A4 page
// with cells a pencil can fill, larger ones two; the solutions are smaller,
// twelve and six. A board whose cells would come out smaller there than
// those of a square of LargestUsualSide on the page of larger ones goes on a
// page with fewer boards, at the last on a page of its own.
struct TBookGrid {
    int columns;
    int rows;
};
constexpr int LargestUsualSide = 16;
constexpr TBookGrid PuzzleGrids[] = {{2, 3}, {1, 2}, {1, 1}};
constexpr TBookGrid SolutionGrids[] = {{3, 4}, {2, 3}, {1, 2}, {1, 1}};
// The page the choice is made on: A4, in tenths of a millimetre.
constexpr int ChoiceWidth = 2100;
constexpr int ChoiceHeight = 2970;

int CellOnChoicePage(TBookGrid grid, int width, int height) {
    const TPageFrame frame = FrameOf(ChoiceWidth, ChoiceHeight, grid.columns, grid.rows);
    return CellSide(frame, LabelHeight(frame, true), width, height);
}

// The grid a board needs, as an index into grids: the usual one by its larger
// side (the first for sides up to 9), or one after it with fewer slots.
size_t GridFor(const TPrintedPuzzle& puzzle, std::span<const TBookGrid> grids) {
    size_t grid = std::max(puzzle.width, puzzle.height) <= 9 ? 0 : 1;
    const int smallest = CellOnChoicePage(grids[1], LargestUsualSide, LargestUsualSide);
    while (grid + 1 < grids.size() &&
           CellOnChoicePage(grids[grid], puzzle.width, puzzle.height) < smallest) {
        ++grid;
    }
    return grid;
}

// The boards in the order given. A page takes the next board while the grid
// that all its boards need, the one with the fewest slots among theirs, has
// a slot left for it.
std::vector<TPage> PagesOf(const std::vector<TPrintedPuzzle>& puzzles,
                           const std::vector<std::string>& labels, const std::string& heading,
                           bool digits, std::span<const TBookGrid> grids) {
    std::vector<TPage> pages;
    size_t pageGrid = 0;
    for (size_t i = 0; i < puzzles.size(); ++i) {
        const size_t grid = GridFor(puzzles[i], grids);
        const size_t joined = std::max(pageGrid, grid);
        if (pages.empty() || static_cast<int>(pages.back().boards.size()) >=
                                 grids[joined].columns * grids[joined].rows) {
            pages.push_back({heading, grids[grid].columns, grids[grid].rows, {}});
            pageGrid = grid;
        } else {
            pages.back().columns = grids[joined].columns;
            pages.back().rows = grids[joined].rows;
            pageGrid = joined;
        }
        pages.back().boards.push_back({puzzles[i], digits, labels[i]});
    }
    return pages;
}

// Text whose character cell is height pixels high, centred across the
// rectangle from left to right with its top at top.
void CentredText(platform::DrawingContext& dc, const std::string& text, int left, int right,
                 int top, int height) {
    dc.SelectFont(height);
    dc.DrawText(text, {left, top, right, top + height}, platform::TextCenter);
}

void DrawBoard(platform::DrawingContext& dc, const TPageBoard& board, int left, int top, int cell) {
    const TPrintedPuzzle& puzzle = board.puzzle;
    const int S = cell;
    const int thin = newspaper_look::ThinLine(S);
    const int thick = newspaper_look::ThickLine(S);
    dc.SetTextColor(Black);
    for (int y = 0; y < puzzle.height; ++y) {
        for (int x = 0; x < puzzle.width; ++x) {
            const TPrintedCell& at = puzzle.At(x, y);
            const int x0 = left + x * S;
            const int y0 = top + y * S;
            const int x1 = x0 + S;
            const int y1 = y0 + S;
            if (at.black && !at.across && !at.down) {
                dc.FillRect({x0, y0, x1, y1}, Black);
                continue;
            }
            if (at.black) {
                dc.SelectPen(thin, Black);
                dc.Line(x0, y0, x1, y1);
                // Each sum in its own triangle: across top right, down bottom left.
                const auto sum = [&](int value, const platform::Rect& rect) {
                    CentredText(dc, std::to_string(value), rect.left, rect.right, rect.top,
                                rect.bottom - rect.top);
                };
                if (at.across) {
                    sum(*at.across, newspaper_look::AcrossClue(x0, y0, S));
                }
                if (at.down) {
                    sum(*at.down, newspaper_look::DownClue(x0, y0, S));
                }
            } else if (board.digits && at.digit != 0) {
                const int digit = newspaper_look::DigitHeight(S);
                CentredText(dc, std::to_string(at.digit), x0, x1, y0 + (S - digit) / 2, digit);
            }
        }
    }
    dc.SelectPen(thin, Black);
    for (int i = 1; i < puzzle.width; ++i) {
        dc.Line(left + i * S, top, left + i * S, top + puzzle.height * S);
    }
    for (int j = 1; j < puzzle.height; ++j) {
        dc.Line(left, top + j * S, left + puzzle.width * S, top + j * S);
    }
    dc.SelectPen(thick, Black);
    const int right = left + puzzle.width * S;
    const int bottom = top + puzzle.height * S;
    dc.Line(left, top, right, top);
    dc.Line(right, top, right, bottom);
    dc.Line(right, bottom, left, bottom);
    dc.Line(left, bottom, left, top);
}

} // namespace

std::vector<TPage> PuzzlePages(const TPrintedPuzzle& puzzle, bool withSolution,
                               const std::string& solutionHeading) {
    std::vector<TPage> pages{{puzzle.title, 1, 1, {{puzzle, false, ""}}}};
    if (withSolution) {
        pages.push_back({puzzle.title, 1, 1, {{puzzle, true, solutionHeading}}});
    }
    return pages;
}

std::vector<TPage> BookPages(const std::vector<TPrintedPuzzle>& puzzles, const std::string& heading,
                             const std::string& solutionsHeading) {
    return BookPages(puzzles, std::vector<std::string>(puzzles.size()), heading, solutionsHeading);
}

std::vector<TPage> BookPages(const std::vector<TPrintedPuzzle>& puzzles,
                             const std::vector<std::string>& notes, const std::string& heading,
                             const std::string& solutionsHeading) {
    std::vector<std::string> numbers;
    std::vector<std::string> labels;
    for (size_t i = 0; i < puzzles.size(); ++i) {
        numbers.push_back(std::to_string(i + 1));
        labels.push_back(i < notes.size() && !notes[i].empty()
                             ? numbers.back() + " \u00b7 " + notes[i]
                             : numbers.back());
    }
    std::vector<TPage> pages = PagesOf(puzzles, labels, heading, false, PuzzleGrids);
    std::vector<TPage> solutions = PagesOf(puzzles, numbers, solutionsHeading, true, SolutionGrids);
    pages.insert(pages.end(), solutions.begin(), solutions.end());
    return pages;
}

void DrawPage(platform::DrawingContext& dc, const TPage& page, int width, int height) {
    dc.FillRect({0, 0, width, height}, White);
    dc.SetTextColor(Black);
    const TPageFrame frame = FrameOf(width, height, page.columns, page.rows);
    CentredText(dc, page.heading, frame.margin, width - frame.margin, frame.margin,
                frame.headingHeight);

    const int columns = std::max(1, page.columns);
    for (size_t i = 0; i < page.boards.size(); ++i) {
        const TPageBoard& board = page.boards[i];
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        const int slotLeft = frame.margin + column * frame.slotWidth;
        const int slotTop = frame.bodyTop + row * frame.slotHeight;
        const int labelHeight = LabelHeight(frame, !board.label.empty());
        const int cell = CellSide(frame, labelHeight, board.puzzle.width, board.puzzle.height);
        const int boardLeft = slotLeft + (frame.slotWidth - cell * board.puzzle.width) / 2;
        const int boardTop = slotTop + 2 * labelHeight;
        if (labelHeight > 0) {
            dc.SelectFont(labelHeight);
            dc.SetTextColor(Black);
            dc.DrawText(board.label,
                        {boardLeft, slotTop + labelHeight / 2, slotLeft + frame.slotWidth,
                         slotTop + labelHeight * 3 / 2},
                        platform::TextLeft);
        }
        DrawBoard(dc, board, boardLeft, boardTop, cell);
    }
}
