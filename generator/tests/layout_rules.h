#pragma once

#include "generator/template.h"

#include <string>
#include <vector>

// A template from a picture, one string per row: '*' black, '.' white.
inline TTemplate TemplateFromPicture(const std::vector<std::string>& picture) {
    TTemplate t;
    t.rows = static_cast<uint32_t>(picture.size());
    t.columns = static_cast<uint32_t>(picture.front().size());
    t.cellCount = t.rows * t.columns;
    for (const std::string& row : picture) {
        for (const char mark : row) {
            t.cells.push_back(mark == '*' ? TemplateBlack : TemplateWhite);
        }
    }
    return t;
}

// The layout rules a generated template keeps, as a list of what is broken:
// border black, playable area symmetric under a half turn, every run of 2 to 9
// cells, white cells connected, blackCount right, runs linked to every white cell.
std::vector<std::string> BrokenLayoutRules(const TTemplate& t);
