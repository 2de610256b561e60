// A puzzle file (.kpz) opened with the game's Open Puzzle. A refused file must
// leave the game as it was; an accepted one must save and open again to the
// same puzzle, and must bear a round of play.
#include "fuzz/fuzz_game.h"

#include <cstddef>
#include <cstdint>

namespace {
struct CPuzzleState {
    int32_t width, height, sizeIndex;
    bool marksShown;
    CCellGrid locked, cells, solution;
    CMarkGrid marks;
    CGrid<int32_t> acrossSum, downSum;

    explicit CPuzzleState(const CPuzzleGame& game)
        : width(game.Width()), height(game.Height()), sizeIndex(game.SizeIndex()),
          marksShown(game.MarksShown()), locked(game.Locked()), cells(game.Cells()),
          solution(game.Solution()), marks(game.Marks()), acrossSum(game.AcrossSums()),
          downSum(game.DownSums()) {}
    bool operator==(const CPuzzleState&) const = default;
};

// The encyclopedia's 8 x 8 example, solved: the puzzle on the board before the file is opened.
constexpr const char* Standing[] = {
    "########", "#97##879", "#89#8957", "#68597##", "##61#26#", "###46132", "#8931#14", "#312##21",
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = FuzzFolder();
    platform::HeadlessDesktop desktop;
    desktop.crossSums = platform::CrossSums{}; // the Cross Sums dialog answers at once
    desktop.openPath = folder + "/in.kpz";
    desktop.savePath = folder + "/out.kpz";
    CPuzzleGame game(desktop, folder);

    std::vector<int32_t> values;
    for (const char* row : Standing) {
        for (const char* c = row; *c != '\0'; ++c) {
            values.push_back(*c == '#' ? -1 : *c - '0');
        }
    }
    game.InstallSolvedGrid(8, 8, values);
    const CPuzzleState before(game);

    WriteInput(*desktop.openPath, data, size);
    if (!game.OpenPuzzle()) {
        if (desktop.messages.size() != 1 || !(CPuzzleState(game) == before)) {
            __builtin_trap(); // refused without a message, or the standing puzzle changed
        }
        return 0;
    }
    const CPuzzleState opened(game);
    if (!game.SavePuzzle()) {
        __builtin_trap();
    }
    desktop.openPath = desktop.savePath;
    if (!game.OpenPuzzle() || !(CPuzzleState(game) == opened)) {
        __builtin_trap(); // the saved file does not give back the puzzle
    }
    if (game.ViewState() != ViewPlaying) {
        __builtin_trap(); // an opened puzzle is in play
    }
    PlayARound(game);
    return 0;
}
