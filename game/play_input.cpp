// Taps on the board: digits, erasing, pencil marks, clue cells written in by
// hand, refused doubles and the combination lists of clue cells.

#include "game/puzzle_game.h"
#include "platform/desktop.h"

#include <string>

namespace {

// Writes one line per combination with a comma after every digit, the last included: 1 and 3
// become "1,3," and a line break. CombinationsText strips that last comma afterwards. Both loops
// are capped, so a larger count or length in the record can't read past the limits.
void AppendCombinations(std::string& text, const CRunRecord& run) {
    for (int j = 0; j < run.count && j < MaxRunCombinations; ++j) {
        for (int p = 0; p < run.length && p < 9; ++p) {
            text += std::to_string(run.combinations[j][p]);
            text += ',';
        }
        text += '\n';
    }
}

} // namespace

// Tests the pixel against each cell's interior, using the origin and cell size of the current
// layout. Grid lines belong to no cell: with origin 0 and S = 20, pixels 1 to 19 hit column 0, 20
// misses and 21 to 39 hit column 1. On a miss x and y keep their values, and a cell size of 0 hits
// nothing.
bool CPuzzleGame::HitCell(int px, int py, int& x, int& y) const {
    const int S = Layout().m_cellSize;
    for (int j = 0; j < Height(); ++j) {
        for (int i = 0; i < Width(); ++i) {
            const int x0 = Layout().m_originX + i * S;
            const int y0 = Layout().m_originY + j * S;
            if (x0 + 1 <= px && px <= x0 + S - 1 && y0 + 1 <= py && py <= y0 + S - 1) {
                x = i;
                y = j;
                return true;
            }
        }
    }
    return false;
}

void CPuzzleGame::ToggleMark(int x, int y, int slot, bool always) {
    // Slot k names mark byte k - 1; there are only ten.
    if (slot < 1 || slot > MarkSlots) {
        return;
    }
    // The digit goes even when the mark below is then left alone.
    m_puzzle.SetCell(x, y, 0);
    if (m_marksShown || always) {
        m_puzzle.SetMark(x, y, slot - 1, Marks()[x][y][static_cast<size_t>(slot - 1)] == 0);
    }
}

void CPuzzleGame::FlashConflict(int x, int y) {
    const int digit = m_play.pen;
    if (Cells()[x][y] == digit) {
        return;
    }
    int i = x;
    int j = y;
    // i and j go in as the tapped cell and come back as the cell to flash; a negative one starts
    // no flash.
    CandidateFinder().FindDigitInRuns(digit, i, j);
    if (i >= 0 && j >= 0) {
        m_play.flashX = i;
        m_play.flashY = j;
        m_play.flashOn = true;
    }
}

void CPuzzleGame::EndFlash() {
    m_play.flashOn = false;
}

std::string CPuzzleGame::CombinationsText(int x, int y) {
    const int across = AcrossRunIndex()[x][y];
    const int down = DownRunIndex()[x][y];
    std::string text;
    if (across >= 0 && across < static_cast<int>(AllRunCombinations().size())) {
        text += desktop.LoadString(StringHorizontalCombinations);
        text += "\n\n";
        AppendCombinations(text, AllRunCombinations()[static_cast<size_t>(across)]);
    }
    if (down >= 0 && down < static_cast<int>(AllRunCombinations().size())) {
        if (!text.empty()) {
            // The block above already ends in a line break, so this one leaves an empty line
            // between the two.
            text += '\n';
        }
        text += desktop.LoadString(StringVerticalCombinations);
        text += "\n\n";
        AppendCombinations(text, AllRunCombinations()[static_cast<size_t>(down)]);
    }
    // Drop the comma after the last digit of each line.
    for (size_t at = text.find(",\n"); at != std::string::npos; at = text.find(",\n", at)) {
        // After the erase, at stands on the line break, so the next search goes on from there.
        text.erase(at, 1);
    }
    return text;
}

bool CPuzzleGame::ShowCombinations(int x, int y) {
    if (AcrossRunIndex()[x][y] == -1 && DownRunIndex()[x][y] == -1) {
        return false;
    }
    desktop.ShowMessage(CombinationsText(x, y), desktop.LoadString(StringAppName),
                        platform::MessageIcon::Information, platform::MessageButtons::Ok);
    return true;
}

bool CPuzzleGame::AcceptsTaps() const {
    return m_active && !m_solved && !m_solutionShown && !m_busy && !m_play.paused;
}

CPuzzleGame::TapResult CPuzzleGame::OnLButtonDown(int px, int py, bool tapAndHold) {
    int x = 0;
    int y = 0;
    if (!AcceptsTaps() || !HitCell(px, py, x, y)) {
        return TapResult::Ignored;
    }
    PlaceCursor(x, y); // a tap takes the keyboard's cursor along
    return TapCell(x, y, tapAndHold);
}

CPuzzleGame::TapResult CPuzzleGame::TapCell(int x, int y, bool tapAndHold) {
    // Copied before the tap is applied, because ApplyTapAt edits the board in place. Changed is
    // also returned for some taps that alter nothing, such as one on a locked cell.
    const CBoardState before = BoardState();
    const TapResult result = ApplyTapAt(x, y, tapAndHold);
    if (result == TapResult::Changed) {
        RecordMove(before);
    }
    RefreshStatus();
    return result;
}

CPuzzleGame::TapResult CPuzzleGame::ApplyTapAt(int x, int y, bool tapAndHold) {
    // Checked here as well as in OnLButtonDown, since TapCell passes its coordinates on unchecked;
    // the grids are indexed right after.
    if (!AcceptsTaps() || x < 0 || x >= Width() || y < 0 || y >= Height()) {
        return TapResult::Ignored;
    }
    const bool black = Cells()[x][y] == CellBlack;

    if (tapAndHold) {
        if (black) {
            return TapResult::Changed;
        }
        // Holding calls off a pending pick without revealing anything, while a plain tap uses it
        // up.
        if (m_play.pickPending) {
            m_play.pickPending = false;
            return TapResult::Changed;
        }
        // The black-cell pen names no mark: its tap-and-hold leaves the cell alone.
        if (Locked()[x][y] != 0 || m_play.pen == PenBlack) {
            return TapResult::Changed;
        }
        // The slot is one above the digit: pen 5 gives slot 6, which toggles mark byte 5.
        ToggleMark(x, y, m_play.pen + 1, true);
        // Left on, the next digit entered would clear and recompute all marks, losing the edit.
        m_marksShown = false; // marks edited by hand end the automatic marks
        return TapResult::Changed;
    }

    if (black && !m_handEntry) {
        return ShowCombinations(x, y) ? TapResult::Shown : TapResult::Changed;
    }
    // Tested before the pending pick, so a tap on a locked cell leaves the pick waiting for
    // another.
    if (Locked()[x][y] != 0) {
        return TapResult::Changed;
    }
    if (m_play.pickPending) {
        RevealCell(x, y);
        m_play.pickPending = false;
        return TapResult::Changed;
    }
    if (m_play.pen == PenErase) {
        m_puzzle.SetCell(x, y, 0);
        ClearMarks(x, y);
        return TapResult::Changed;
    }
    if (m_play.pen == PenBlack) {
        if (const std::optional<platform::CrossSums> sums =
                desktop.AskCrossSums(CrossSumsAt(x, y))) {
            OnCrossSumEntered(x, y, sums->across, sums->down);
        }
        return TapResult::Changed;
    }
    if (m_play.pen >= 1 && m_play.pen <= 9) {
        // Refused before anything is edited, so the cell keeps its digit and marks, and Flashed
        // keeps TapCell from recording a move.
        if (m_settings.m_preventDoubles && CandidateFinder().IsDigitInRuns(m_play.pen, x, y)) {
            FlashConflict(x, y);
            return TapResult::Flashed;
        }
        ClearMarks(x, y);
        m_puzzle.SetCell(x, y, static_cast<int8_t>(m_play.pen));
        // Recomputed only after the digit is set, so that the marks reflect it.
        if (m_marksShown) {
            ClearMarksAll();
            ComputeMarks();
        }
    }
    return TapResult::Changed;
}
