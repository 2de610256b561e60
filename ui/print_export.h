#pragma once

#include <functional>
#include <string>

class CPuzzleGame;
class QPrinter;
class QWidget;

// File > Print: asks whether the solution comes on a second page (when the
// puzzle has one; Cancel prints nothing), then shows the print dialog and prints. askPrinter runs
// the dialog on the printer and says whether to print; by default QPrintDialog.
void PrintPuzzle(CPuzzleGame& game, QWidget* parent,
                 const std::function<bool(QPrinter&)>& askPrinter = {});

// File > Export: asks whether the solution comes too (or to cancel), then for
// a file name, suggesting SuggestedExportName, and writes the puzzle as PDF,
// or as SVG for a name ending in ".svg".
void ExportPuzzle(CPuzzleGame& game);
// "tessarine-9x9-level2-seed1234.pdf" for a generated puzzle whose origin is
// known, "tessarine-9x9.pdf" otherwise.
std::string SuggestedExportName(const CPuzzleGame& game);
