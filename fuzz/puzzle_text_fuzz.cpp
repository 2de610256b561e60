// A puzzle typed as text, opened as File > Open opens a file that is neither
// a puzzle file nor a sheet. A refused text must be told once and leave the
// standing puzzle as it was; an opened one is in play or, without a
// solution, in hand entry, and must bear a round of play.
#include "engine/puzzle_text.h"
#include "fuzz/fuzz_game.h"
#include "platform/diagnostics.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {
// The search is exponential in the white cells; small puzzles keep a run fast.
constexpr size_t MaxWhiteCells = 40;

// The encyclopedia's 8 x 8 example, solved: the puzzle on the board before.
constexpr const char* Standing[] = {
    "########", "#97##879", "#89#8957", "#68597##", "##61#26#", "###46132", "#8931#14", "#312##21",
};

// The white cells of the grid the text reads as, 0 for a text that reads as none.
size_t WhiteCellsOf(const std::string& text) {
    TPuzzleInput input;
    TGridText grid;
    std::string error;
    if (!ReadPuzzleInput(text, TInputFormat::Detect, true, input, error) ||
        (input.boardText && !ReadBoardTextGrid(input.board, grid, error))) {
        return 0;
    }
    size_t white = 0;
    for (const TGridCell& cell : (input.boardText ? grid : input.grid).cells) {
        white += cell.black ? 0 : 1;
    }
    return white;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::ostream discard(nullptr);
    static const platform::DiagnosticsRedirect silenced(discard);

    const std::string text(reinterpret_cast<const char*>(data), size);
    if (WhiteCellsOf(text) > MaxWhiteCells) {
        return 0;
    }
    platform::HeadlessDesktop desktop;
    CPuzzleGame game(desktop, FuzzFolder());
    std::vector<int32_t> values;
    for (const char* row : Standing) {
        for (const char* c = row; *c != '\0'; ++c) {
            values.push_back(*c == '#' ? -1 : *c - '0');
        }
    }
    game.InstallSolvedGrid(8, 8, values);
    const CCellGrid before = game.Cells();
    const CGrid<int32_t> acrossBefore = game.AcrossSums();

    if (!game.OpenPuzzleText(text)) {
        if (desktop.messages.size() != 1 || game.Width() != 8 || !(game.Cells() == before) ||
            !(game.AcrossSums() == acrossBefore)) {
            __builtin_trap(); // refused without one message, or the standing puzzle changed
        }
        return 0;
    }
    if (!game.Active() || (!game.HandEntry() && game.ViewState() != ViewPlaying)) {
        __builtin_trap();
    }
    PlayARound(game);
    return 0;
}
