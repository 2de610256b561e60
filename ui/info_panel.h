#pragma once

#include "game/info_panel_text.h"

#include <QFrame>

class QLabel;

// The information panel beside or under the board: the time and the aids,
// the level and grade, the hint in view, the result of the mistake check and
// the combinations of the runs at the cursor, the ruled-out ones struck out.
// Each part is a label that Tab reaches and a screen reader reads, with the
// struck-out combinations named so in its accessible description.
class CInfoPanel : public QFrame {
    Q_OBJECT

public:
    explicit CInfoPanel(QWidget* parent);

    // Shows the content; a part whose text is unchanged is left alone, so
    // that a selection in it stays where it is.
    void Show(const TInfoPanelContent& content);
    // The panel's name and the headings in the language in force.
    void NameParts();

    QLabel* TimeLabel() const { return m_time; }
    QLabel* GradeLabel() const { return m_grade; }
    QLabel* HintLabel() const { return m_hint; }
    QLabel* MistakesLabel() const { return m_mistakes; }
    QLabel* RunsLabel() const { return m_runs; }

private:
    QLabel* AddPart();

    QLabel* m_time = nullptr;  // time, aids, and the solved line at the end
    QLabel* m_grade = nullptr; // level and grade
    QLabel* m_hint = nullptr;
    QLabel* m_mistakes = nullptr;
    QLabel* m_runs = nullptr;
};
