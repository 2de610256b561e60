// Puzzle sheets: read, written and read again, which must give the same text.
#include "engine/puzzle_sheet.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TPuzzleSheet sheet;
    std::string error;
    if (!ReadPuzzleSheet(text, sheet, error)) {
        if (error.empty() || error.find('\n') != std::string::npos) {
            __builtin_trap(); // a refusal always says why, in one line
        }
        return 0;
    }
    const size_t cells = size_t{sheet.width} * sheet.height;
    if (sheet.grid.cells.size() != cells || sheet.grid.columns != sheet.width ||
        sheet.grid.rows != sheet.height || sheet.locked.size() != cells ||
        sheet.marks.size() != cells ||
        (!sheet.solution.empty() && sheet.solution.size() != cells)) {
        __builtin_trap();
    }
    const std::string written = WritePuzzleSheet(sheet);
    TPuzzleSheet again;
    if (!ReadPuzzleSheet(written, again, error) || WritePuzzleSheet(again) != written) {
        __builtin_trap();
    }
    return 0;
}
