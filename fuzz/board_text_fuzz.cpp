// Board text as a file holds it: split into lines, read into a board and, when
// the board is small, filled logically and its solutions counted.
#include "engine/board_text.h"
#include "engine/combinations.h"
#include "engine/solver.h"
#include "platform/diagnostics.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string_view>

namespace {
// Solution counting is exponential in the empty cells; small boards keep a run fast.
constexpr uint32_t MaxEmptyCells = 64;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        // The reader's diagnostics would drown the fuzzer's own output: they go
        // to a stream without a buffer, which writes nothing.
        static std::ostream discard(nullptr);
        static const platform::DiagnosticsRedirect silenced(discard);
        BuildCombinationTables();
        return true;
    }();
    (void)quiet;

    const TBoardText text =
        SplitBoardText(std::string_view(reinterpret_cast<const char*>(data), size));
    TBoard board;
    if (!ParseBoardText(text, board)) {
        return 0;
    }
    uint32_t emptyCells = 0;
    for (const int32_t cell : board.cells) {
        emptyCells += cell == CellEmpty ? 1 : 0;
    }
    if (emptyCells > MaxEmptyCells) {
        return 0;
    }
    FillObviousTest(board);
    uint32_t count = 0;
    TBoard solution;
    CountSolutions(board, 0, count, true, solution);
    return 0;
}
