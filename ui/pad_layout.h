#pragma once

#include <QRect>
#include <vector>

// count buttons side by side across span, all of one width and with one gap
// between them, the pixels that do not divide evenly split between the row's
// two ends.
std::vector<QRect> EvenRow(const QRect& span, int count, int gap);
