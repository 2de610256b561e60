#pragma once

#include <QDialog>

class CPuzzleGame;
class QGridLayout;
class QLabel;

// The player's finished games by size and level: how many, the best and the
// average time, for all games and for those solved without aids, in the
// language in force, with a button that resets them after a question.
class CStatisticsDlg : public QDialog {
public:
    CStatisticsDlg(CPuzzleGame& game, QWidget* parent);

    // The table: two heading rows, then one row for each size and level with
    // finished games, eight columns.
    QGridLayout* Table() const { return m_table; }
    // Shown instead of the table while no game is counted.
    QLabel* NoGamesNote() const { return m_noGames; }

private:
    void FillTable();
    void OnReset();

    CPuzzleGame& m_game;
    QGridLayout* m_table = nullptr;
    QLabel* m_noGames = nullptr;
};
