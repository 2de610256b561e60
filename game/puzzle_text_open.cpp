// File > Open of the window: besides puzzle files and sheets, puzzles typed
// as text (grid text in the forms published sets use, board text, an
// address), whose clues are checked as Check & Play does.
#include "engine/puzzle_text.h"
#include "game/line_text.h"
#include "game/puzzle_file.h"
#include "game/puzzle_game.h"
#include "platform/desktop.h"
#include "platform/escaped_text.h"
#include "platform/files.h"
#include "resources/resource_ids.h"

namespace {

// The same bound as a sheet's: a 50 x 50 grid text takes far less.
constexpr size_t MaxPuzzleTextBytes = MaxPuzzleSheetBytes;
constexpr size_t MaxFirstLineBytes = 20000;
constexpr uint32_t OpenDialogFlags = 0x1804;

platform::FileDialogSpec OpenWithTextDialog(platform::Desktop& desktop) {
    const std::string texts = desktop.LoadString(StringPuzzleTextFilter) +
                              " (*.txt *.grid *.board *.csv)|*.txt;*.grid;*.board;*.csv|";
    return {"Tessarine Puzzles (*.kpz *.tessarine)|*.kpz;*.tessarine|"
            "Tessarine Puzzle (*.kpz)|*.kpz|"
            "Tessarine Puzzle Sheet (*.tessarine)|*.tessarine|" +
                texts + desktop.LoadString(StringAllFilesFilter) + " (*)|*||",
            "kpz",
            OpenDialogFlags,
            {}};
}

// Typed text, as opposed to a puzzle file (UTF-16, starting with "wksf") or a
// sheet, told by its first line: something there, no zero byte, neither
// start.
bool LooksLikeTypedText(platform::ReadResult read, const std::string& firstLine) {
    return (read == platform::ReadResult::Read || read == platform::ReadResult::TooLong) &&
           !firstLine.empty() && firstLine.find('\0') == std::string::npos &&
           !firstLine.starts_with("wksf") && !LooksLikePuzzleSheet(firstLine);
}

void ShowTextError(platform::Desktop& desktop, const std::string& text) {
    desktop.ShowMessage(text, desktop.LoadString(StringAppName), platform::MessageIcon::Error,
                        platform::MessageButtons::Ok);
}

} // namespace

bool CPuzzleGame::OpenPuzzleOrText() {
    const std::optional<std::string> path = desktop.AskOpenPath(OpenWithTextDialog(desktop));
    if (!path) {
        return true;
    }
    std::string bytes;
    const platform::ReadResult read = platform::ReadFirstLine(*path, MaxFirstLineBytes, bytes);
    if (!LooksLikeTypedText(read, bytes)) {
        return OpenPuzzleFile(*path);
    }
    const platform::ReadResult whole = platform::ReadFile(*path, MaxPuzzleTextBytes, bytes);
    if (whole != platform::ReadResult::Read) {
        ShowTextError(desktop, FillStrings(desktop.LoadString(StringPuzzleTextRefused),
                                           {platform::ReadFailureText(whole, MaxPuzzleTextBytes)}));
        return false;
    }
    return OpenPuzzleText(bytes);
}

bool CPuzzleGame::OpenPuzzleText(const std::string& text) {
    if (m_busy) {
        return false;
    }
    // Everything is read before the board is touched, so that a refused text
    // leaves the game as it was.
    TPuzzleInput input;
    std::string error;
    TGridText grid;
    const bool read = ReadPuzzleInput(text, TInputFormat::Detect, true, input, error) &&
                      (!input.boardText || ReadBoardTextGrid(input.board, grid, error));
    if (!read) {
        ShowTextError(desktop, FillStrings(desktop.LoadString(StringPuzzleTextRefused),
                                           {platform::EscapedText(error)}));
        return false;
    }
    if (input.sheet) {
        return InstallPuzzleSheet(*input.sheet); // every sheet read fits the game's boards
    }
    if (!input.boardText) {
        grid = std::move(input.grid);
    }
    const auto fits = [](uint32_t side) {
        return side >= static_cast<uint32_t>(MinGameSide) &&
               side <= static_cast<uint32_t>(MaxGameSide);
    };
    if (!fits(grid.columns) || !fits(grid.rows)) {
        ShowTextError(desktop, FillNumbers(desktop.LoadString(StringPuzzleTextSize),
                                           {grid.columns, grid.rows, MinGameSide, MaxGameSide}));
        return false;
    }
    CheckAndPlayClues(grid);
    return true;
}

void CPuzzleGame::CheckAndPlayClues(const TGridText& grid) {
    const int columns = static_cast<int>(grid.columns);
    const int rows = static_cast<int>(grid.rows);
    OnEnterByHand(columns, rows);
    if (Width() != columns || Height() != rows) {
        return; // a size the game does not hold
    }
    SetPen(PenBlack);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const TGridCell& cell = grid.cells[static_cast<size_t>(y * columns + x)];
            if (cell.black) {
                OnCrossSumEntered(x, y, cell.acrossSum, cell.downSum);
            }
        }
    }
    OnCheckAndPlay();
}
