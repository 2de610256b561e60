#pragma once

#include "engine/grid_text.h"
#include "game/puzzle_game.h"
#include "platform/desktop.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

// The desktop of the game commands: a message with the error icon goes to
// standard error, every other message to standard output, one line each; a
// question is answered Yes; the save and open dialogs answer with the paths
// the command was given; the window's controls do nothing.
class TCliDesktop : public platform::Desktop {
public:
    TCliDesktop(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {}

    platform::MessageAnswer ShowMessage(std::string_view text, std::string_view caption,
                                        platform::MessageIcon icon,
                                        platform::MessageButtons buttons) override;
    std::optional<std::string> AskSavePath(const platform::FileDialogSpec& dialog) override;
    std::optional<std::string> AskOpenPath(const platform::FileDialogSpec& dialog) override;
    void LetPendingMessagesThrough(int) override {}
    std::string LoadString(int id) override;
    void ShowPad(platform::PadLayout) override {}
    void SetPenLabel(std::string_view) override {}
    void SetStatusText(std::string_view) override {}
    void InvalidateMainWindow() override {}
    void RedrawMainWindow() override {}

    std::optional<std::string> savePath;
    std::optional<std::string> openPath;

private:
    std::ostream& m_out;
    std::ostream& m_err;
};

// The game object of a command, in the program's folder (its settings file is
// read as the window program reads it, and never written by a command).
std::unique_ptr<CPuzzleGame> MakeCliGame(TCliDesktop& desktop);

// The grid as played: clue cells with their sums, black cells, the digits in
// the white cells and "." for the empty ones.
TGridText PlayedGrid(const CPuzzleGame& game);

// The solution, one line per row: "#" for black cells, the digits, single
// spaces between cells.
std::string SolutionText(const CPuzzleGame& game);

// The size class of a side: 0 to 4 for 6, 7, 9, 12 and 14 and the sides
// below them.
int SizeIndexForSide(int side);
