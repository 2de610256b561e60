#pragma once

#include <QFont>

// The fonts of the board and the pen label: face "Times New Roman" (on Linux
// its metric-compatible free substitute) at weight 800, sized so that the
// character cell, ascent plus descent, is height pixels high.
QFont MakeFont(int height);
