#include "page/painter_drawing.h"

#include "page/board_font.h"

#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <cmath>
#include <unordered_map>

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
    return QColor(static_cast<int>(color & 0xff), static_cast<int>((color >> 8) & 0xff),
                  static_cast<int>((color >> 16) & 0xff));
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

namespace {

// A line of text drawn once into a transparent picture at the screen's
// resolution, for pictures of the board that draw the same few numbers
// hundreds of times: large glyphs are otherwise outlined afresh each time.
struct TTextPicture {
    QImage picture; // the ink only, cut out of the line's box
    QPoint offset;  // where the ink stands in the line's box, in the painter's pixels
    int advance = 0;
};

const TTextPicture& TextPicture(const QString& text, const QFont& font, const QColor& color,
                                qreal ratio) {
    struct TKey {
        QString text;
        int pixelSize;
        QRgb color;
        qreal ratio;
        bool operator==(const TKey&) const = default;
    };
    struct THash {
        size_t operator()(const TKey& key) const {
            return qHash(key.text) ^ (static_cast<size_t>(key.pixelSize) << 1) ^
                   (static_cast<size_t>(key.color) << 7) ^ static_cast<size_t>(key.ratio * 64);
        }
    };
    static std::unordered_map<TKey, TTextPicture, THash> pictures;
    const TKey key{text, font.pixelSize(), color.rgba(), ratio};
    if (const auto found = pictures.find(key); found != pictures.end()) {
        return found->second;
    }
    if (pictures.size() > 4000) {
        pictures.clear(); // the window went through many sizes
    }
    const QFontMetrics metrics(font);
    TTextPicture made;
    made.advance = metrics.horizontalAdvance(text);
    made.picture = QImage(QSize(std::max(1, made.advance), std::max(1, metrics.height())) * ratio,
                          QImage::Format_ARGB32_Premultiplied);
    made.picture.setDevicePixelRatio(ratio);
    made.picture.fill(Qt::transparent);
    QPainter painter(&made.picture);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QPoint(0, metrics.ascent()), text);
    painter.end();
    // Only the ink is drawn each time: the transparent rest costs as much.
    QRect ink;
    for (int y = 0; y < made.picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(made.picture.constScanLine(y));
        for (int x = 0; x < made.picture.width(); ++x) {
            if (qAlpha(row[x]) != 0) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    if (ink.isEmpty()) {
        ink = QRect(0, 0, 1, 1);
    }
    // Whole pixels of the painter, so that the cut-out lands where the line would.
    const int step = static_cast<int>(std::ceil(ratio));
    ink.setLeft(ink.left() / step * step);
    ink.setTop(ink.top() / step * step);
    made.offset = QPoint(static_cast<int>(ink.left() / ratio), static_cast<int>(ink.top() / ratio));
    made.picture = made.picture.copy(ink);
    made.picture.setDevicePixelRatio(ratio);
    return pictures.emplace(key, std::move(made)).first->second;
}

} // namespace

void CPainterDrawing::DrawText(std::string_view text, const platform::Rect& rect, uint32_t format) {
    const Qt::Alignment horizontal =
        (format & platform::TextCenter) != 0 ? Qt::AlignHCenter : Qt::AlignLeft;
    const QString line = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (m_painter.device() != nullptr && m_painter.device()->devType() == QInternal::Image &&
        !m_painter.transform().isScaling()) {
        const TTextPicture& picture = TextPicture(line, m_painter.font(), m_textColor,
                                                  m_painter.device()->devicePixelRatioF());
        const QRect box = ToQRect(rect);
        const int left = horizontal == Qt::AlignHCenter
                             ? box.left() + (box.width() - picture.advance) / 2
                             : box.left();
        const QRect target(QPoint(left, box.top()) + picture.offset,
                           picture.picture.deviceIndependentSize().toSize());
        const QRect shown = target.intersected(box);
        if (!shown.isEmpty()) {
            const qreal ratio = picture.picture.devicePixelRatio();
            const QRectF source(QPointF(shown.topLeft() - target.topLeft()) * ratio,
                                QSizeF(shown.size()) * ratio);
            m_painter.drawImage(shown, picture.picture, source);
        }
        return;
    }
    m_painter.setPen(m_textColor);
    m_painter.drawText(ToQRect(rect),
                       static_cast<int>(horizontal | Qt::AlignTop) | Qt::TextSingleLine, line);
}
