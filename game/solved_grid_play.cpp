// A solved grid made elsewhere, started as a new game starts its puzzle.
#include "game/puzzle_game.h"
#include "platform/desktop.h"

#include <algorithm>

void CPuzzleGame::PlaySolvedGrid(int gridWidth, int gridHeight, std::span<const int32_t> values) {
    if (gridWidth < MinGameSide || gridWidth > MaxGameSide || gridHeight < MinGameSide ||
        gridHeight > MaxGameSide || values.size() < static_cast<size_t>(gridWidth * gridHeight)) {
        return;
    }
    m_sizeIndex = SizeIndexForSide(std::max(gridWidth, gridHeight));
    m_handEntry = false;
    m_marksShown = false;
    ResetProgress();
    InstallSolvedGrid(gridWidth, gridHeight, values);
    UpdatePadVisibility();
    m_play.viewState = ViewPlaying;
    desktop.RedrawMainWindow();
}
