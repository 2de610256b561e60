// Grid text: read, written and read again, which must give the same grid.
#include "engine/grid_text.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {
bool SameGrid(const TGridText& a, const TGridText& b) {
    if (a.rows != b.rows || a.columns != b.columns || a.cells.size() != b.cells.size()) {
        return false;
    }
    for (size_t k = 0; k < a.cells.size(); ++k) {
        const TGridCell& p = a.cells[k];
        const TGridCell& q = b.cells[k];
        if (p.black != q.black || p.downSum != q.downSum || p.acrossSum != q.acrossSum ||
            p.digit != q.digit) {
            return false;
        }
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    TGridText grid;
    std::string error;
    if (!ReadGridText(in, grid, error)) {
        if (error.empty()) {
            __builtin_trap(); // a refusal always says why
        }
        return 0;
    }
    if (grid.cells.size() != static_cast<size_t>(grid.rows) * grid.columns) {
        __builtin_trap();
    }
    std::istringstream written(WriteGridText(grid));
    TGridText again;
    if (!ReadGridText(written, again, error) || !SameGrid(grid, again)) {
        __builtin_trap();
    }
    return 0;
}
