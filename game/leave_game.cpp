// Leaving a game in progress and holding the clock.
#include "game/puzzle_game.h"
#include "platform/desktop.h"

bool CPuzzleGame::HasUnsavedMoves() const {
    if (!m_active || m_busy || m_solved || Width() <= 0 || Height() <= 0) {
        return false;
    }
    bool progress = false;
    for (int x = 0; x < Width() && !progress; ++x) {
        for (int y = 0; y < Height() && !progress; ++y) {
            const int cell = Cells()[x][y];
            if (m_handEntry) {
                progress = cell == CellBlack;
                continue;
            }
            const bool marked =
                cell == 0 && std::any_of(Marks()[x][y].begin() + 1, Marks()[x][y].end(),
                                         [](uint8_t mark) { return mark != 0; });
            progress = (cell >= 1 && cell <= 9 && Locked()[x][y] == 0) || marked;
        }
    }
    return progress && (!m_savedBoard || *m_savedBoard != BoardState());
}

bool CPuzzleGame::OfferToSaveGame() {
    if (!HasUnsavedMoves()) {
        return true;
    }
    switch (desktop.ShowMessage(desktop.LoadString(StringLeaveGameQuestion),
                                desktop.LoadString(StringAppName), platform::MessageIcon::Question,
                                platform::MessageButtons::SaveDiscardCancel)) {
    case platform::MessageAnswer::Save:
        // A save that was cancelled or failed keeps the game on the board.
        SavePuzzle();
        return !HasUnsavedMoves();
    case platform::MessageAnswer::Discard:
        return true;
    default:
        return false;
    }
}

void CPuzzleGame::OnPause() {
    if (m_play.paused) {
        m_play.paused = false;
    } else if (m_active && !m_busy && !m_solved && !m_handEntry && !m_solutionShown) {
        m_play.paused = true;
        m_play.flashOn = false;
        KeepGame(); // the time as it stands, should the program not come back
    }
    desktop.RedrawMainWindow();
}

namespace {
constexpr std::string_view ConflictMarksKey = "conflict-marks";
constexpr std::string_view InfoPanelKey = "info-panel";
} // namespace

bool CPuzzleGame::ConflictMarks() const {
    return m_preferences.Flag(ConflictMarksKey, true);
}

bool CPuzzleGame::InfoPanelShown() const {
    return m_preferences.Flag(InfoPanelKey, true);
}

// A preference that cannot be saved stays in effect for this run.
void CPuzzleGame::SetConflictMarks(bool shown) {
    m_preferences.SetFlag(ConflictMarksKey, shown);
    m_preferences.Save();
}

void CPuzzleGame::SetInfoPanelShown(bool shown) {
    m_preferences.SetFlag(InfoPanelKey, shown);
    m_preferences.Save();
}
