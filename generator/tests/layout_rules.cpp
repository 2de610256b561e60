/*
 * Tests a template against the layout rules and returns one text for each break found, so an empty
 * list means that the rules tested here hold. The cells are measured directly: values, border,
 * symmetry and black count in one pass, then run lengths, then a flood fill over the white cells.
 * The run links come last and are compared with the cells; if they are missing, the function
 * returns early with what it has found.
 */
#include "generator/tests/layout_rules.h"

#include <queue>

namespace {

std::string At(uint32_t r, uint32_t k) {
    // Appended piece by piece: GCC 12 takes "(" + std::string for an overlapping copy (-Wrestrict).
    return std::string("(")
        .append(std::to_string(r))
        .append(", ")
        .append(std::to_string(k))
        .append(")");
}

} // namespace

std::vector<std::string> BrokenLayoutRules(const TTemplate& t) {
    std::vector<std::string> broken;
    const uint32_t rows = t.rows;
    const uint32_t columns = t.columns;
    const auto black = [&](uint32_t r, uint32_t k) { return t.Cell(r, k) == TemplateBlack; };

    uint32_t blacks = 0;
    for (uint32_t r = 0; r < rows; ++r) {
        for (uint32_t k = 0; k < columns; ++k) {
            const int32_t value = t.Cell(r, k);
            if (value != TemplateBlack && value != TemplateWhite) {
                broken.push_back("value " + std::to_string(value) + " at " + At(r, k));
            }
            if ((r == 0 || k == 0) && !black(r, k)) {
                broken.push_back("white border cell " + At(r, k));
            }
            // The border takes no part in the symmetry or in blackCount. Skipping it also keeps
            // rows - r and columns - k inside the grid.
            if (r == 0 || k == 0) {
                continue;
            }
            blacks += black(r, k) ? 1 : 0;
            // The playable area starts at 1, so with 7 rows and 7 columns the partner of (2, 3) is
            // (5, 4). A broken pair is reported twice, once from each cell.
            if (black(r, k) != black(rows - r, columns - k)) {
                broken.push_back("no partner for " + At(r, k));
            }
        }
    }
    if (blacks != t.blackCount) {
        broken.push_back("blackCount " + std::to_string(t.blackCount) + " but " +
                         std::to_string(blacks) + " blacks");
    }

    // Run lengths in both directions, measured from the cells.
    for (int across = 0; across < 2; ++across) {
        const uint32_t lines = across ? rows : columns;
        const uint32_t length = across ? columns : rows;
        for (uint32_t line = 1; line < lines; ++line) {
            uint32_t run = 0;
            // Goes one step past the last cell, without reading it, so that a run touching the
            // edge is closed and measured too.
            for (uint32_t pos = 1; pos <= length; ++pos) {
                const bool white = pos < length && !(across ? black(line, pos) : black(pos, line));
                if (white) {
                    ++run;
                    continue;
                }
                // A length of 0 only means two blacks in a row, or a black at the start, and is no
                // break.
                if (run == 1 || run > 9) {
                    broken.push_back(std::string(across ? "across" : "down") + " run of " +
                                     std::to_string(run) + " ending before " +
                                     (across ? At(line, pos) : At(pos, line)));
                }
                run = 0;
            }
        }
    }

    // Connectivity of the white cells.
    std::vector<bool> reached(t.cellCount, false);
    uint32_t whites = 0;
    std::queue<uint32_t> next;
    for (uint32_t i = 0; i < t.cellCount; ++i) {
        if (t.cells[i] == TemplateWhite) {
            ++whites;
            // Only the first white cell starts the fill; the count goes on for the comparison
            // below.
            if (next.empty() && whites == 1) {
                next.push(i);
                reached[i] = true;
            }
        }
    }
    uint32_t connected = 0;
    while (!next.empty()) {
        const uint32_t i = next.front();
        next.pop();
        ++connected;
        // Above the first row or before cell 0 the subtraction wraps to a huge number, which the
        // test against cellCount drops. The row and column test stops a step across a row end:
        // with 7 columns, cells 13 and 14 share neither.
        for (const uint32_t j : {i - 1, i + 1, i - columns, i + columns}) {
            if (j < t.cellCount && t.cells[j] == TemplateWhite && !reached[j] &&
                (j / columns == i / columns || j % columns == i % columns)) {
                reached[j] = true;
                next.push(j);
            }
        }
    }
    if (whites == 0 || connected != whites) {
        broken.push_back("island: " + std::to_string(connected) + " of " + std::to_string(whites) +
                         " white cells connected");
    }

    // Every white cell lies in the down and the across run that the links name.
    if (t.cellRuns.size() != t.cellCount) {
        broken.push_back("runs not linked");
        return broken;
    }
    for (uint32_t i = 0; i < t.cellCount; ++i) {
        const bool white = t.cells[i] == TemplateWhite;
        for (const uint32_t step : {columns, 1u}) {
            const TTemplateRun* run = step == 1 ? t.AcrossRun(i) : t.DownRun(i);
            // A white cell needs a run in each direction and a black cell must have none.
            if (white != (run != nullptr)) {
                broken.push_back("run link of cell " + std::to_string(i));
                continue;
            }
            // first <= i comes before the unsigned subtraction, which would wrap otherwise. With 7
            // columns, a down run from cell 8 of length 3 holds 8, 15 and 22; cell 29 is 3 steps
            // away and falls outside.
            if (run != nullptr && !(run->first <= i && (i - run->first) % step == 0 &&
                                    (i - run->first) / step < run->length)) {
                broken.push_back("cell " + std::to_string(i) + " outside its run");
            }
        }
    }
    return broken;
}
