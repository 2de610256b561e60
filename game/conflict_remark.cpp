#include "game/cell_description.h"

std::string ConflictRemark(const CPuzzleGame&, int, int) {
    return {};
}
