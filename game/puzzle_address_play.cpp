// Puzzles shared as addresses: File > Open Address, a pasted address on the
// start screen, and File > Copy Address.
#include "engine/puzzle_address.h"
#include "game/line_text.h"
#include "game/puzzle_game.h"
#include "platform/desktop.h"
#include "resources/resource_ids.h"

namespace {

void ShowAddressError(platform::Desktop& desktop, const std::string& text) {
    desktop.ShowMessage(text, desktop.LoadString(StringAppName), platform::MessageIcon::Error,
                        platform::MessageButtons::Ok);
}

} // namespace

void CPuzzleGame::OnOpenAddress(const std::string& text) {
    if (m_busy) {
        return;
    }
    // The address is read before anything is asked, so that a bad one
    // leaves the game as it was.
    TGridText grid;
    std::string reason;
    if (!ReadPuzzleAddress(text, grid, reason)) {
        ShowAddressError(desktop, FillStrings(desktop.LoadString(StringAddressRefused), {reason}));
        return;
    }
    const int columns = static_cast<int>(grid.columns);
    const int rows = static_cast<int>(grid.rows);
    if (columns < MinGameSide || columns > MaxGameSide || rows < MinGameSide ||
        rows > MaxGameSide) {
        ShowAddressError(desktop, FillNumbers(desktop.LoadString(StringAddressTooLarge),
                                              {grid.columns, grid.rows, MaxGameSide}));
        return;
    }
    if (!OfferToSaveGame()) {
        return;
    }
    // The clues are written in and checked as Check & Play does, which finds
    // the solution and puts the puzzle in play, or says why it cannot.
    CheckAndPlayClues(grid);
}

bool CPuzzleGame::CanCopyAddress() const {
    return m_active && m_play.viewState != ViewNone;
}

std::optional<std::string> CPuzzleGame::OnCopyAddress() {
    if (!CanCopyAddress()) {
        return std::nullopt;
    }
    // The clue cells are black in the grid as played, the solution shown or not.
    TGridText grid;
    grid.rows = static_cast<uint32_t>(Height());
    grid.columns = static_cast<uint32_t>(Width());
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x) {
            TGridCell cell;
            cell.black = Cells()[x][y] == CellBlack;
            if (cell.black) {
                cell.acrossSum = AcrossSums()[x][y];
                cell.downSum = DownSums()[x][y];
            }
            grid.cells.push_back(cell);
        }
    }
    std::string address;
    std::string reason;
    if (!WritePuzzleAddress(grid, address, reason)) {
        ShowAddressError(desktop, FillStrings(desktop.LoadString(StringNoAddress), {reason}));
        return std::nullopt;
    }
    return address;
}
