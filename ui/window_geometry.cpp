#include "ui/window_geometry.h"

#include <QMargins>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace window_geometry {
namespace {

// The layout's proportions: the board takes 155 x 140 of its 156 x 166 units.
constexpr double LayoutWidth = 156;
constexpr double LayoutHeight = 166;
constexpr double BoardWidth = 155;
constexpr double BoardHeight = 140;
// The window's classic opening client size.
constexpr int ClassicWidth = 480;
constexpr int ClassicHeight = 536;
// The smallest client the window's layout allows.
constexpr int SmallestWidth = 240;
constexpr int SmallestHeight = 268;

// A client of at least minimum whose board has cells of cell pixels: the
// rows plus the painter's margins in the board's share of the height, in the
// layout's proportions, and wider where the columns need it, shrunk to fit
// the available area with the frame.
QSize ClientSize(int columns, int rows, int cell, QSize minimum, const QRect& available,
                 int menuHeight) {
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    const double needed = (rows * cell + 4) * LayoutHeight / BoardHeight;
    double height = minimum.height();
    double width = minimum.width();
    if (needed > height) {
        height = needed;
        width = std::max(width, height * LayoutWidth / LayoutHeight);
    }
    width = std::max(width, (columns * cell + 4) * LayoutWidth / BoardWidth);
    const double roomWidth = available.width() - 2.0 * BorderAllowance;
    const double roomHeight =
        available.height() - static_cast<double>(TitleAllowance + BorderAllowance + menuHeight);
    const double shrink = std::min({1.0, roomWidth / width, roomHeight / height});
    width = std::max<double>(SmallestWidth, std::floor(width * shrink));
    height = std::max<double>(SmallestHeight, std::floor(height * shrink));
    return {static_cast<int>(width), static_cast<int>(height)};
}

} // namespace

QSize OpeningClientSize(int columns, int rows, const QRect& available, int menuHeight) {
    return ClientSize(columns, rows, ComfortableCell, {ClassicWidth, ClassicHeight}, available,
                      menuHeight);
}

QSize ClientSizeForCells(int columns, int rows, int cell, const QRect& available, int menuHeight) {
    return ClientSize(columns, rows, cell, {SmallestWidth, SmallestHeight}, available, menuHeight);
}

QRect Centred(QSize client, int menuHeight, const QRect& available) {
    const QSize window(client.width(), client.height() + menuHeight);
    const int left = available.left() + (available.width() - window.width()) / 2;
    const int top = available.top() + TitleAllowance +
                    (available.height() - TitleAllowance - BorderAllowance - window.height()) / 2;
    return {QPoint(std::max(available.left() + BorderAllowance, left),
                   std::max(available.top() + TitleAllowance, top)),
            window};
}

QRect KeptOnScreen(QRect client, const QMargins& frame, const QRect& available) {
    const QRect room = available.marginsRemoved(frame);
    client.setWidth(std::min(client.width(), std::max(1, room.width())));
    client.setHeight(std::min(client.height(), std::max(1, room.height())));
    client.moveLeft(std::clamp(client.left(), room.left(),
                               std::max(room.left(), room.right() - client.width() + 1)));
    client.moveTop(std::clamp(client.top(), room.top(),
                              std::max(room.top(), room.bottom() - client.height() + 1)));
    return client;
}

QString GeometryText(const QRect& geometry) {
    return QStringLiteral("%1,%2,%3,%4")
        .arg(geometry.x())
        .arg(geometry.y())
        .arg(geometry.width())
        .arg(geometry.height());
}

std::optional<QRect> ParseGeometry(std::string_view text) {
    const QStringList parts =
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).split(u',');
    if (parts.size() != 4) {
        return std::nullopt;
    }
    int values[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toInt(&ok);
        if (!ok) {
            return std::nullopt;
        }
    }
    // A size no window could have means nothing.
    if (values[2] <= 0 || values[3] <= 0 || values[2] > 100000 || values[3] > 100000) {
        return std::nullopt;
    }
    return QRect(values[0], values[1], values[2], values[3]);
}

} // namespace window_geometry
