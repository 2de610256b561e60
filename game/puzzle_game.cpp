#include "game/puzzle_game.h"

#include "engine/board.h"
#include "game/line_text.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/paths.h"
#include "platform/random.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
constexpr std::array<int, 5> SideOfSizeIndex = {6, 7, 9, 12, 14};

std::string WithoutTrailingSeparator(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder.empty() ? "/" : folder;
}
} // namespace

CPuzzleGame::CPuzzleGame(platform::Desktop& platformDesktop, std::string programDir)
    : desktop(platformDesktop), m_seedSource([] { return platform::GetTickCount(); }),
      m_programDir(WithoutTrailingSeparator(std::move(programDir))) {
    m_helpPath = platform::JoinPath(platform::JoinPath(platform::DataFolder(m_programDir), "Help"),
                                    "index.html");
    const platform::SettingsLocation settings =
        platform::ChooseSettingsLocation(m_programDir, platform::UserConfigFolder());
    m_configPath = settings.path;
    m_configFallbackPath = settings.fallbackPath;
    const size_t folderEnd = m_configPath.find_last_of('/');
    m_preferences.SetPath(
        platform::JoinPath(folderEnd == std::string::npos ? "." : m_configPath.substr(0, folderEnd),
                           std::string(CPreferences::FileName)));

    m_settings.m_language = 0;
    platform::srand(platform::GetTickCount());
    CombinationStrings.BuildCombinationStrings();
    m_candidateFinder = std::make_unique<CCandidateFinder>(*this);
    ResizeBoard(0, 0);
    LoadSettings();
    m_preferences.Load();
    ApplyColorTheme();
}

int CPuzzleGame::SideForSizeIndex(int& sizeIndex) {
    if (sizeIndex < 0 || sizeIndex >= static_cast<int>(SideOfSizeIndex.size())) {
        sizeIndex = 2;
    }
    return SideOfSizeIndex[static_cast<size_t>(sizeIndex)];
}

int CPuzzleGame::SizeIndexForSide(int side) {
    int index = 0;
    while (index + 1 < static_cast<int>(SideOfSizeIndex.size()) &&
           side > SideOfSizeIndex[static_cast<size_t>(index)]) {
        ++index;
    }
    return index;
}

int CPuzzleGame::SumRun(int direction, int x, int y) const {
    int total = 0;
    if (direction == 0) {
        for (int j = y + 1; j < m_height && m_cells[x][j] != CellBlack; ++j) {
            total += m_cells[x][j];
        }
    } else {
        for (int i = x + 1; i < m_width && m_cells[i][y] != CellBlack; ++i) {
            total += m_cells[i][y];
        }
    }
    return total;
}

int CPuzzleGame::AcrossRunOf(int x, int y) const {
    int i = x - 1;
    if (i < 0) {
        return -1;
    }
    while (i > 0 && m_cells[i][y] != CellBlack) {
        --i;
    }
    return m_acrossRun[i][y];
}

int CPuzzleGame::DownRunOf(int x, int y) const {
    int j = y - 1;
    if (j < 0) {
        return -1;
    }
    while (j > 0 && m_cells[x][j] != CellBlack) {
        --j;
    }
    return m_downRun[x][j];
}

int CPuzzleGame::RemainingAcrossSum(int sum, int x, int y) const {
    int total = 0;
    for (int i = x; i >= 1 && m_cells[i][y] != CellBlack; --i) {
        total += m_cells[i][y];
    }
    for (int i = x + 1; i < m_width && m_cells[i][y] != CellBlack; ++i) {
        total += m_cells[i][y];
    }
    return sum - total;
}

int CPuzzleGame::RemainingDownSum(int sum, int x, int y) const {
    int total = 0;
    for (int j = y; j >= 1 && m_cells[x][j] != CellBlack; --j) {
        total += m_cells[x][j];
    }
    for (int j = y + 1; j < m_height && m_cells[x][j] != CellBlack; ++j) {
        total += m_cells[x][j];
    }
    return sum - total;
}

void CPuzzleGame::ClearMarksAll() {
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            m_marks[x][y].fill(0);
        }
    }
}

void CPuzzleGame::ClearMarks(int x, int y) {
    m_marks[x][y].fill(0);
}

void CPuzzleGame::ComputeClueSums() {
    // The engine's row-major grid of the solved cells.
    const auto rows = static_cast<uint32_t>(m_height);
    const auto columns = static_cast<uint32_t>(m_width);
    std::vector<int32_t> values(static_cast<size_t>(rows) * columns);
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            values[static_cast<size_t>(y * m_width + x)] =
                m_cells[x][y] == CellBlack ? CellUnfillable : m_cells[x][y];
        }
    }
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            m_acrossSum[x][y] = 0;
            m_downSum[x][y] = 0;
            if (m_cells[x][y] != CellBlack) {
                continue;
            }
            const auto clue = [&](TDirection direction) {
                return static_cast<int32_t>(SolvedRunClue(rows, columns, values.data(),
                                                          static_cast<uint32_t>(y * m_width + x),
                                                          direction)
                                                .sum);
            };
            m_acrossSum[x][y] = clue(TDirection::Across);
            m_downSum[x][y] = clue(TDirection::Down);
        }
    }
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            m_solution[x][y] = m_cells[x][y];
            if (m_cells[x][y] != CellBlack) {
                m_cells[x][y] = 0;
            }
        }
    }
}

void CPuzzleGame::BuildRuns() {
    m_runCount = 0;
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            m_runCount += (m_downSum[x][y] > 0 ? 1 : 0) + (m_acrossSum[x][y] > 0 ? 1 : 0);
            m_acrossRun[x][y] = -1;
            m_downRun[x][y] = -1;
            m_acrossClueOf[x][y] = {};
            m_downClueOf[x][y] = {};
        }
    }
    m_runs = std::make_unique<CRunRecord[]>(static_cast<size_t>(m_runCount));
    m_runsFull = std::make_unique<CRunRecord[]>(static_cast<size_t>(m_runCount));

    // Fills record k for the run the clue cell heads in a direction; false when
    // the clue heads no cell at all, which ends the building.
    int k = 0;
    auto record = [&](int x, int y, int sum, uint8_t direction) {
        int length = 0;
        if (direction == 0) {
            while (y + length + 1 < m_height && m_cells[x][y + length + 1] != CellBlack) {
                ++length;
            }
        } else {
            while (x + length + 1 < m_width && m_cells[x + length + 1][y] != CellBlack) {
                ++length;
            }
        }
        CRunRecord& run = m_runs[static_cast<size_t>(k)];
        run = CRunRecord{};
        run.x = x;
        run.y = y;
        run.sum = sum;
        run.length = length;
        run.direction = direction;
        run.count = CombinationStrings.Combinations(length, sum, run.combinations);
        m_runsFull[static_cast<size_t>(k)] = run;
        (direction == 0 ? m_downRun : m_acrossRun)[x][y] = k;
        // Runs of one cell (published puzzles have them) and of 9 cells and
        // more are recorded too: stopping at them would leave every later run
        // without its record.
        if (length < 1) {
            return false;
        }
        ++k;
        return true;
    };

    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            if (m_downSum[x][y] > 0 && !record(x, y, m_downSum[x][y], 0)) {
                return;
            }
            if (m_acrossSum[x][y] > 0 && !record(x, y, m_acrossSum[x][y], 1)) {
                return;
            }
            int left = x;
            while (left >= 0 && m_cells[left][y] != CellBlack) {
                --left;
            }
            if (left >= 0) {
                m_acrossClueOf[x][y] = {left, y};
            }
            int up = y;
            while (up >= 0 && m_cells[x][up] != CellBlack) {
                --up;
            }
            if (up >= 0) {
                m_downClueOf[x][y] = {x, up};
            }
        }
    }
    while (PruneCombinations() != 0) {
    }
}

int CPuzzleGame::PruneCombinations() {
    auto sharesDigit = [](const CRunRecord& a, int j, const CRunRecord& b, int m) {
        const int lengthA = std::min(a.length, 9);
        const int lengthB = std::min(b.length, 9);
        for (int p = 0; p < lengthA; ++p) {
            for (int q = 0; q < lengthB; ++q) {
                if (a.combinations[static_cast<size_t>(j)][static_cast<size_t>(p)] ==
                    b.combinations[static_cast<size_t>(m)][static_cast<size_t>(q)]) {
                    return true;
                }
            }
        }
        return false;
    };

    int removed = 0;
    for (uint8_t direction = 0; direction <= 1; ++direction) {
        for (int i = 0; i < m_runCount; ++i) {
            CRunRecord& run = m_runs[static_cast<size_t>(i)];
            if (run.direction != direction) {
                continue;
            }
            for (int p = 0; p < run.length; ++p) {
                const int cross = direction == 0 ? AcrossRunOf(run.x, run.y + p + 1)
                                                 : DownRunOf(run.x + p + 1, run.y);
                if (cross < 0 || cross >= m_runCount) {
                    continue;
                }
                const CRunRecord& other = m_runs[static_cast<size_t>(cross)];
                for (int j = 0; j < run.count; ++j) {
                    bool supported = false;
                    for (int m = 0; m < other.count && !supported; ++m) {
                        supported = sharesDigit(run, j, other, m);
                    }
                    if (!supported) {
                        for (int later = j + 1; later < run.count; ++later) {
                            run.combinations[static_cast<size_t>(later - 1)] =
                                run.combinations[static_cast<size_t>(later)];
                        }
                        --run.count;
                        ++removed;
                    }
                }
            }
        }
    }
    return removed;
}

void CPuzzleGame::StartHandEntry(int gridWidth, int gridHeight) {
    if (gridWidth < MinGameSide || gridWidth > MaxGameSide || gridHeight < MinGameSide ||
        gridHeight > MaxGameSide) {
        return;
    }
    ResizeBoard(gridWidth, gridHeight);
}

void CPuzzleGame::ResizeBoard(int gridWidth, int gridHeight) {
    m_width = gridWidth;
    m_height = gridHeight;
    // A board of no cells still answers for the cursor's home cell (1, 1).
    const int columns = std::max(gridWidth, 1) + 1;
    const int rows = std::max(gridHeight, 1) + 1;
    m_cells = CCellGrid(columns, rows);
    m_solution = CCellGrid(columns, rows);
    m_locked = CCellGrid(columns, rows);
    m_acrossSum = CGrid<int32_t>(columns, rows);
    m_downSum = CGrid<int32_t>(columns, rows);
    m_acrossRun = CGrid<int32_t>(columns, rows);
    m_downRun = CGrid<int32_t>(columns, rows);
    m_acrossClueOf = CGrid<CCluePosition>(columns, rows);
    m_downClueOf = CGrid<CCluePosition>(columns, rows);
    m_marks = CMarkGrid(columns, rows);
    m_mistakes = CGrid<uint8_t>(columns, rows);
    m_savedCells.reset();
    m_candidateFinder->Attach(&m_cells, m_width, m_height);
}

void CPuzzleGame::ClearOrphanClues() {
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            if (m_cells[x][y] != CellBlack) {
                // A clue cell erased while writing in keeps its sums; they head
                // no run and would otherwise become run records of a white cell.
                m_acrossSum[x][y] = 0;
                m_downSum[x][y] = 0;
                continue;
            }
            if (x == m_width - 1 || m_cells[x + 1][y] == CellBlack) {
                m_acrossSum[x][y] = 0;
            }
            if (y == m_height - 1 || m_cells[x][y + 1] == CellBlack) {
                m_downSum[x][y] = 0;
            }
        }
    }
}

std::string CPuzzleGame::TimeText() const {
    if (!m_active || !m_settings.m_showTimer || m_handEntry || m_solved) {
        return {};
    }
    const uint32_t seconds = m_seconds % 60;
    return desktop.LoadString(StringTime) + ": " + std::to_string(m_seconds / 60) + ":" +
           (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

void CPuzzleGame::InstallSolvedGrid(int gridWidth, int gridHeight,
                                    std::span<const int32_t> values) {
    if (gridWidth < MinGameSide || gridWidth > MaxGameSide || gridHeight < MinGameSide ||
        gridHeight > MaxGameSide || values.size() < static_cast<size_t>(gridWidth * gridHeight)) {
        return;
    }
    ResizeBoard(gridWidth, gridHeight);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const int32_t value = values[static_cast<size_t>(y * m_width + x)];
            m_cells[x][y] = value == -1 ? CellBlack : static_cast<int8_t>(value);
        }
    }
    InstallSolution();
    m_play.pen = PenErase;
    m_solved = false;
    m_active = true;
}

void CPuzzleGame::InstallSolution() {
    ComputeClueSums();
    BuildRuns();
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            m_locked[x][y] = m_cells[x][y] == CellBlack ? CellBlack : 0;
        }
    }
    m_candidateFinder->Attach(&m_cells, m_width, m_height);
}

void CPuzzleGame::ResetProgress() {
    m_play.pen = PenErase;
    m_aidUsed = false;
    m_mistakes.Fill(0);
    m_shownHint.reset();
    m_grade.reset();
    ++m_puzzleSerial;
    m_gradeAside.Cancel();
    HideCursor();
    desktop.SetPenLabel("-");
    m_solved = false;
    m_solutionShown = false;
    m_savedCells.reset();
    m_seconds = 0;
    m_origin.reset();
    m_moves.Clear();
    m_savedBoard.reset();
    m_play.paused = false;
    m_play.solvedHighlight = 0;
    m_mistakeReport.reset();
}

void CPuzzleGame::LeaveDataFolderToAnotherCopy(const std::string& folder) {
    UseDataFolder({});
    m_dataFolderInUse = folder;
}

void CPuzzleGame::SetDesktopPalette(const color_themes::TDesktopPalette& palette) {
    m_desktopPalette = palette;
    ApplyColorTheme();
}

void CPuzzleGame::ChooseTheme(int32_t theme) {
    m_settings.m_theme = theme;
}

void CPuzzleGame::UseLevelsForThisRun(int32_t difficulty, CGradedChoice choice) {
    m_preferences.SetNumber(GradedLevelsKey, static_cast<int32_t>(choice));
    m_settings.m_difficulty = difficulty;
}

void CPuzzleGame::SetSeedSource(std::function<uint32_t()> source) {
    m_seedSource = std::move(source);
}

void CPuzzleGame::StartSolvedHighlight(int32_t steps) {
    m_play.solvedHighlight = std::max(0, steps);
}

int32_t CPuzzleGame::StepSolvedHighlight() {
    if (m_play.solvedHighlight > 0) {
        --m_play.solvedHighlight;
    }
    return m_play.solvedHighlight;
}
