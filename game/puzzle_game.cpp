/*
 * Sets up the game object and carries the board from one puzzle to the next: sizing it, installing
 * a solved grid, and clearing what belonged to the last puzzle. ResizeBoard is the shared first
 * step, because the mistake grid must match the cells' dimensions; the code that installs a puzzle
 * fills the board after it. ResetProgress then clears the per-puzzle state but leaves the board,
 * the active flag and the hand entry flag to its callers. The rest converts between size classes
 * and sides, formats the clock and counts down the solved highlight.
 */
#include "game/puzzle_game.h"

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

// "/opt/game//" becomes "/opt/game", while "/" keeps its only character and an empty path becomes
// "/".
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
    // The preferences file goes beside the settings file; a settings path without a slash puts it
    // in the current folder.
    const size_t folderEnd = m_configPath.find_last_of('/');
    m_preferences.SetPath(
        platform::JoinPath(folderEnd == std::string::npos ? "." : m_configPath.substr(0, folderEnd),
                           std::string(CPreferences::FileName)));

    m_settings.m_language = 0;
    platform::srand(platform::GetTickCount());
    ResizeBoard(0, 0);
    LoadSettings();
    m_preferences.Load();
    ApplyColorTheme();
}

// An index outside 0 to 4 is also corrected in the caller's variable, to 2, which gives side 9.
int CPuzzleGame::SideForSizeIndex(int& sizeIndex) {
    if (sizeIndex < 0 || sizeIndex >= static_cast<int>(SideOfSizeIndex.size())) {
        sizeIndex = 2;
    }
    return SideOfSizeIndex[static_cast<size_t>(sizeIndex)];
}

// Picks the smallest class whose side is not below the given one: 8 passes 6 and 7 and gets index
// 2, and anything above 14 gets 4. ReadPuzzleTokens refuses a file whose stored index differs from
// this result, so changing the table makes existing files unreadable.
int CPuzzleGame::SizeIndexForSide(int side) {
    int index = 0;
    while (index + 1 < static_cast<int>(SideOfSizeIndex.size()) &&
           side > SideOfSizeIndex[static_cast<size_t>(index)]) {
        ++index;
    }
    return index;
}

void CPuzzleGame::StartHandEntry(int gridWidth, int gridHeight) {
    // ResizeBoard checks no range itself, as the constructor needs it for a 0 by 0 board.
    if (gridWidth < MinGameSide || gridWidth > MaxGameSide || gridHeight < MinGameSide ||
        gridHeight > MaxGameSide) {
        return;
    }
    ResizeBoard(gridWidth, gridHeight);
}

void CPuzzleGame::ResizeBoard(int gridWidth, int gridHeight) {
    m_puzzle.Resize(gridWidth, gridHeight);
    m_mistakes = CGrid<uint8_t>(Cells().Width(), Cells().Height());
    m_savedCells.reset();
}

std::string CPuzzleGame::TimeText() const {
    if (!m_active || !m_settings.m_showTimer || m_handEntry || m_solved) {
        return {};
    }
    // 605 seconds read 10:05; there is no hours part, so 3725 seconds read 62:05.
    const uint32_t seconds = m_seconds % 60;
    return desktop.LoadString(StringTime) + ": " + std::to_string(m_seconds / 60) + ":" +
           (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

void CPuzzleGame::InstallSolvedGrid(int gridWidth, int gridHeight,
                                    std::span<const int32_t> values) {
    // The sides are tested before their product is formed, so it cannot exceed 2500. Refused input
    // leaves the board untouched.
    if (gridWidth < MinGameSide || gridWidth > MaxGameSide || gridHeight < MinGameSide ||
        gridHeight > MaxGameSide || values.size() < static_cast<size_t>(gridWidth * gridHeight)) {
        return;
    }
    ResizeBoard(gridWidth, gridHeight);
    for (int y = 0; y < gridHeight; ++y) {
        for (int x = 0; x < gridWidth; ++x) {
            // The values run row by row, with -1 for a black cell: on a board 5 wide, column 3 of
            // row 2 is value 13.
            const int32_t value = values[static_cast<size_t>(y * gridWidth + x)];
            m_puzzle.SetCell(x, y, value == -1 ? CellBlack : static_cast<int8_t>(value));
        }
    }
    // Needs every cell filled, since it derives the clues and the solution from them and then
    // empties the white ones.
    InstallSolution();
    m_play.pen = PenErase;
    m_solved = false;
    m_active = true;
}

void CPuzzleGame::InstallSolution() {
    m_puzzle.InstallSolution();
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
    // OpenPuzzleFile records its saved board only after this reset, which would otherwise discard
    // it.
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
    // Only stores the number; unlike SetDesktopPalette, it does not apply the theme.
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

// Returns the steps left after this one: a start of 3 gives 2, 1, 0 and then stays at 0.
int32_t CPuzzleGame::StepSolvedHighlight() {
    if (m_play.solvedHighlight > 0) {
        --m_play.solvedHighlight;
    }
    return m_play.solvedHighlight;
}
