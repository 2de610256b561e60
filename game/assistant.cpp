#include "game/puzzle_game.h"
#include "platform/desktop.h"
#include "platform/random.h"

#include <algorithm>

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {
constexpr int RandomCellDraws = 50000;
}

void CCandidateFinder::Attach(const CCellGrid* cells, int32_t gridWidth, int32_t gridHeight) {
    grid = cells;
    width = gridWidth;
    height = gridHeight;
}

bool CCandidateFinder::IsCandidate(int digit, int x, int y) const {
    if (IsDigitInRuns(digit, x, y)) {
        return false;
    }
    return FitsDownRun(digit, x, y) && FitsAcrossRun(digit, x, y);
}

namespace {
// The digits standing in the run through the cell: walking back from the cell
// itself to the first black cell, the first row or column not examined, and on
// from the next cell to the first black cell or the edge.
uint16_t DigitsInRun(const CCellGrid& grid, int x, int y, int dx, int dy, int width, int height) {
    uint16_t digits = 0;
    auto add = [&](int i, int j) {
        const int value = grid[i][j];
        if (value >= 1 && value <= 9) {
            digits = static_cast<uint16_t>(digits | (1u << value));
        }
    };
    for (int i = x, j = y; i >= dx && j >= dy && grid[i][j] != CellBlack; i -= dx, j -= dy) {
        add(i, j);
    }
    for (int i = x + dx, j = y + dy; i < width && j < height && grid[i][j] != CellBlack;
         i += dx, j += dy) {
        add(i, j);
    }
    return digits;
}
} // namespace

bool CCandidateFinder::CombinationHasDigit(int digit, int run, int combination) const {
    if (run < 0 || run >= game.m_runCount || combination < 0 || combination >= MaxRunCombinations) {
        return false;
    }
    const CRunRecord& record = game.m_runs[static_cast<size_t>(run)];
    const int length = std::min(record.length, 9);
    for (int p = 0; p < length; ++p) {
        if (record.combinations[static_cast<size_t>(combination)][static_cast<size_t>(p)] ==
            digit) {
            return true;
        }
    }
    return false;
}

namespace {
// True when a combination of the run holds the digit and every digit of
// required; a clue position or run index of -1 fits nothing.
bool RunFits(const CCandidateFinder& finder, const CCluePosition& clue,
             const CGrid<int32_t>& runIndex, int digit, uint16_t required) {
    if (!runIndex.Contains(clue.x, clue.y)) {
        return false;
    }
    const int run = runIndex[clue.x][clue.y];
    if (run < 0 || run >= finder.game.m_runCount) {
        return false;
    }
    const int count = finder.game.m_runs[static_cast<size_t>(run)].count;
    for (int j = 0; j < count; ++j) {
        bool all = finder.CombinationHasDigit(digit, run, j);
        for (int e = 1; e <= 9 && all; ++e) {
            if ((required >> e) & 1u) {
                all = finder.CombinationHasDigit(e, run, j);
            }
        }
        if (all) {
            return true;
        }
    }
    return false;
}
} // namespace

bool CCandidateFinder::FitsDownRun(int digit, int x, int y) const {
    if (grid == nullptr || x < 0 || x >= width || y < 0 || y >= height) {
        return false;
    }
    return RunFits(*this, game.m_downClueOf[x][y], game.m_downRun, digit,
                   DigitsInRun(*grid, x, y, 0, 1, width, height));
}

bool CCandidateFinder::FitsAcrossRun(int digit, int x, int y) const {
    if (grid == nullptr || x < 0 || x >= width || y < 0 || y >= height) {
        return false;
    }
    return RunFits(*this, game.m_acrossClueOf[x][y], game.m_acrossRun, digit,
                   DigitsInRun(*grid, x, y, 1, 0, width, height));
}

bool CCandidateFinder::IsDigitInRuns(int digit, int x, int y) const {
    int i = x;
    int j = y;
    return FindDigitInRuns(digit, i, j);
}

bool CCandidateFinder::FindDigitInRuns(int digit, int& x, int& y) const {
    if (grid == nullptr || x < 0 || x >= width || y < 0 || y >= height) {
        return false;
    }
    const CCellGrid& cells = *grid;
    if (cells[x][y] == CellBlack || digit < 1 || digit > 9) {
        return false;
    }
    // Up from the cell itself to row 1, down to the last row, left from the
    // cell itself to column 1, right to the last column; each walk stops at a
    // black cell.
    for (int j = y; j >= 1 && cells[x][j] != CellBlack; --j) {
        if (cells[x][j] == digit) {
            y = j;
            return true;
        }
    }
    for (int j = y + 1; j < height && cells[x][j] != CellBlack; ++j) {
        if (cells[x][j] == digit) {
            y = j;
            return true;
        }
    }
    for (int i = x; i >= 1 && cells[i][y] != CellBlack; --i) {
        if (cells[i][y] == digit) {
            x = i;
            return true;
        }
    }
    for (int i = x + 1; i < width && cells[i][y] != CellBlack; ++i) {
        if (cells[i][y] == digit) {
            x = i;
            return true;
        }
    }
    return false;
}

void CPuzzleGame::ShowRandomCell() {
    if (m_handEntry) {
        desktop.ShowMessage(desktop.LoadString(StringOnlyGeneratedGrids),
                            desktop.LoadString(StringAppName), MessageIcon::Error,
                            MessageButtons::Ok);
        return;
    }
    if (m_solved || !m_active || m_width <= 0 || m_height <= 0) {
        return;
    }
    for (int draw = 0; draw < RandomCellDraws; ++draw) {
        const int x = platform::rand() % m_width;
        const int y = platform::rand() % m_height;
        if (m_cells[x][y] == 0) {
            const CBoardState before = BoardState();
            RevealCell(x, y);
            RecordMove(before);
            return;
        }
    }
}

void CPuzzleGame::ShowDesiredCell() {
    if (m_handEntry) {
        desktop.ShowMessage(desktop.LoadString(StringOnlyGeneratedGrids),
                            desktop.LoadString(StringAppName), MessageIcon::Error,
                            MessageButtons::Ok);
        return;
    }
    if (m_solved || !m_active) {
        return;
    }
    desktop.ShowMessage(desktop.LoadString(StringPickCell), desktop.LoadString(StringAppName),
                        MessageIcon::Information, MessageButtons::Ok);
    m_play.pickPending = true;
}

void CPuzzleGame::RevealCell(int x, int y) {
    m_aidUsed = true;
    if (x >= 0 && x < m_width && y >= 0 && y < m_height) {
        m_cells[x][y] = m_solution[x][y];
        ClearMarks(x, y);
    }
    if (m_marksShown) {
        ClearMarksAll();
        ComputeMarks();
    }
}

void CPuzzleGame::ComputeMarks() {
    for (int x = 1; x < m_width; ++x) {
        for (int y = 1; y < m_height; ++y) {
            for (int digit = 1; digit <= 9; ++digit) {
                m_marks[x][y][static_cast<size_t>(digit)] =
                    m_candidateFinder->IsCandidate(digit, x, y) ? 1 : 0;
            }
        }
    }
}

void CPuzzleGame::ToggleSolution() {
    if (!m_solutionShown) {
        if (desktop.ShowMessage(desktop.LoadString(StringShowSolution),
                                desktop.LoadString(StringAppName), MessageIcon::Question,
                                MessageButtons::YesNo) != MessageAnswer::Yes) {
            return;
        }
        m_solutionShown = true;
        m_aidUsed = true;
    } else {
        m_solutionShown = false;
    }
    if (m_solutionShown) {
        m_savedCells = std::make_unique<CCellGrid>(m_cells);
        for (int x = 0; x < m_width; ++x) {
            for (int y = 0; y < m_height; ++y) {
                (*m_savedCells)[x][y] = m_cells[x][y];
                m_cells[x][y] = m_solution[x][y];
            }
        }
        m_play.viewState = ViewSolution;
    } else {
        if (m_savedCells) {
            for (int x = 0; x < m_width; ++x) {
                for (int y = 0; y < m_height; ++y) {
                    m_cells[x][y] = (*m_savedCells)[x][y];
                }
            }
        }
        m_savedCells.reset();
        m_play.viewState = ViewPlaying;
    }
}

void CPuzzleGame::RestartPuzzle() {
    if (desktop.ShowMessage(desktop.LoadString(StringRestart), desktop.LoadString(StringAppName),
                            MessageIcon::Question, MessageButtons::YesNo) != MessageAnswer::Yes) {
        return;
    }
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            m_cells[x][y] = m_locked[x][y];
            ClearMarks(x, y);
        }
    }
    m_solved = false;
    m_marksShown = false;
    m_solutionShown = false;
    m_savedCells.reset();
    m_active = true;
    m_seconds = 0;
    m_mistakes.Fill(0);
    m_moves.Clear();
}

void CPuzzleGame::LockNumbers() {
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            m_locked[x][y] = m_cells[x][y];
        }
    }
    // A locked cell never changes again, not by Undo either.
    m_moves.Clear();
}

void CPuzzleGame::UnlockNumbers() {
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            m_locked[x][y] = m_cells[x][y] == CellBlack ? CellBlack : 0;
        }
    }
    m_moves.Clear();
}
