#pragma once

#include <array>
#include <cstdint>
#include <memory>

class CPuzzleGame;

namespace platform {
class DrawingContext;
} // namespace platform

// Colours as 32-bit values with red in the low byte.
using TColor = uint32_t;
constexpr TColor Rgb(uint32_t red, uint32_t green, uint32_t blue) {
    return red | (green << 8) | (blue << 16);
}
// The conflict flash and negative remaining sums, whatever the theme.
inline constexpr TColor AlertRed = Rgb(255, 0, 0);

// The board colours, set from the colour theme.
struct CBoardColors {
    std::array<int32_t, 3> cellRgb{};
    std::array<int32_t, 3> blackRgb{};
    TColor line = 0;
    TColor text = 0;
    TColor locked = 0;
    TColor alert = AlertRed;
    TColor sumAlert = AlertRed;        // negative remaining sums
    TColor paper = Rgb(255, 255, 255); // around the board, in theme colours
};

// The play field's size the fonts were made for; the board scales from it.
inline constexpr int32_t ReferenceWidth = 232;
inline constexpr int32_t ReferenceHeight = 227;

// The play field's layout as computed by the last paint; taps are hit-tested
// against it.
struct CBoardLayout {
    int32_t m_refWidth = ReferenceWidth;
    int32_t m_refHeight = ReferenceHeight;
    int32_t m_cellSize = 0; // 0 until the first paint
    int32_t m_originY = 0;
    int32_t m_originX = 0;
    int32_t m_digitNudge = 0; // an entered digit's extra distance below the cell's top
    uint32_t m_digitFontHeight = 0;
    uint32_t m_clueFontHeight = 0;
    uint32_t m_markFontHeight = 0;
    double m_scale = 1.0;  // the play field's size over the reference size
    int32_t m_markInk = 0; // the height of the pencil marks' digits, in pixels
};

// Digits, sums and marks at least this many pixels high read at a glance.
inline constexpr int32_t MinLegibleInk = 9;
// The band along the edges of a cell of this size where the cursor and the
// frames of its runs are drawn, and the side of the square inside it that
// holds the pencil marks.
int CueBand(int cellSize);
int MarkArea(int cellSize);

// Paints the board of a game and keeps the layout it painted, which the taps
// are hit-tested against.
class CBoardPainter {
public:
    explicit CBoardPainter(const CPuzzleGame& game) : m_game(game) {}

    // Paints the board into dc over the rectangle of width x height whose top
    // left corner is (x, y), and nowhere else. themeColors is false for
    // newspaper colours.
    void Paint(platform::DrawingContext& dc, int x, int y, int width, int height, bool themeColors);

    const CBoardLayout& Layout() const { return m_layout; }
    // What the play field starts from before its first paint: the reference
    // size, and no cell size, so that no tap hits a cell.
    void ResetLayout();
    // The smallest cell whose pencil marks are MinLegibleInk pixels high;
    // worked out once.
    int LegibleCellSize(platform::DrawingContext& dc);
    // The largest mark font whose three lines and columns fit a square of
    // this side; sets the layout's m_markInk.
    int FitMarkFont(platform::DrawingContext& dc, int area);

    const CBoardColors& Colors() const { return m_colors; }
    void SetColors(const CBoardColors& colors) { m_colors = colors; }

private:
    struct TFrame; // what one paint works out before it draws a cell

    // Works out the cell size, the origin and the fonts for the rectangle.
    void LayOut(platform::DrawingContext& dc, int x, int y, int width, int height,
                bool themeColors);
    // The board covered while the clock is held.
    void PaintPauseCover(platform::DrawingContext& dc, const TFrame& frame) const;
    void PaintClueCell(platform::DrawingContext& dc, const TFrame& frame, int x, int y) const;
    void PaintDigit(platform::DrawingContext& dc, const TFrame& frame, int x, int y) const;
    void PaintMarks(platform::DrawingContext& dc, const TFrame& frame, int x, int y) const;
    void PaintGridLines(platform::DrawingContext& dc, const TFrame& frame) const;
    // Cues in shapes over the grid: mistakes, the flash, the run marks, the
    // same digit, the hint and the cursor.
    void PaintOverlays(platform::DrawingContext& dc, const TFrame& frame) const;
    // The shapes of the live run marks: a bar under a repeated digit, a
    // strike through the clue of a run that cannot be right, a tick beside
    // the clue of a run that is done.
    void PaintRunMarks(platform::DrawingContext& dc, const TFrame& frame) const;

    const CPuzzleGame& m_game;
    CBoardLayout m_layout;
    int32_t m_legibleCellSize = 0; // 0 until LegibleCellSize worked it out
    CBoardColors m_colors;
};
