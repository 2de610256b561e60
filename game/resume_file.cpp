// The game in progress, kept between runs of the program.
#include "game/resume_file.h"

#include "engine/puzzle_sheet.h"
#include "game/line_text.h"
#include "game/puzzle_file.h"
#include "game/puzzle_game.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

namespace {
// A 14 x 14 puzzle with its state takes about 15,000 bytes.
constexpr size_t MaxResumeLineBytes = 65536;
constexpr std::string_view StateMarker = "resume";
constexpr size_t StateValues = 8;
constexpr std::string_view KeptPuzzleFileExtension = ".kpz";
constexpr std::string_view KeptSheetExtension = ".sheet";
// The state line and the largest sheet.
constexpr size_t MaxResumeSheetBytes = MaxPuzzleSheetBytes + 256;
} // namespace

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

namespace {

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

std::string StateLine(const CPuzzleGame& game) {
    std::string line = std::string(StateMarker) + " ";
    const std::optional<CPuzzleOrigin>& origin = game.Origin();
    for (const uint32_t value :
         {game.Seconds(), uint32_t{game.Solved()}, uint32_t{game.HandEntry()},
          uint32_t{game.SolutionShown()}, uint32_t{game.AidUsed()}, origin ? origin->level : 0,
          origin ? origin->seed : 0, static_cast<uint32_t>(game.Pen())}) {
        line += std::to_string(value) + " ";
    }
    return line;
}

bool IsKeptSheetPath(const std::string& path) {
    return path.ends_with(KeptSheetExtension);
}

// The state line, then the sheet: the board's shape is one a puzzle file
// cannot hold.
bool WriteResumeSheet(const CPuzzleGame& game, const std::string& path, std::string& reason) {
    std::string sheet;
    std::string error;
    if (!game.WriteBoardSheet(sheet, error)) {
        reason = BoardBeyondFilesReason(game, error);
        return false;
    }
    return platform::ReplaceFile(path, StateLine(game) + "\n" + sheet, true, &reason);
}

// A file that is not there leaves nothing to resume; one that cannot be read
// (no permission, a loop of links, too long), or a folder or a FIFO in its
// place, is set aside.
ResumeRead UnreadFile(platform::ReadResult read) {
    return read == platform::ReadResult::Missing ? ResumeRead::NoFile : ResumeRead::Broken;
}

std::filesystem::file_time_type ChangeTime(const std::string& path, bool& exists) {
    std::error_code error;
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(path, error);
    exists = !error;
    return time;
}
} // namespace

void CPuzzleGame::ApplyResumeState(const CResumeState& state) {
    m_seconds = state.seconds;
    m_solved = state.solved;
    m_handEntry = state.handEntry;
    m_aidUsed = state.aidUsed;
    m_origin.reset();
    if (state.level != 0) {
        m_origin = CPuzzleOrigin{state.level, state.seed};
    }
    SetPen(state.pen);
    m_play.viewState = state.handEntry ? ViewHandEntry : state.solved ? ViewSolved : ViewPlaying;
    if (state.solutionShown) {
        m_savedCells = std::make_unique<CCellGrid>(Cells());
        m_puzzle.PutSolutionInCells();
        m_solutionShown = true;
        m_play.viewState = ViewSolution;
    }
}

ResumeRead CPuzzleGame::ReadResumeSheet(const std::string& path) {
    std::string text;
    const platform::ReadResult read = platform::ReadFile(path, MaxResumeSheetBytes, text);
    if (read != platform::ReadResult::Read) {
        return UnreadFile(read);
    }
    const size_t lineEnd = text.find('\n');
    CResumeState state;
    TPuzzleSheet sheet;
    std::string error;
    if (lineEnd == std::string::npos ||
        !ReadState(SplitAtSpaces(std::string_view(text).substr(0, lineEnd)), 0, state) ||
        !ReadPuzzleSheet(std::string_view(text).substr(lineEnd + 1), sheet, error)) {
        return ResumeRead::Broken;
    }
    // The program writes the time and the origin into both; a solution shown
    // needs one to show.
    const bool agrees = sheet.seconds == state.seconds &&
                        (sheet.origin ? sheet.origin->level : 0) == state.level &&
                        (sheet.origin ? sheet.origin->seed : 0) == state.seed &&
                        !(state.solutionShown && sheet.solution.empty());
    if (!agrees || !InstallPuzzleSheet(sheet)) {
        return ResumeRead::Broken;
    }
    // As a resumed puzzle file: its moves count as unsaved.
    m_savedBoard.reset();
    ApplyResumeState(state);
    // Writing in locks nothing: the black cells stay open to the pen.
    if (state.handEntry) {
        m_puzzle.UnlockAllCells();
    }
    return ResumeRead::Resumed;
}

std::string KeptSheetPath(const std::string& resumePath) {
    std::string_view stem = resumePath;
    if (stem.ends_with(KeptPuzzleFileExtension)) {
        stem.remove_suffix(KeptPuzzleFileExtension.size());
    }
    return std::string(stem) + std::string(KeptSheetExtension);
}

bool WriteResumeFile(const CPuzzleGame& game, const std::string& path, std::string& reason) {
    const bool asSheet = !FitsPuzzleFile(game.Width(), game.Height());
    const std::string other = asSheet ? path : KeptSheetPath(path);
    bool written = false;
    if (asSheet) {
        written = WriteResumeSheet(game, KeptSheetPath(path), reason);
    } else {
        const CCellGrid* underSolution = game.CellsUnderSolution();
        const CCellGrid& played =
            game.SolutionShown() && underSolution ? *underSolution : game.Cells();
        const std::string line = PuzzleFileLine(game, played) + StateLine(game);
        written = platform::ReplaceFile(path, platform::AsciiToUtf16Le(line + "\n"), true, &reason);
    }
    // The other file holds an older game; should it stay, the newer still wins.
    if (written) {
        std::error_code ignored;
        std::filesystem::remove(other, ignored);
    }
    return written;
}

ResumeRead CPuzzleGame::ReadResumeFile(const std::string& path) {
    if (IsKeptSheetPath(path)) {
        return ReadResumeSheet(path);
    }
    std::string bytes;
    const platform::ReadResult read = platform::ReadFirstLine(path, MaxResumeLineBytes, bytes);
    if (read != platform::ReadResult::Read) {
        return UnreadFile(read);
    }
    const std::string line = platform::FirstLineAsAscii(bytes);
    const std::vector<std::string_view> tokens = SplitAtSpaces(line);
    CPuzzleFileContent content;
    CResumeState state;
    size_t used = 0;
    if (!ReadPuzzleTokens(tokens, content, &used) || !ReadState(tokens, used, state)) {
        return ResumeRead::Broken;
    }

    InstallPuzzleFileContent(content);
    ApplyResumeState(state);
    return ResumeRead::Resumed;
}

std::string CPuzzleGame::KeptGamePath() const {
    if (m_resumePath.empty()) {
        return {};
    }
    const std::string sheetPath = KeptSheetPath(m_resumePath);
    bool fileExists = false;
    bool sheetExists = false;
    const auto fileTime = ChangeTime(m_resumePath, fileExists);
    const auto sheetTime = ChangeTime(sheetPath, sheetExists);
    return sheetExists && (!fileExists || sheetTime > fileTime) ? sheetPath : m_resumePath;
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
        const std::string path =
            FitsPuzzleFile(Width(), Height()) ? m_resumePath : KeptSheetPath(m_resumePath);
        desktop.ShowNotice(FillStrings(desktop.LoadString(StringCannotKeepGame), {path, reason}));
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
    const std::string path = KeptGamePath();
    switch (ReadResumeFile(path)) {
    case ResumeRead::Resumed:
        UpdatePadVisibility();
        desktop.RedrawMainWindow();
        break;
    case ResumeRead::NoFile:
        break;
    case ResumeRead::Broken:
        // Kept under another name for a look by hand; the next game writes anew.
        platform::RenameFile(path, path + ".broken");
        desktop.ShowMessage(desktop.LoadString(StringResumeSetAside),
                            desktop.LoadString(StringAppName), platform::MessageIcon::Error,
                            platform::MessageButtons::Ok);
        break;
    }
}
