#pragma once

#include "engine/grid_text.h"

#include <string>
#include <string_view>

// Grid text as published puzzle sets write it, beside the program's own: "x",
// "X", "-" or "#" for a black cell; "0", "." or "_" for an empty white cell, a
// digit 1 to 9 for a white cell holding it; a clue cell as two sums around "\"
// or "/", either side empty (or 0) when absent. Cells are separated by blanks
// (spaces, tabs), or by "," or "|" with blanks around them allowed; with "," or
// "|" a separator at the start or the end of a line is ignored.

// Which side of a clue's mark holds the down sum: "17\4" is down 17 across 4
// with DownAcross, down 4 across 17 with AcrossDown. Nothing in the text tells.
enum class TClueOrder { DownAcross, AcrossDown };

// Reads any of those forms. The separator and the clue mark are found in the
// text; a text that uses both "," and "|", or both "\" and "/", is refused as
// ambiguous. False, with a one-line reason in error, for anything that is not a
// rectangle of cells; grid is then left as it was. A text the program's own
// ReadGridText takes is read to the same grid with DownAcross.
bool ReadGridTextVariant(std::string_view text, TClueOrder order, TGridText& grid,
                         std::string& error);
