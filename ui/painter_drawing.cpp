#include "ui/painter_drawing.h"

#include "ui/board_font.h"

#include <QFontMetrics>

namespace {

QRect ToQRect(const platform::Rect& rect) {
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

} // namespace

CPainterDrawing::CPainterDrawing(QPainter& painter) : m_painter(painter) {
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
}

QColor CPainterDrawing::ToQColor(platform::Color color) {
    return QColor(color & 0xff, (color >> 8) & 0xff, (color >> 16) & 0xff);
}

void CPainterDrawing::FillRect(const platform::Rect& rect, platform::Color color) {
    m_painter.fillRect(ToQRect(rect), ToQColor(color));
}

void CPainterDrawing::SelectPen(int width, platform::Color color) {
    m_linePen = QPen(ToQColor(color), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

void CPainterDrawing::Line(int x0, int y0, int x1, int y1) {
    m_painter.setPen(m_linePen);
    m_painter.drawLine(x0, y0, x1, y1);
}

void CPainterDrawing::SelectFont(int height) {
    m_painter.setFont(MakeFont(height));
}

platform::TextMetrics CPainterDrawing::GetTextMetrics() {
    const QFontMetrics metrics = m_painter.fontMetrics();
    return {metrics.height(), std::max(0, metrics.leading()), metrics.averageCharWidth()};
}

void CPainterDrawing::SetTextColor(platform::Color color) {
    m_textColor = ToQColor(color);
}

void CPainterDrawing::DrawText(std::string_view text, const platform::Rect& rect, uint32_t format) {
    const Qt::Alignment horizontal =
        (format & platform::TextCenter) != 0 ? Qt::AlignHCenter : Qt::AlignLeft;
    m_painter.setPen(m_textColor);
    m_painter.drawText(ToQRect(rect),
                       static_cast<int>(horizontal | Qt::AlignTop) | Qt::TextSingleLine,
                       QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}
