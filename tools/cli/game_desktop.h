#pragma once

#include "engine/grid_text.h"
#include "game/puzzle_game.h"
#include "platform/headless_desktop.h"

#include <iosfwd>
#include <memory>
#include <string>

// The desktop of the game commands, a headless one: a message with the error
// icon goes to err, every other message to out, one line each; a question is
// answered Yes; the save and open dialogs answer with the paths the command
// sets in savePath and openPath.
platform::HeadlessDesktop MakeCliDesktop(std::ostream& out, std::ostream& err);

// The game object of a command, in the program's folder (its settings file is
// read as the window program reads it, and never written by a command).
std::unique_ptr<CPuzzleGame> MakeCliGame(platform::Desktop& desktop);

// The grid as played: clue cells with their sums, black cells, the digits in
// the white cells and "." for the empty ones.
TGridText PlayedGrid(const CPuzzleGame& game);

// The solution, one line per row: "#" for black cells, the digits, single
// spaces between cells.
std::string SolutionText(const CPuzzleGame& game);

// Opens the puzzle file as Open Puzzle does; when it is refused, a line
// "tessarine-cli COMMAND: PATH: REASON" follows the game's own message on err.
bool OpenPuzzleFile(CPuzzleGame& game, platform::HeadlessDesktop& desktop, std::string_view command,
                    const std::string& path, std::ostream& err);
