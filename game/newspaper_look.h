#pragma once

#include "platform/drawing.h"

#include <algorithm>

// The newspaper look of a cell S pixels wide, the same on the printed page
// and on the screen: thin lines inside the board and a thick frame around it,
// blank black cells filled black, and each sum of a clue cell centred in its
// own triangle of the diagonal, across top right and down bottom left.
namespace newspaper_look {

inline int ThinLine(int S) {
    return std::max(1, S / 40);
}
inline int ThickLine(int S) {
    return std::max(ThinLine(S) + 1, S / 14);
}
// The character cell heights of the sums and of the digits.
inline int ClueHeight(int S) {
    return S * 9 / 25;
}
inline int DigitHeight(int S) {
    return S * 7 / 10;
}
// Where the sums of the clue cell with its top-left corner at (x0, y0) are
// centred, a character cell high.
inline platform::Rect AcrossClue(int x0, int y0, int S) {
    return {x0 + S / 2, y0 + S / 12, x0 + S - S / 16, y0 + S / 12 + ClueHeight(S)};
}
inline platform::Rect DownClue(int x0, int y0, int S) {
    const int bottom = y0 + S - S / 12;
    return {x0 + S / 16, bottom - ClueHeight(S), x0 + S / 2, bottom};
}

} // namespace newspaper_look
