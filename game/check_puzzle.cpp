// Check & Play: a puzzle written in by hand is solved by the engine and, when
// it has a solution, installed like a generated one.
#include "engine/board_text.h"
#include "engine/combinations.h"
#include "engine/search_limit.h"
#include "engine/second_solution.h"
#include "engine/solver.h"
#include "game/puzzle_game.h"
#include "platform/desktop.h"

#include <cstdint>
#include <vector>

bool CPuzzleGame::CheckPuzzle() {
    if (m_busy) {
        return false;
    }
    m_active = false;
    m_busy = true;
    ClearOrphanClues();
    BuildRuns();
    BuildCombinationTables();

    // The board text: rows and columns, every black cell, then one line per
    // black cell that heads a run.
    std::vector<uint32_t> unfillable;
    std::vector<TConstraintLine> constraints;
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x) {
            if (Cells()[x][y] != CellBlack) {
                continue;
            }
            const auto index = static_cast<uint32_t>(y * Width() + x);
            unfillable.push_back(index);
            const int down = DownRunIndex()[x][y];
            const int across = AcrossRunIndex()[x][y];
            if (down == -1 && across == -1) {
                continue;
            }
            TConstraintLine& line = constraints.emplace_back();
            line.cell = index;
            auto sumAndLength = [&](int run, uint32_t& sum, uint32_t& length) {
                if (run < 0 || run >= static_cast<int>(Runs().size())) {
                    return;
                }
                const CRunRecord& record = Runs()[static_cast<size_t>(run)];
                sum = static_cast<uint32_t>(record.sum);
                length = static_cast<uint32_t>(record.length);
            };
            sumAndLength(down, line.downSum, line.downLength);
            sumAndLength(across, line.acrossSum, line.acrossLength);
        }
    }
    const TBoardText text = WriteBoardText(static_cast<uint32_t>(Height()),
                                           static_cast<uint32_t>(Width()), unfillable, constraints);

    TBoard board;
    TBoard solution;
    TBoard other;
    bool several = false;
    uint32_t count = 0;
    bool parsed = false;
    bool stopped = false;
    // The search runs off the window's thread, with the wait picture and a
    // Cancel shown; a Cancel or the window's close stops it.
    desktop.LetPendingMessagesThrough(2);
    desktop.RunAsideWithCancel([&](const std::atomic<bool>& stop) {
        parsed = ParseBoardText(text, board);
        if (!parsed) {
            return;
        }
        const TSearchLimit limit{&stop, 0};
        stopped = !CountSolutions(board, 0, count, true, solution, nullptr, limit);
        if (!stopped && count > 1) {
            const TSecondSolution second = FindSecondSolution(board, solution, other, limit);
            stopped = second == TSecondSolution::Stopped;
            several = second == TSecondSolution::Found;
        }
    });
    m_checkStopped = stopped;
    m_differingCells.clear();
    if (stopped) {
        m_busy = false;
        return false;
    }
    const bool ok = parsed && count != 0;
    for (int y = 0; several && y < Height() && m_differingCells.size() < 2; ++y) {
        for (int x = 0; x < Width() && m_differingCells.size() < 2; ++x) {
            const auto index = static_cast<size_t>(y * Width() + x);
            if (solution.cells[index] != other.cells[index]) {
                m_differingCells.push_back({x, y});
            }
        }
    }
    if (ok) {
        ClearMarksAll();
        for (int y = 0; y < Height(); ++y) {
            for (int x = 0; x < Width(); ++x) {
                const int32_t value = solution.cells[static_cast<size_t>(y * Width() + x)];
                m_puzzle.SetCell(x, y,
                                 value == CellUnfillable ? CellBlack : static_cast<int8_t>(value));
            }
        }
    }
    m_busy = false;
    return ok;
}

void CPuzzleGame::OnCheckAndPlay() {
    // While busy, CheckPuzzle refuses, which would report a sound puzzle as
    // not solvable.
    if (m_busy) {
        return;
    }
    ClearOrphanClues();
    BuildRuns();
    if (!CheckPuzzle()) {
        m_handEntry = true;
        m_active = true;
        m_solved = false;
        if (m_checkStopped) {
            // The player cancelled, or the window is closing: nothing to say.
            desktop.RedrawMainWindow();
            return;
        }
        desktop.ShowMessage(desktop.LoadString(StringNotSolvable),
                            desktop.LoadString(StringAppName), platform::MessageIcon::Error,
                            platform::MessageButtons::Ok);
    } else {
        InstallSolution();
        ResetProgress();
        m_handEntry = false;
        m_active = true;
        m_marksShown = false;
        UpdatePadVisibility();
        m_play.viewState = ViewPlaying;
        desktop.RedrawMainWindow();
        desktop.ShowMessage(desktop.LoadString(StringSolvable), desktop.LoadString(StringAppName),
                            platform::MessageIcon::Information, platform::MessageButtons::Ok);
        if (!m_differingCells.empty()) {
            // Most often a clue was mistyped: the cells point at it.
            HighlightCells(m_differingCells);
            desktop.RedrawMainWindow();
            desktop.ShowMessage(desktop.LoadString(StringSeveralSolutions),
                                desktop.LoadString(StringAppName),
                                platform::MessageIcon::Information, platform::MessageButtons::Ok);
        }
    }
    desktop.RedrawMainWindow();
}
