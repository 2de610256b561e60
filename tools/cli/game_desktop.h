#pragma once

#include "engine/grid_text.h"
#include "game/puzzle_game.h"
#include "platform/headless_desktop.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

// The game object of one command, on a headless desktop: the open and save
// dialogs answer with the command's files, a question is answered Yes, and the
// game's messages become the command's own lines: a refusal one line on err,
// "tessarine-cli COMMAND: ...", with the reason a file cannot be opened, the
// window's words of success nothing. The
// game lives in the program's folder: its settings file is read as the window
// program reads it, and never written by a command.
class CCliGame {
public:
    CCliGame(std::string_view command, std::ostream& out, std::ostream& err);
    CCliGame(const CCliGame&) = delete;
    CCliGame& operator=(const CCliGame&) = delete;

    CPuzzleGame& Game() { return *m_game; }
    platform::HeadlessDesktop& Desktop() { return m_desktop; }

    // Opens a puzzle file as Open Puzzle does; "-" reads it from in. False
    // after a line on err.
    bool Open(const std::string& name, std::istream& in);
    // Opens a puzzle file whose bytes were read already, named name in messages.
    bool OpenRead(const std::string& name, const std::string& bytes);
    // Saves the puzzle as Save Puzzle does; "-" writes it to out. False after
    // a line on err.
    bool Save(const std::string& name, std::ostream& out);
    // The file named in the messages about the puzzle (the one read, by default).
    void SetPuzzleName(const std::string& name) { m_puzzleName = name; }

private:
    void OnMessage(const platform::ShownMessage& message);
    // ": REASON" when the puzzle file named cannot be read, otherwise empty.
    std::string OpenFailureReason() const;

    std::string m_command;
    std::ostream& m_out;
    std::ostream& m_err;
    platform::HeadlessDesktop m_desktop;
    std::unique_ptr<CPuzzleGame> m_game;
    std::string m_puzzleName;
    std::string m_savedName;
};

// The grid as played: clue cells with their sums, black cells, the digits in
// the white cells and "." for the empty ones.
TGridText PlayedGrid(const CPuzzleGame& game);

// The solution, one line per row: "#" for black cells, the digits, single
// spaces between cells.
std::string SolutionText(const CPuzzleGame& game);
