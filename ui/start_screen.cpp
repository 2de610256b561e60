/*
 * Paints a title over a number grid and offers buttons that start a game or bring back a kept one.
 * The constructor makes the buttons once, and their order in m_buttons ties captions and places to
 * them by index. Both setters and a resize go through LayOut, which settles visibility and
 * geometry from m_busy and m_resumable. Clicks leave through the two callbacks, while paintEvent
 * draws what is not a button, reading its words from the language module at each paint.
 */
#include "ui/start_screen.h"

#include "page/board_font.h"
#include "resources/resource_ids.h"
#include "ui/language_module.h"

#include <QPainter>
#include <QPushButton>
#include <algorithm>

namespace {

// The commands the start offers, in the order of the New Game menu.
constexpr int StartCommands[] = {CommandSmall,      CommandMedium, CommandLarge,
                                 CommandExtraLarge, CommandHuge,   CommandEnterByHand};

constexpr QColor Paper(238, 243, 251);
constexpr QColor GridInk(196, 210, 235);
constexpr QColor Title(27, 56, 120);

// A menu item's text as a button shows it: no mnemonic marks.
QString MenuText(int command) {
    for (const CMenuPopup& popup : LanguageModule().Menu()) {
        for (const CMenuItem& item : popup.items) {
            if (item.id == command) {
                QString text = item.text;
                // Doubled ampersands are parked as character 1 while the single ones are removed,
                // then return as one: "R&&D &Big" becomes "R&D Big". Without the detour both
                // halves of a pair would be lost.
                text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
                text.remove(u'&');
                return text.replace(QChar(1), u'&');
            }
        }
    }
    return {};
}

// A backdrop of a cross-sum grid: cells, clue diagonals and a few numbers,
// in the paper's own blue.
void DrawBackdrop(QPainter& painter, const QRect& area) {
    painter.fillRect(area, Paper);
    const int cell = std::max(24, std::min(area.width(), area.height()) / 9);
    painter.setPen(QPen(GridInk, std::max(1, cell / 28)));
    painter.setFont(MakeFont(cell * 2 / 5));
    static constexpr char Pattern[] = "#ab.#ca.b#.c#ab.a#c.";
    int index = 0;
    for (int y = area.top(); y < area.bottom(); y += cell) {
        for (int x = area.left(); x < area.right(); x += cell) {
            const QRect box(x, y, cell, cell);
            painter.drawRect(box);
            // The pattern repeats after 20 characters, its terminating zero left out. index has
            // already moved on when the numbers below use it: the first cell is '#' and shows 3 +
            // 1 = 4, the second is 'a' and shows 1 + 14 % 9 = 6.
            const char kind = Pattern[index++ % (sizeof(Pattern) - 1)];
            if (kind == '#') {
                painter.drawLine(box.topLeft(), box.bottomRight());
                painter.drawText(box.adjusted(cell / 2, cell / 12, 0, 0), Qt::AlignLeft,
                                 QString::number(3 + index % 40));
            } else if (kind != '.') {
                painter.drawText(box, Qt::AlignCenter, QString::number(1 + (index * 7) % 9));
            }
        }
    }
}

} // namespace

CStartScreen::CStartScreen(const std::function<void(int)>& run, const std::function<void()>& resume,
                           QWidget* parent)
    : QWidget(parent) {
    setAutoFillBackground(false);
    for (const int command : StartCommands) {
        auto* button = new QPushButton(this);
        button->setAutoDefault(false);
        // Captured by copy: run is a reference parameter and may not outlive the constructor.
        connect(button, &QPushButton::clicked, this, [run, command] { run(command); });
        m_buttons.push_back(button);
    }
    m_resume = new QPushButton(this);
    m_resume->setAutoDefault(false);
    connect(m_resume, &QPushButton::clicked, this, [resume] { resume(); });
    m_buttons.push_back(m_resume);
    ShowLanguage();
}

// Also the last step of the constructor, as it needs all buttons in place. The title is painted
// rather than held in a widget, so update() is what brings it into the new language.
void CStartScreen::ShowLanguage() {
    for (size_t i = 0; i < std::size(StartCommands); ++i) {
        m_buttons[i]->setText(MenuText(StartCommands[i]));
    }
    m_resume->setText(LanguageModule().LoadString(StringResume));
    update();
}

void CStartScreen::SetResumable(bool resumable) {
    m_resumable = resumable;
    LayOut();
}

void CStartScreen::SetBusy(bool busy) {
    m_busy = busy;
    LayOut();
    update();
}

void CStartScreen::resizeEvent(QResizeEvent*) {
    LayOut();
}

void CStartScreen::LayOut() {
    // A column of large buttons below the title: the sizes two by two, then
    // Enter by Hand and Resume beside each other.
    const int side = std::min(width(), height() * 156 / 166);
    // For 480 by 640: side 480, buttons 58 high, gap 14, columns 192 wide, left edge 41, first row
    // at 192. The second column starts at 247, the next rows at 264 and 336, and Resume at 422,
    // 398 wide.
    const int buttonHeight = std::clamp(height() / 11, 32, 72);
    const int gap = std::max(6, buttonHeight / 4);
    const int columnWidth = std::clamp(side * 2 / 5, 110, 320);
    const int left = (width() - 2 * columnWidth - gap) / 2;
    int top = height() * 3 / 10;
    QFont font = this->font();
    font.setPixelSize(std::max(12, buttonHeight * 2 / 5));
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        QPushButton* button = m_buttons[i];
        button->setFont(font);
        const bool shown = !m_busy && (button != m_resume || m_resumable);
        button->setVisible(shown);
    }
    const auto place = [&](QPushButton* button, int column, int span) {
        button->setGeometry(left + column * (columnWidth + gap), top,
                            span * columnWidth + (span - 1) * gap, buttonHeight);
    };
    // The fifth size lands in column 0 and leaves top unchanged, so the button placed after the
    // loop shares its row.
    for (size_t i = 0; i < 5; ++i) {
        place(m_buttons[i], static_cast<int>(i % 2), 1);
        if (i % 2 == 1) {
            top += buttonHeight + gap;
        }
    }
    place(m_buttons[5], 1, 1); // Enter by Hand beside the largest size
    top += buttonHeight + gap * 2;
    place(m_resume, 0, 2);
}

void CStartScreen::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    DrawBackdrop(painter, rect());
    // The title, and while a puzzle is made, the word for it below.
    const int titleHeight = std::clamp(height() / 8, 24, 120);
    const QRect titleBox(0, height() / 14, width(), titleHeight * 3 / 2);
    painter.setPen(Title);
    painter.setFont(MakeFont(titleHeight));
    painter.drawText(titleBox, Qt::AlignCenter, LanguageModule().LoadString(StringAppName));
    if (m_busy) {
        painter.setFont(MakeFont(titleHeight / 2));
        painter.drawText(QRect(0, height() * 2 / 5, width(), titleHeight), Qt::AlignCenter,
                         LanguageModule().LoadString(StringGenerating));
    }
}
