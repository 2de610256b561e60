/*
 * Shows the game's statistics as a grid that is rebuilt from scratch by FillTable, once at
 * construction and again after a confirmed reset. The dialog keeps no figures of its own: each
 * filling reads them from m_game, which must therefore outlive it. Either the grid has cells or
 * the note about no games is visible.
 */
#include "ui/statistics_dialog.h"

#include "game/puzzle_game.h"
#include "ui/language_module.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int FirstEntryRow = 2;

QString LoadString(int id) {
    return LanguageModule().LoadString(id);
}

// Minutes and seconds, as the status line shows the time.
QString TimeText(uint32_t seconds) {
    // Minutes are not carried into hours: 125 seconds give "2:05", 3725 give "62:05".
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// The label has no parent yet; adding it to m_table, which already belongs to the dialog's layout,
// gives it one and so an owner.
QLabel* Cell(const QString& text, Qt::Alignment alignment) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}
} // namespace

CStatisticsDlg::CStatisticsDlg(CPuzzleGame& game, QWidget* parent) : QDialog(parent), m_game(game) {
    setWindowTitle(LoadString(StringStatisticsCaption));
    auto* layout = new QVBoxLayout(this);
    m_table = new QGridLayout;
    m_table->setHorizontalSpacing(14);
    layout->addLayout(m_table);
    m_noGames = new QLabel(LoadString(StringStatisticsNoGames), this);
    m_noGames->setTextFormat(Qt::PlainText);
    layout->addWidget(m_noGames);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* reset =
        buttons->addButton(LoadString(StringStatisticsReset), QDialogButtonBox::ResetRole);
    reset->setObjectName(QStringLiteral("reset"));
    reset->setAutoDefault(false);
    QPushButton* close =
        buttons->addButton(LoadString(StringStatisticsClose), QDialogButtonBox::RejectRole);
    // Enter closes the dialog; with auto-default off, the reset button does not take that key over
    // by gaining the focus.
    close->setDefault(true);
    connect(reset, &QPushButton::clicked, this, &CStatisticsDlg::OnReset);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    FillTable();
}

void CStatisticsDlg::FillTable() {
    // takeAt hands over the layout item but deleting that leaves its widget alive, so both are
    // deleted. The remaining items move down, which is why index 0 serves until the grid is empty.
    while (QLayoutItem* item = m_table->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const bool empty = m_game.Statistics().IsEmpty();
    m_noGames->setVisible(empty);
    if (empty) {
        return;
    }
    const Qt::Alignment left = Qt::AlignLeft;
    const Qt::Alignment right = Qt::AlignRight;
    // The two group titles span columns 2 to 4 and 5 to 7, over the games, best and average
    // headings of each group.
    m_table->addWidget(Cell(LoadString(StringStatisticsAllGames), Qt::AlignHCenter), 0, 2, 1, 3);
    m_table->addWidget(Cell(LoadString(StringStatisticsWithoutAids), Qt::AlignHCenter), 0, 5, 1, 3);
    const int headings[] = {StringStatisticsSize, StringStatisticsLevel,   StringStatisticsGames,
                            StringStatisticsBest, StringStatisticsAverage, StringStatisticsGames,
                            StringStatisticsBest, StringStatisticsAverage};
    for (int column = 0; column < 8; ++column) {
        QLabel* heading = Cell(LoadString(headings[column]), column < 2 ? left : right);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        m_table->addWidget(heading, 1, column);
    }

    int row = FirstEntryRow;
    for (int sizeIndex = 0; sizeIndex < CStatistics::SizeClasses; ++sizeIndex) {
        int index = sizeIndex;
        const int side = CPuzzleGame::SideForSizeIndex(index);
        for (int level = 1; level <= CStatistics::Levels; ++level) {
            const CStatisticsEntry& entry = m_game.Statistics().Entry(sizeIndex, level);
            // Skipped entries do not advance row, so the table has no gaps.
            if (entry.all.games == 0) {
                continue;
            }
            m_table->addWidget(Cell(QStringLiteral("%1 × %1").arg(side), left), row, 0);
            // Relies on the level names having consecutive string ids, starting with the easy one
            // for level 1.
            m_table->addWidget(Cell(LoadString(StringDifficultyEasy + level - 1), left), row, 1);
            int column = 2;
            for (const CGameTimes* times : {&entry.all, &entry.unaided}) {
                // A listed entry may still have no unaided games; its count then reads 0 and both
                // times show a dash, without AverageSeconds being asked for an average of nothing.
                const bool any = times->games != 0;
                const QString none = QStringLiteral("–");
                m_table->addWidget(Cell(QString::number(times->games), right), row, column++);
                m_table->addWidget(Cell(any ? TimeText(times->bestSeconds) : none, right), row,
                                   column++);
                m_table->addWidget(Cell(any ? TimeText(times->AverageSeconds()) : none, right), row,
                                   column++);
            }
            ++row;
        }
    }
}

void CStatisticsDlg::OnReset() {
    QMessageBox box(QMessageBox::Question, LoadString(StringAppName),
                    LoadString(StringStatisticsResetQuestion), QMessageBox::Yes | QMessageBox::No,
                    this);
    box.setTextFormat(Qt::PlainText);
    // Closing the question without an answer counts as No.
    if (box.exec() != QMessageBox::Yes) {
        return;
    }
    m_game.ResetStatistics();
    // Filled after the reset, so that it finds the statistics as they now are; the dialog then
    // adjusts its size to the changed contents.
    FillTable();
    adjustSize();
}
