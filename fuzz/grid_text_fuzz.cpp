// Grid text: read, written and read again, which must give the same grid. The
// reader of the published variants takes what the program's reader takes, to
// the same grid, and refuses with a reason.
#include "engine/grid_text.h"
#include "engine/grid_text_variants.h"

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
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    TGridText grid;
    std::string error;
    TGridText variant;
    std::string variantError;
    const bool variantRead =
        ReadGridTextVariant(text, TClueOrder::DownAcross, variant, variantError);
    if (variantRead ? variant.cells.size() != static_cast<size_t>(variant.rows) * variant.columns
                    : variantError.empty()) {
        __builtin_trap();
    }
    if (!ReadGridText(in, grid, error)) {
        if (error.empty()) {
            __builtin_trap(); // a refusal always says why
        }
        return 0;
    }
    if (!variantRead || !SameGrid(grid, variant)) {
        __builtin_trap();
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
