#pragma once

#include <QRect>
#include <QString>
#include <optional>
#include <string_view>

// Where the main window opens: a size that suits the puzzle's side within the
// screen's available area, or the place it was left at, kept on screen.
namespace window_geometry {

// Room kept for what the desktop adds around a window before it is known:
// the title bar above, a border on the other sides.
inline constexpr int TitleAllowance = 40;
inline constexpr int BorderAllowance = 8;
// The cell size a new window aims at: marks, digits and sums read with room
// to spare.
inline constexpr int ComfortableCell = 48;

// The client size, below the menu bar, for a board of columns x rows cells:
// large enough for comfortable cells and never smaller than the classic
// opening size, in the proportions of the window's layout and wider where the
// columns need it, shrunk where needed so that the whole window with its
// frame fits the available area.
QSize OpeningClientSize(int columns, int rows, const QRect& available, int menuHeight);
// The smallest client size whose board has cells of cell pixels, shrunk in
// the same way where the available area is smaller.
QSize ClientSizeForCells(int columns, int rows, int cell, const QRect& available, int menuHeight);

// The client geometry centred in the available area.
QRect Centred(QSize client, int menuHeight, const QRect& available);

// A client geometry moved, and shrunk where it must be, so that the window
// and the frame around it (frame: its margins, or the allowances while the
// frame is unknown) lie within the available area.
QRect KeptOnScreen(QRect client, const QMargins& frame, const QRect& available);

// The keys of the window's place in preferences.ini.
inline constexpr std::string_view GeometryKey = "window-geometry";
inline constexpr std::string_view MaximizedKey = "window-maximized";
inline constexpr std::string_view ZoomKey = "zoom";

// The text form of a geometry in the settings: "x,y,width,height".
QString GeometryText(const QRect& geometry);
std::optional<QRect> ParseGeometry(std::string_view text);

} // namespace window_geometry
