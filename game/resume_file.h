#pragma once

#include <string>

class CPuzzleGame;

// The file that keeps the game in progress: one line of UTF-16LE text, the
// puzzle file's line (the grid as the player left it, also while the solution
// is shown) followed by the state that a puzzle file leaves out:
//   resume SECONDS SOLVED HAND-ENTRY SOLUTION-SHOWN AID-USED LEVEL SEED PEN
// Flags are 0 or 1; LEVEL and SEED are those of a generated puzzle (LEVEL 0
// for a puzzle of unknown origin); PEN is the pad's choice (0 erase, 1 to 9,
// 88 the black cell).

//
// A board of another shape (not square, or more than 14 cells a side) is kept
// beside it, in the file of the same name ending ".sheet" instead (see
// KeptSheetPath): the same state line, in UTF-8 and ended by a line feed,
// followed by the board's puzzle sheet (engine/puzzle_sheet.h), whose time and
// origin equal the state's. Writing one removes the other; should both be
// there, the one changed last is read.

// The file beside resumePath that keeps a board a puzzle file cannot hold.
std::string KeptSheetPath(const std::string& resumePath);

// Writes the puzzle on the board and its state; false, with the reason, when
// the file cannot be written. The missing folders of the path are made first.
bool WriteResumeFile(const CPuzzleGame& game, const std::string& path, std::string& reason);

enum class ResumeRead {
    Resumed, // the game is on the board as it was left
    NoFile,  // nothing to resume
    Broken,  // the file is not one this program wrote; the game is untouched
};
