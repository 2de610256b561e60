// The file that keeps the game in progress, read as the game starts. A file
// that is not one the game wrote must be set aside with one message and leave
// no puzzle; an accepted one must be kept and read again to the same game, and
// must bear a round of play. Both forms are read: the puzzle file's line, and
// the state line followed by a sheet.
#include "fuzz/fuzz_game.h"
#include "game/resume_file.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {
struct CResumedState {
    int32_t width, sizeIndex, pen, viewState;
    uint32_t seconds;
    bool marksShown, solved, handEntry, solutionShown, aidUsed;
    CCellGrid locked, cells, solution;
    CMarkGrid marks;
    CGrid<int32_t> acrossSum, downSum;

    explicit CResumedState(const CPuzzleGame& game)
        : width(game.Width()), sizeIndex(game.SizeIndex()), pen(game.Play().pen),
          viewState(game.Play().viewState), seconds(game.Seconds()), marksShown(game.MarksShown()),
          solved(game.Solved()), handEntry(game.HandEntry()), solutionShown(game.SolutionShown()),
          aidUsed(game.AidUsed()), locked(game.Locked()), cells(game.Cells()),
          solution(game.Solution()), marks(game.Marks()), acrossSum(game.AcrossSums()),
          downSum(game.DownSums()) {}
    bool operator==(const CResumedState&) const = default;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = FuzzFolder();
    platform::HeadlessDesktop desktop;
    desktop.crossSums = platform::CrossSums{};
    CPuzzleGame game(desktop, folder);
    game.UseDataFolder(folder + "/data");
    std::filesystem::create_directories(folder + "/data");
    // An input that starts as the sheet form does is read as one.
    const std::string sheetPath = KeptSheetPath(game.ResumePath());
    const bool asSheet =
        std::string_view(reinterpret_cast<const char*>(data), size).starts_with("resume ");
    const std::string& path = asSheet ? sheetPath : game.ResumePath();
    for (const std::string& kept : {game.ResumePath(), sheetPath}) {
        std::filesystem::remove(kept);
        std::filesystem::remove(kept + ".broken");
    }

    WriteInput(path, data, size);
    game.ResumeGame();
    if (!game.Active()) {
        if (desktop.messages.size() != 1 || !std::filesystem::exists(path + ".broken") ||
            std::filesystem::exists(path)) {
            __builtin_trap(); // refused without a message, or not set aside
        }
        return 0;
    }
    if (!desktop.messages.empty()) {
        __builtin_trap();
    }
    const CResumedState resumed(game);
    game.KeepGame();
    CPuzzleGame next(desktop, folder);
    next.UseDataFolder(folder + "/data");
    next.ResumeGame();
    if (!next.Active() || !(CResumedState(next) == resumed)) {
        __builtin_trap(); // the kept file does not give back the game
    }
    PlayARound(game);
    return 0;
}
