/*
 * Carries the board's drawing calls over to a QPainter: the pen and text colour wait here until a
 * line or text is drawn, while the font is set on the painter at once.
 */
#pragma once

#include "platform/drawing.h"

#include <QFont>
#include <QPainter>

// The board painter's drawing context on a QPainter.
class CPainterDrawing : public platform::DrawingContext {
public:
    explicit CPainterDrawing(QPainter& painter);

    void FillRect(const platform::Rect& rect, platform::Color color) override;
    void SelectPen(int width, platform::Color color) override;
    void Line(int x0, int y0, int x1, int y1) override;
    void SelectFont(int height) override;
    platform::TextMetrics GetTextMetrics() override;
    void SetTextColor(platform::Color color) override;
    void DrawText(std::string_view text, const platform::Rect& rect, uint32_t format) override;

    // The top byte is ignored and the result is opaque.
    static QColor ToQColor(platform::Color color);

private:
    // Borrowed: the painter must outlive this object.
    QPainter& m_painter;
    QPen m_linePen;
    QColor m_textColor;
};
