#pragma once

#include "engine/puzzle_sheet.h"
#include "tools/cli/game_desktop.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

// Opens FILE of show and export: a sheet (a .tessarine file) into sheet, any
// other file into the game as Open Puzzle does; "-" reads from in. False after
// a line on err; a refused sheet's line names the line of the file and why.
bool OpenSavedPuzzle(CCliGame& cli, std::string_view command, const std::string& name,
                     std::istream& in, std::ostream& err, std::optional<TPuzzleSheet>& sheet);

// Gives the sheet its solution when its clues have exactly one that a search
// of bounded work finds; the sheet stays without one otherwise.
void AddUniqueSolution(TPuzzleSheet& sheet);

// Whether OUT names a sheet: it ends in ".tessarine", in any case.
bool IsSheetPath(const std::string& path);
// Whether OUT names a puzzle file: it ends in ".kpz", in any case.
bool IsKpzPath(const std::string& path);

// Writes the sheet to path, "-" standard output, replacing a file only once it
// is complete. False after a line on err.
bool WriteSheetFile(std::string_view command, const TPuzzleSheet& sheet, const std::string& path,
                    std::ostream& out, std::ostream& err);

// The sheet's solution, one line per row as SolutionText writes the game's.
std::string SheetSolutionText(const TPuzzleSheet& sheet);
