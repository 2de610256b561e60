// Printed pages: the newspaper look of a puzzle on paper, the same for the
// printer, PDF and SVG files and the command line.
#include "game/page_layout.h"

#include "game/newspaper_look.h"
#include "platform/drawing.h"

#include <algorithm>

namespace {

constexpr platform::Color White = 0xffffff;
constexpr platform::Color Black = 0x000000;

// Boards of a book page, by the side of its puzzles: sides up to 9 fit six to
// an A4 page with cells a pencil can fill, larger ones two.
struct TBookGrid {
    int columns;
    int rows;
};
TBookGrid PuzzleGrid(int side) {
    return side <= 9 ? TBookGrid{2, 3} : TBookGrid{1, 2};
}
TBookGrid SolutionGrid(int side) {
    return side <= 9 ? TBookGrid{3, 4} : TBookGrid{2, 3};
}

std::vector<TPage> PagesOf(const std::vector<TPrintedPuzzle>& puzzles, const std::string& heading,
                           bool digits, TBookGrid (*grid)(int)) {
    std::vector<TPage> pages;
    for (size_t i = 0; i < puzzles.size(); ++i) {
        const TBookGrid shape = grid(std::max(puzzles[i].width, puzzles[i].height));
        if (pages.empty() || pages.back().columns != shape.columns ||
            pages.back().rows != shape.rows ||
            static_cast<int>(pages.back().boards.size()) == shape.columns * shape.rows) {
            pages.push_back({heading, shape.columns, shape.rows, {}});
        }
        pages.back().boards.push_back({puzzles[i], digits, std::to_string(i + 1)});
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
    std::vector<TPage> pages = PagesOf(puzzles, heading, false, PuzzleGrid);
    std::vector<TPage> solutions = PagesOf(puzzles, solutionsHeading, true, SolutionGrid);
    pages.insert(pages.end(), solutions.begin(), solutions.end());
    return pages;
}

void DrawPage(platform::DrawingContext& dc, const TPage& page, int width, int height) {
    dc.FillRect({0, 0, width, height}, White);
    dc.SetTextColor(Black);
    const int margin = std::min(width, height) / 14;
    const int headingHeight = height / 50;
    CentredText(dc, page.heading, margin, width - margin, margin, headingHeight);

    const int bodyTop = margin + headingHeight * 2;
    const int columns = std::max(1, page.columns);
    const int slotWidth = (width - 2 * margin) / columns;
    const int slotHeight = (height - margin - bodyTop) / std::max(1, page.rows);
    for (size_t i = 0; i < page.boards.size(); ++i) {
        const TPageBoard& board = page.boards[i];
        const int side = std::max({1, board.puzzle.width, board.puzzle.height});
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        const int slotLeft = margin + column * slotWidth;
        const int slotTop = bodyTop + row * slotHeight;
        // A label line, then the board as large as the slot allows with a gap
        // of a tenth of the slot to its neighbours.
        const int labelHeight = board.label.empty() ? 0 : std::min(headingHeight, slotHeight / 12);
        const int gap = std::min(slotWidth, slotHeight) / 10;
        const int cell =
            std::max(1, std::min(slotWidth - gap, slotHeight - gap - 2 * labelHeight) / side);
        const int boardLeft = slotLeft + (slotWidth - cell * board.puzzle.width) / 2;
        const int boardTop = slotTop + 2 * labelHeight;
        if (labelHeight > 0) {
            dc.SelectFont(labelHeight);
            dc.SetTextColor(Black);
            dc.DrawText(board.label,
                        {boardLeft, slotTop + labelHeight / 2, slotLeft + slotWidth,
                         slotTop + labelHeight * 3 / 2},
                        platform::TextLeft);
        }
        DrawBoard(dc, board, boardLeft, boardTop, cell);
    }
}
