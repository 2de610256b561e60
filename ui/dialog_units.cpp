/*
 * Turns the rectangles and sizes of dialog templates into pixels in proportion to a font.
 * DialogFont builds the font from a template, CDialogUnits measures it once, and ToPixels scales
 * by those two measures.
 */
#include "ui/dialog_units.h"

#include <QFontMetrics>

namespace {
// a * b / c rounded half away from zero; all three positive in use.
int MulDiv(int a, int b, int c) {
    // Widened first so that the product cannot overflow int.
    const long long product = static_cast<long long>(a) * b;
    return static_cast<int>(product >= 0 ? (product + c / 2) / c : (product - c / 2) / c);
}
} // namespace

CDialogUnits::CDialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    // Averages over 26 pairs of letters, then halves rounding up: 390 pixels give 15, then 16 / 2
    // = 8.
    m_baseX = (letters / 26 + 1) / 2;
    m_baseY = metrics.height();
}

QRect CDialogUnits::ToPixels(const QRect& units) const {
    const int left = MulDiv(units.x(), m_baseX, 4);
    const int top = MulDiv(units.y(), m_baseY, 8);
    // With m_baseX 7, x 3 and width 3 give edges 5 and 11, so 6 pixels; a neighbour starting at 6
    // also begins at 11.
    const int right = MulDiv(units.x() + units.width(), m_baseX, 4);
    const int bottom = MulDiv(units.y() + units.height(), m_baseY, 8);
    return QRect(left, top, right - left, bottom - top);
}

QSize CDialogUnits::ToPixels(const QSize& units) const {
    return QSize(MulDiv(units.width(), m_baseX, 4), MulDiv(units.height(), m_baseY, 8));
}

QFont DialogFont(const CDialogTemplate& dialog) {
    QFont font(dialog.fontFace.isEmpty() ? QStringLiteral("MS Sans Serif") : dialog.fontFace);
    // 8 points become 10.67, rounded to 11 pixels.
    font.setPixelSize(MulDiv(dialog.fontPoints, 96, 72));
    return font;
}

void InstallDialogFontSubstitutes() {
    for (const char* face : {"MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2"}) {
        QFont::insertSubstitution(QString::fromLatin1(face), QStringLiteral("Liberation Sans"));
    }
}
