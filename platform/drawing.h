#pragma once

#include <cstdint>
#include <string_view>

// The few drawing services the board painter needs, so that the painting can
// run into a bitmap on the desktop or into a recorder in the tests.
namespace platform {

// A colour as a 32-bit value with red in the low byte, then green, then blue.
using Color = uint32_t;

// A rectangle by its edges; right and bottom lie just outside it.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const Rect&) const = default;
};

// Text metrics of the selected font, in pixels.
struct TextMetrics {
    int tmHeight = 0;          // ascent plus descent: the height of the character cell
    int tmExternalLeading = 0; // extra space the font asks for between lines
    int tmAveCharWidth = 0;    // average width of a character
    // 0 where unknown: the painter then estimates them from the height.
    int tmAscent = 0;    // from the top of the character cell to the baseline
    int digitHeight = 0; // the digits' ink above the baseline
    int digitWidth = 0;  // the advance of a digit
};

// Alignment flags of DrawText; left and top are the defaults.
enum TextFormat : uint32_t {
    TextLeft = 0,
    TextTop = 0,
    TextCenter = 1, // centred horizontally
};

class DrawingContext {
public:
    virtual ~DrawingContext() = default;

    // Fills the rectangle with a solid colour.
    virtual void FillRect(const Rect& rect, Color color) = 0;
    // Selects a solid pen of this width for the lines that follow.
    virtual void SelectPen(int width, Color color) = 0;
    // A straight line in the selected pen.
    virtual void Line(int x0, int y0, int x1, int y1) = 0;
    // Selects the board's font, face "Times New Roman" at weight 800, whose
    // character cell is this many pixels high.
    virtual void SelectFont(int height) = 0;
    virtual TextMetrics GetTextMetrics() = 0;
    virtual void SetTextColor(Color color) = 0;
    // One line of text in the selected font, with a transparent background,
    // aligned in the rectangle and clipped to it.
    virtual void DrawText(std::string_view text, const Rect& rect, uint32_t format) = 0;
};

} // namespace platform
