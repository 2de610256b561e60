// Hint in play: the first use shows the next step on the player's board, the
// same hint again on the unchanged board carries it out as a move.
#include "game/hint.h"
#include "game/puzzle_game.h"
#include "platform/desktop.h"

#include <utility>

// A hint shown to the player and the board it was found on.
struct CPuzzleGame::CShownHint {
    CHint hint;
    CBoardState board;
};

const CHint* CPuzzleGame::HintInView() const {
    if (!m_shownHint || m_solutionShown || m_shownHint->board != BoardState()) {
        return nullptr;
    }
    return &m_shownHint->hint;
}

void CPuzzleGame::HighlightCells(std::vector<CGridCell> cells) {
    CHint shown;
    shown.cells = std::move(cells);
    m_shownHint = std::make_shared<CShownHint>(CShownHint{std::move(shown), BoardState()});
}

std::string CPuzzleGame::GradeOnBoard() {
    if (!m_active || m_handEntry || m_play.viewState == ViewNone || Width() <= 0 || Height() <= 0) {
        return {};
    }
    if (!m_grade) {
        m_grade = GradeSolution(Width(), Height(), Solution());
    }
    return GradeText(*m_grade, [this](int id) { return desktop.LoadString(id); });
}

std::string CPuzzleGame::GradeOnBoardAside(std::function<void()> ready) {
    if (!m_active || m_handEntry || m_play.viewState == ViewNone || Width() <= 0 || Height() <= 0) {
        return {};
    }
    if (!m_grade) {
        m_grade = m_gradeAside.Take(m_puzzleSerial);
    }
    if (!m_grade) {
        m_gradeAside.Start(
            m_puzzleSerial,
            [width = Width(), height = Height(), solution = Solution()](const TSearchLimit& limit) {
                return GradeSolution(width, height, solution, limit);
            },
            std::move(ready));
        return {};
    }
    return GradeText(*m_grade, [this](int id) { return desktop.LoadString(id); });
}

void CPuzzleGame::OnHint() {
    if (!AcceptsTaps() || m_handEntry) {
        return;
    }
    if (const CHint* shown = HintInView(); shown && shown->kind == CHint::Kind::Step) {
        const CBoardState before = BoardState();
        const bool placesDigit = shown->digit != 0;
        CCellGrid cells = Cells();
        CMarkGrid marks = Marks();
        ApplyHint(*shown, cells, marks);
        m_puzzle.RestoreEntries(cells, marks, AcrossSums(), DownSums());
        m_shownHint.reset();
        m_aidUsed = true;
        if (m_marksShown && placesDigit) {
            ClearMarksAll();
            ComputeMarks();
        }
        RecordMove(before);
        desktop.RedrawMainWindow();
        return;
    }
    const auto loadString = [this](int id) { return desktop.LoadString(id); };
    auto found = std::make_shared<CShownHint>(CShownHint{
        FindHint({Width(), Height(), &Cells(), &Solution(), &Marks()}, loadString), BoardState()});
    m_shownHint = found;
    // The text stands in the information panel while the highlight stands on
    // the board.
    desktop.RedrawMainWindow();
}
