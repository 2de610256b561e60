#pragma once

#include <cstdint>

// Values of CPlayState::pen, the digit pad's choice; 1 to 9 are digits.
inline constexpr int32_t PenNone = -1;
inline constexpr int32_t PenErase = 0;
inline constexpr int32_t PenBlack = 88; // the character X

// Values of CPlayState::viewState: what the board shows, which decides the
// menu's states.
inline constexpr int32_t ViewNone = 0;
inline constexpr int32_t ViewHandEntry = 1;
inline constexpr int32_t ViewSolution = 2;
inline constexpr int32_t ViewSolved = 3;
inline constexpr int32_t ViewPlaying = 4;

// How the player is at the board, apart from the puzzle: the pen, the
// cursor, the view, the pause and the short-lived cues. Undo does not touch it.
struct CPlayState {
    int32_t pen = PenNone;
    // The next tap picks the cell to reveal (Show Desired Cell).
    bool pickPending = false;
    int32_t viewState = ViewNone;
    // The keyboard's cursor cell, kept within the board when used; it shows
    // from the first tap or key on a puzzle. markMode: digit keys toggle
    // pencil marks instead of writing.
    int32_t cursorX = 1;
    int32_t cursorY = 1;
    bool cursorShown = false;
    bool markMode = false;
    // The clock and the board are held: the board is covered, taps are refused.
    bool paused = false;
    // Steps left of the short highlight that shows a puzzle just solved; the
    // window counts them down.
    int32_t solvedHighlight = 0;
    // The red flash of a refused digit, which the play field ends after a second.
    int32_t flashX = 0;
    int32_t flashY = 0;
    bool flashOn = false;
};
