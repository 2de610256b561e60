#pragma once

#include "ui/resource_text.h"

#include <QFont>
#include <QRect>
#include <QSize>

// Dialog units: templates give every rectangle in quarters of the dialog
// font's average character width and eighths of its height, so that a layout
// follows its font.
class CDialogUnits {
public:
    // The base units of a font: the average width of the 52 letters, rounded,
    // and the font's height.
    explicit CDialogUnits(const QFont& font);
    CDialogUnits(int baseX, int baseY) : m_baseX(baseX), m_baseY(baseY) {}

    int BaseX() const { return m_baseX; }
    int BaseY() const { return m_baseY; }

    // Edges are converted one by one, rounded to the nearest pixel, so that
    // rectangles that touch in dialog units touch in pixels.
    QRect ToPixels(const QRect& units) const;
    QSize ToPixels(const QSize& units) const;

private:
    int m_baseX;
    int m_baseY;
};

// The font of a template at 96 dots per inch, through the substitutes below.
QFont DialogFont(const CDialogTemplate& dialog);

// Maps the handheld's dialog faces ("MS Sans Serif", "MS Shell Dlg") onto
// Liberation Sans, which fontconfig does not do by itself. Call once before
// the first dialog.
void InstallDialogFontSubstitutes();
