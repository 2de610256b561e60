#include "page/board_font.h"

#include <QFontMetrics>
#include <QHash>

QFont MakeFont(int height) {
    height = std::max(1, height);
    // A paint selects the same few heights many times; fit each one once.
    static QHash<int, QFont> fitted;
    if (const auto found = fitted.constFind(height); found != fitted.constEnd()) {
        return *found;
    }
    QFont font(QStringLiteral("Times New Roman"));
    font.setWeight(QFont::ExtraBold);
    font.setStyleStrategy(QFont::PreferAntialias);
    // Qt sizes a font by its em; the character cell is a little taller.
    int pixelSize = height;
    for (;;) {
        font.setPixelSize(pixelSize);
        if (pixelSize == 1 || QFontMetrics(font).height() <= height) {
            break;
        }
        --pixelSize;
    }
    fitted.insert(height, font);
    return font;
}
