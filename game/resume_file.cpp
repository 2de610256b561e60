// The game in progress, kept between runs of the program.
#include "game/resume_file.h"

#include "game/line_text.h"
#include "game/puzzle_file.h"
#include "game/puzzle_game.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <algorithm>
#include <charconv>

namespace {
// A 14 x 14 puzzle with its state takes about 15,000 bytes.
constexpr size_t MaxResumeLineBytes = 65536;
constexpr std::string_view StateMarker = "resume";
constexpr size_t StateValues = 8;

// The state that follows the puzzle, read before the game is touched.
struct CResumeState {
    uint32_t seconds = 0;
    bool solved = false;
    bool handEntry = false;
    bool solutionShown = false;
    bool aidUsed = false;
    uint32_t level = 0;
    uint32_t seed = 0;
    int32_t pen = PenErase;
};

// A token of decimal digits only whose value fits 32 bits.
bool ReadValue(std::string_view token, uint32_t& value) {
    const char* last = token.data() + token.size();
    const auto [stop, error] = std::from_chars(token.data(), last, value);
    return !token.empty() && error == std::errc() && stop == last;
}

bool ReadState(const std::vector<std::string_view>& tokens, size_t first, CResumeState& state) {
    if (tokens.size() != first + 1 + StateValues || tokens[first] != StateMarker) {
        return false;
    }
    std::array<uint32_t, StateValues> values{};
    for (size_t i = 0; i < StateValues; ++i) {
        if (!ReadValue(tokens[first + 1 + i], values[i])) {
            return false;
        }
    }
    const auto flag = [](uint32_t value, bool& into) {
        into = value == 1;
        return value <= 1;
    };
    state.seconds = values[0];
    const bool flags = flag(values[1], state.solved) && flag(values[2], state.handEntry) &&
                       flag(values[3], state.solutionShown) && flag(values[4], state.aidUsed);
    state.level = values[5];
    state.seed = values[6];
    const bool pen = values[7] <= 9 || values[7] == PenBlack;
    state.pen = static_cast<int32_t>(values[7]);
    // Hand entry has no solution to show and is never completed.
    const bool consistent =
        !(state.handEntry && (state.solutionShown || state.solved || state.level != 0));
    return flags && pen && state.level <= 3 && consistent;
}
} // namespace

bool WriteResumeFile(const CPuzzleGame& game, const std::string& path, std::string& reason) {
    if (!FitsPuzzleFile(game.m_width, game.m_height)) {
        reason = game.desktop.LoadString(StringBoardBeyondPuzzleFile);
        return false;
    }
    const CCellGrid& played =
        game.m_solutionShown && game.m_savedCells ? *game.m_savedCells : game.m_cells;
    std::string line = PuzzleFileLine(game, played);
    line += std::string(StateMarker) + " ";
    for (const uint32_t value :
         {game.m_seconds, uint32_t{game.m_solved}, uint32_t{game.m_handEntry},
          uint32_t{game.m_solutionShown}, uint32_t{game.m_aidUsed},
          game.m_origin ? game.m_origin->level : 0, game.m_origin ? game.m_origin->seed : 0,
          static_cast<uint32_t>(game.m_play.pen)}) {
        line += std::to_string(value) + " ";
    }
    return platform::ReplaceFile(path, platform::AsciiToUtf16Le(line + "\n"), true, &reason);
}

ResumeRead ReadResumeFile(CPuzzleGame& game, const std::string& path) {
    std::string bytes;
    switch (platform::ReadFirstLine(path, MaxResumeLineBytes, bytes)) {
    case platform::ReadResult::Missing:
        return ResumeRead::NoFile;
    // A file that cannot be read (no permission, a loop of links), or a folder
    // or a FIFO in its place, is set aside.
    case platform::ReadResult::CannotOpen:
    case platform::ReadResult::NotAFile:
    case platform::ReadResult::TooLong:
        return ResumeRead::Broken;
    case platform::ReadResult::Read:
        break;
    }
    const std::string line = platform::FirstLineAsAscii(bytes);
    const std::vector<std::string_view> tokens = SplitAtSpaces(line);
    CPuzzleFileContent content;
    CResumeState state;
    size_t used = 0;
    if (!ReadPuzzleTokens(tokens, content, &used) || !ReadState(tokens, used, state)) {
        return ResumeRead::Broken;
    }

    InstallPuzzleFileContent(game, content);
    game.m_seconds = state.seconds;
    game.m_solved = state.solved;
    game.m_handEntry = state.handEntry;
    game.m_aidUsed = state.aidUsed;
    if (state.level != 0) {
        game.m_origin = CPuzzleOrigin{state.level, state.seed};
    }
    game.SetPen(state.pen);
    game.m_play.viewState = state.handEntry ? ViewHandEntry
                            : state.solved  ? ViewSolved
                                            : ViewPlaying;
    if (state.solutionShown) {
        game.m_savedCells = std::make_unique<CCellGrid>(game.m_cells);
        for (int x = 0; x < game.m_width; ++x) {
            for (int y = 0; y < game.m_height; ++y) {
                game.m_cells[x][y] = game.m_solution[x][y];
            }
        }
        game.m_solutionShown = true;
        game.m_play.viewState = ViewSolution;
    }
    return ResumeRead::Resumed;
}

void CPuzzleGame::UseDataFolder(const std::string& folder) {
    m_resumePath = folder.empty() ? std::string() : platform::JoinPath(folder, "resume.kpz");
    m_statisticsPath =
        folder.empty() ? std::string() : platform::JoinPath(folder, "statistics.txt");
}

void CPuzzleGame::KeepGame() {
    // Without a puzzle on the board (the start, or a new one being made) the
    // file keeps the last game, so that nothing is lost before the next.
    if (m_resumePath.empty() || !m_active || m_busy) {
        return;
    }
    // The player hears of it once when saving stops working, and once when it
    // works again: not at every move.
    std::string reason;
    const bool kept = WriteResumeFile(*this, m_resumePath, reason);
    if (!kept && !m_keepFailing) {
        desktop.ShowNotice(
            FillStrings(desktop.LoadString(StringCannotKeepGame), {m_resumePath, reason}));
    } else if (kept && m_keepFailing) {
        desktop.ShowNotice(desktop.LoadString(StringGameKeptAgain));
    }
    m_keepFailing = !kept;
}

void CPuzzleGame::ResumeGame() {
    if (!m_dataFolderInUse.empty()) {
        desktop.ShowNotice(
            FillStrings(desktop.LoadString(StringAnotherCopyKeepsGame), {m_dataFolderInUse}));
    }
    if (m_resumePath.empty()) {
        return;
    }
    switch (ReadResumeFile(*this, m_resumePath)) {
    case ResumeRead::Resumed:
        UpdatePadVisibility();
        desktop.RedrawMainWindow();
        break;
    case ResumeRead::NoFile:
        break;
    case ResumeRead::Broken:
        // Kept under another name for a look by hand; the next game writes anew.
        platform::RenameFile(m_resumePath, m_resumePath + ".broken");
        desktop.ShowMessage(desktop.LoadString(StringResumeSetAside),
                            desktop.LoadString(StringAppName), platform::MessageIcon::Error,
                            platform::MessageButtons::Ok);
        break;
    }
}
