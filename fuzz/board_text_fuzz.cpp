// Board text as a file holds it: split into lines and read into a board, which
// the writer must write as text that reads back to the same board; when the
// board is small, it is then filled logically and its solutions counted.
#include "engine/board_text.h"
#include "engine/combinations.h"
#include "engine/solver.h"
#include "platform/diagnostics.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string_view>
#include <utility>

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
    const TBoardText written = WriteBoardText(board);
    TBoard reread;
    if (!ParseBoardText(written, reread) || reread.cells != board.cells) {
        __builtin_trap(); // the writer's text does not give the board back
    }
    for (uint32_t cell = 0; cell < board.cellCount; ++cell) {
        if (board.cells[cell] != CellEmpty) {
            continue;
        }
        for (const auto& [run, again] :
             {std::pair{board.DownRun(cell), reread.DownRun(cell)},
              std::pair{board.AcrossRun(cell), reread.AcrossRun(cell)}}) {
            if (run->length != again->length || run->sum != again->sum) {
                __builtin_trap(); // a white cell's run changed its clue or length
            }
        }
    }
    if (JoinBoardText(WriteBoardText(reread)) != JoinBoardText(written)) {
        __builtin_trap(); // the text of one board is not one text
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
