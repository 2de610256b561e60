#pragma once

#include "engine/puzzle_sheet.h"
#include "game/printed_puzzle.h"

// The puzzle of a sheet as it goes on paper: its clue cells and, when the
// sheet knows it, the solution, without what the player has entered; the
// title as the game's, with the sheet's origin.
TPrintedPuzzle PrintedPuzzle(const TPuzzleSheet& sheet, platform::Desktop& desktop);
