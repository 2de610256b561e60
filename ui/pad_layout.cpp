/*
 * Divides a span into equal whole-pixel rectangles, first cutting the gap down so that it leaves
 * each a pixel where possible.
 */
#include "ui/pad_layout.h"

#include <algorithm>

std::vector<QRect> EvenRow(const QRect& span, int count, int gap) {
    std::vector<QRect> row;
    if (count <= 0) {
        return row;
    }
    gap = std::clamp(gap, 0, std::max(0, (span.width() - count) / std::max(1, count - 1)));
    // Span 102, count 3, gap 5: width 30, used 100, so the row starts 1 in.
    const int width = std::max(1, (span.width() - (count - 1) * gap) / count);
    const int used = count * width + (count - 1) * gap;
    int left = span.left() + (span.width() - used) / 2;
    for (int i = 0; i < count; ++i) {
        row.emplace_back(left, span.top(), width, span.height());
        left += width + gap;
    }
    return row;
}
