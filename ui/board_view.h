#pragma once

#include <QPoint>
#include <QSize>
#include <array>

// The board's zoom, and the part of the board the play field shows when the
// board is larger than the field: zoomed in, or grown so that its pencil
// marks stay legible in a small window.
class CBoardView {
public:
    // Percentages of the size that fits the field.
    static constexpr std::array<int, 12> ZoomSteps = {50,  67,  80,  90,  100, 110,
                                                      125, 150, 175, 200, 250, 300};
    static constexpr int FitZoom = 100;
    static constexpr int MinZoom = ZoomSteps.front();
    static constexpr int MaxZoom = ZoomSteps.back();

    int Zoom() const { return m_zoom; }
    // Any percentage within MinZoom and MaxZoom; others are brought within.
    void SetZoom(int percent);
    // To the next step up or down; false when there is none.
    bool ZoomIn();
    bool ZoomOut();

    // The extent the board is painted over for a viewport at the zoom: the
    // viewport's size times the zoom, each direction grown where needed so
    // that a board of columns x rows cells gets cells of at least
    // legibleCell pixels.
    QSize BoardExtent(QSize viewport, int columns, int rows, int legibleCell) const;
    // The offset of the viewport's corner within an extent, kept inside it.
    static QPoint ClampOffset(QPoint offset, QSize extent, QSize viewport);

private:
    int m_zoom = FitZoom;
};
