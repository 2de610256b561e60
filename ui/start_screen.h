#pragma once

#include <QWidget>
#include <functional>
#include <vector>

class QPushButton;

// What the window shows while no puzzle is on the board, drawn at the
// screen's resolution: the program's name over a backdrop of a cross-sum
// grid, and large buttons to start, a new puzzle of each size, the game kept
// at the last exit, or a puzzle to write in; while a puzzle is being made,
// the word for it instead of the buttons.
class CStartScreen : public QWidget {
    Q_OBJECT

public:
    // run carries out a command of the menu bar by its id; resume brings the
    // kept game back.
    CStartScreen(const std::function<void(int)>& run, const std::function<void()>& resume,
                 QWidget* parent);

    // The texts of the language in force; the Resume button only where a
    // game is kept.
    void ShowLanguage();
    void SetResumable(bool resumable);
    void SetBusy(bool busy);
    const std::vector<QPushButton*>& Buttons() const { return m_buttons; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();

    std::vector<QPushButton*> m_buttons; // the sizes, Enter by Hand, then Resume
    QPushButton* m_resume = nullptr;
    bool m_busy = false;
    bool m_resumable = false;
};
