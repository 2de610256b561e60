// A chosen solved grid played as New Game plays the generator's.
#include "game/puzzle_game.h"
#include "platform/desktop.h"

#include <algorithm>

bool CPuzzleGame::PlaySolvedGrid(int gridWidth, int gridHeight, std::span<const int32_t> values) {
    if (gridWidth < MinGameSide || gridWidth > MaxGameSide || gridHeight < MinGameSide ||
        gridHeight > MaxGameSide ||
        values.size() < static_cast<size_t>(gridWidth) * static_cast<size_t>(gridHeight)) {
        return false;
    }
    // The steps of OnNewGame around the generator.
    m_puzzle.SetSizeIndex(SizeIndexForSide(std::max(gridWidth, gridHeight)));
    m_active = false;
    m_marksShown = false;
    m_handEntry = false;
    ResetProgress();
    InstallSolvedGrid(gridWidth, gridHeight, values);
    m_play.viewState = ViewPlaying;
    UpdatePadVisibility();
    desktop.RedrawMainWindow();
    return true;
}
