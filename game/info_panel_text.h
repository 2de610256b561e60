#pragma once

#include <string>
#include <vector>

class CPuzzleGame;

// What the information panel beside the board shows, in the language in
// force; an empty text leaves its line out.
struct TPanelCombination {
    std::string digits;    // "1,3"
    bool ruledOut = false; // a digit placed in the run is not in it
};

struct TPanelRun {
    std::string heading; // "Across 7 in 3:"
    std::vector<TPanelCombination> combinations;
};

struct TInfoPanelContent {
    std::string time;     // "Time: 3:07", unless the timer is hidden
    std::string aids;     // whether an aid was used on this puzzle
    std::string level;    // "Level: Medium" for a puzzle generated in this run
    std::string grade;    // the logical grade
    std::string solved;   // "Solved in 3:07" once the puzzle is solved
    std::string hint;     // the hint in view and its explanation
    std::string mistakes; // the result of the last mistake check, while it holds
    // The runs through the cursor cell (or headed by it), across first, with
    // their combinations.
    std::vector<TPanelRun> runs;

    bool operator==(const TInfoPanelContent&) const = default;
};

TInfoPanelContent InfoPanelContent(CPuzzleGame& game);

inline bool operator==(const TPanelCombination& a, const TPanelCombination& b) {
    return a.digits == b.digits && a.ruledOut == b.ruledOut;
}
inline bool operator==(const TPanelRun& a, const TPanelRun& b) {
    return a.heading == b.heading && a.combinations == b.combinations;
}
