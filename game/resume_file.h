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

// Writes the puzzle on the board and its state; false, with the reason, when
// the file cannot be written. The missing folders of the path are made first.
bool WriteResumeFile(const CPuzzleGame& game, const std::string& path, std::string& reason);

enum class ResumeRead {
    Resumed, // the game is on the board as it was left
    NoFile,  // nothing to resume
    Broken,  // the file is not one this program wrote; the game is untouched
};
ResumeRead ReadResumeFile(CPuzzleGame& game, const std::string& path);
