#include "ui/painter_drawing.h"

#include "ui/board_font.h"

#include <QFontMetrics>
#include <QHash>

namespace {

QRect ToQRect(const platform::Rect& rect) {
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// The board's layout was made with fonts whose average character width is the
// classic weighted average of the lower-case letters and the space. Newer fonts
// report the average over all their glyphs, which is much wider and would shrink
// the pencil marks; the metric-compatible substitute gives the classic value
// when it is computed the classic way.
int ClassicAverageCharWidth(const QFontMetricsF& metrics) {
    static constexpr int weights[26] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3,  6, 35, 20,
                                        56, 56, 17, 4,  49,  56, 71, 31, 10, 18, 3, 18, 2};
    qreal total = 166 * metrics.horizontalAdvance(QLatin1Char(' '));
    for (int letter = 0; letter < 26; ++letter) {
        total += weights[letter] *
                 metrics.horizontalAdvance(QLatin1Char(static_cast<char>('a' + letter)));
    }
    return qRound(total / 1000);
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
    // A paint asks for the same few fonts many times; measure each once. The
    // board's fonts differ only in their pixel size.
    static QHash<int, platform::TextMetrics> measured;
    const QFont& font = m_painter.font();
    if (const auto known = measured.constFind(font.pixelSize()); known != measured.constEnd()) {
        return *known;
    }
    const QFontMetrics metrics(font);
    const QRect ink = metrics.tightBoundingRect(QStringLiteral("0123456789"));
    const platform::TextMetrics result{metrics.height(),
                                       std::max(0, metrics.leading()),
                                       ClassicAverageCharWidth(QFontMetricsF(font)),
                                       metrics.ascent(),
                                       std::max(0, -ink.top()),
                                       metrics.horizontalAdvance(QLatin1Char('0'))};
    measured.insert(font.pixelSize(), result);
    return result;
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
