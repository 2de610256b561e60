// Puzzle addresses: read, written and read again, which must give the same grid.
#include "engine/puzzle_address.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TGridText grid;
    std::string error;
    if (!ReadPuzzleAddress(text, grid, error)) {
        if (error.empty()) {
            __builtin_trap(); // a refusal always says why
        }
        return 0;
    }
    if (grid.cells.size() != static_cast<size_t>(grid.rows) * grid.columns) {
        __builtin_trap();
    }
    std::string address;
    TGridText again;
    if (!WritePuzzleAddress(grid, address, error) || !ReadPuzzleAddress(address, again, error) ||
        WriteGridText(again) != WriteGridText(grid)) {
        __builtin_trap();
    }
    return 0;
}
