// The mistake check: which of the player's digits differ from the solution,
// marked without showing the right ones.
#include "game/line_text.h"
#include "game/puzzle_game.h"
#include "platform/desktop.h"

int CPuzzleGame::CheckForMistakes() {
    const CBoardState before = BoardState();
    int mistakes = 0;
    m_mistakes.Fill(0);
    for (int x = 0; x < Width(); ++x) {
        for (int y = 0; y < Height(); ++y) {
            const int digit = Cells()[x][y];
            if (digit >= 1 && digit <= 9 && digit != Solution()[x][y]) {
                m_mistakes[x][y] = 1;
                ++mistakes;
            }
        }
    }
    m_aidUsed = true;
    RecordMove(before); // Undo takes the marks away again
    return mistakes;
}

void CPuzzleGame::OnCheckForMistakes() {
    if (!AcceptsTaps() || m_handEntry) {
        return;
    }
    const int mistakes = CheckForMistakes();
    // The result stands in the information panel beside the marks, until the
    // board changes.
    const std::string text = mistakes == 0   ? desktop.LoadString(StringNoMistakes)
                             : mistakes == 1 ? desktop.LoadString(StringOneMistake)
                                             : FillNumbers(desktop.LoadString(StringMistakes),
                                                           {static_cast<uint32_t>(mistakes)});
    m_mistakeReport = CMistakeReport{text, BoardState()};
    desktop.RedrawMainWindow();
}

const std::string* CPuzzleGame::MistakeReportInView() const {
    if (!m_mistakeReport || m_solutionShown || m_mistakeReport->board != BoardState()) {
        return nullptr;
    }
    return &m_mistakeReport->text;
}
