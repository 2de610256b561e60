#pragma once

#include "game/puzzle_game.h"

#include <string>
#include <string_view>
#include <vector>

// The line of a puzzle file, shared by Save and Open Puzzle and by the file
// that keeps the game in progress.

// A puzzle file holds square boards of 2 to 14 cells a side.
inline constexpr int PuzzleFileLargestSide = 14;
bool FitsPuzzleFile(int width, int height);

// Everything a puzzle file gives, read completely before the game is touched;
// also what a sheet gives, for boards of any shape the game holds.
struct CPuzzleFileContent : CPuzzleGrids {
    bool marksOff = false;
};

// The file's line for the puzzle on the board, without the line feed, with
// cells as the grid as played.
std::string PuzzleFileLine(const CPuzzleGame& game, const CCellGrid& cells);

// Reads the tokens of a puzzle file's line; false when the file is not one the
// game can hold. used, when given, receives the number of tokens the puzzle
// took, so that a caller can read what follows them.
bool ReadPuzzleTokens(const std::vector<std::string_view>& tokens, CPuzzleFileContent& content,
                      size_t* used = nullptr);

// Why a board that a puzzle file cannot hold cannot be written as a sheet
// either: sheetError is the sheet reader's reason.
std::string BoardBeyondFilesReason(const CPuzzleGame& game, const std::string& sheetError);
