#include "ui/board_view.h"

#include <algorithm>
#include <cmath>

void CBoardView::SetZoom(int percent) {
    m_zoom = std::clamp(percent, MinZoom, MaxZoom);
}

bool CBoardView::ZoomIn() {
    const auto next = std::upper_bound(ZoomSteps.begin(), ZoomSteps.end(), m_zoom);
    if (next == ZoomSteps.end()) {
        return false;
    }
    m_zoom = *next;
    return true;
}

bool CBoardView::ZoomOut() {
    const auto next = std::lower_bound(ZoomSteps.begin(), ZoomSteps.end(), m_zoom);
    if (next == ZoomSteps.begin()) {
        return false;
    }
    m_zoom = *(next - 1);
    return true;
}

QSize CBoardView::BoardExtent(QSize viewport, int columns, int rows, int legibleCell) const {
    double width = viewport.width() * m_zoom / 100.0;
    double height = viewport.height() * m_zoom / 100.0;
    if (columns > 0 && rows > 0 && width > 0 && height > 0) {
        // The painter keeps a pixel of margin on each side of the cells.
        constexpr int Margin = 2;
        // Each direction grows only as far as its own cells need, so that a
        // tall board does not scroll across too, nor a wide one up and down.
        width = std::max(width, static_cast<double>(columns * legibleCell + Margin));
        height = std::max(height, static_cast<double>(rows * legibleCell + Margin));
    }
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

QPoint CBoardView::ClampOffset(QPoint offset, QSize extent, QSize viewport) {
    return {std::clamp(offset.x(), 0, std::max(0, extent.width() - viewport.width())),
            std::clamp(offset.y(), 0, std::max(0, extent.height() - viewport.height()))};
}
