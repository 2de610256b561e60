#pragma once

#include <functional>

class CPuzzleGame;
class QPrinter;
class QWidget;

// File > Print: asks whether the solution comes on a second page (when the
// puzzle has one), then shows the print dialog and prints. askPrinter runs the
// dialog on the printer and says whether to print; by default QPrintDialog.
void PrintPuzzle(CPuzzleGame& game, QWidget* parent,
                 const std::function<bool(QPrinter&)>& askPrinter = {});

// File > Export: asks whether the solution comes too, then for a file name,
// and writes the puzzle as PDF, or as SVG for a name ending in ".svg".
void ExportPuzzle(CPuzzleGame& game);
