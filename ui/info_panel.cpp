/*
 * Lays out five text labels in a column and fills them from one content record. The constructor
 * makes the labels hidden, and Show gives each its text and hides those left empty. The runs are
 * built twice from the same data, as rich text for the eye and as a plain description for screen
 * readers. NameParts sets the accessible names apart from the content, so a change of language
 * needs a call of its own.
 */
#include "ui/info_panel.h"

#include "resources/resource_ids.h"
#include "ui/language_module.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// Lines of plain text, the empty ones left out.
QString Lines(std::initializer_list<const std::string*> lines) {
    // Only kept lines are joined, so an empty first line leaves no gap, and all empty gives an
    // empty text, which hides the label.
    QStringList kept;
    for (const std::string* line : lines) {
        if (!line->empty()) {
            kept << Text(*line);
        }
    }
    return kept.join(u'\n');
}

} // namespace

CInfoPanel::CInfoPanel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    // AddPart appends to the panel's layout, so the layout must exist by now, and the order of
    // these calls is the order on screen.
    m_time = AddPart();
    m_grade = AddPart();
    m_hint = AddPart();
    m_mistakes = AddPart();
    m_runs = AddPart();
    m_runs->setTextFormat(Qt::RichText);
    layout->addStretch(1);
    NameParts();
}

QLabel* CInfoPanel::AddPart() {
    auto* label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Reached by Tab and read out; the text can be selected with the keys.
    label->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    label->setFocusPolicy(Qt::StrongFocus);
    label->hide();
    static_cast<QVBoxLayout*>(layout())->addWidget(label);
    return label;
}

void CInfoPanel::NameParts() {
    const CLanguageModule& module = LanguageModule();
    setAccessibleName(module.LoadString(StringInfoPanelName));
    m_hint->setAccessibleName(module.LoadString(StringPanelHint));
    m_mistakes->setAccessibleName(module.LoadString(StringPanelMistakes));
    m_runs->setAccessibleName(module.LoadString(StringPanelRuns));
    m_time->setAccessibleName(module.LoadString(StringTime));
    m_grade->setAccessibleName(module.LoadString(StringInfoPanelName));
}

void CInfoPanel::Show(const TInfoPanelContent& content) {
    const auto put = [](QLabel* label, const QString& text) {
        if (label->text() != text) {
            label->setText(text);
        }
        label->setVisible(!text.isEmpty());
    };
    put(m_time, Lines({&content.solved, &content.time, &content.aids}));
    put(m_grade, Lines({&content.level, &content.grade}));
    put(m_hint, Text(content.hint));
    put(m_mistakes, Text(content.mistakes));
    // Rich text for the strikes; the description says in words which are
    // ruled out.
    QString html;
    QStringList spoken;
    const QString ruledOut = LanguageModule().LoadString(StringRuledOut);
    for (const TPanelRun& run : content.runs) {
        html += QStringLiteral("<p><b>%1</b><br>").arg(Text(run.heading).toHtmlEscaped());
        spoken << Text(run.heading);
        QStringList shown;
        for (const TPanelCombination& combination : run.combinations) {
            const QString digits = Text(combination.digits).toHtmlEscaped();
            shown << (combination.ruledOut ? QStringLiteral("<s>%1</s>").arg(digits) : digits);
            // The two-argument arg fills both places in one pass, so a percent sign in the digits
            // is not taken for a place.
            spoken << (combination.ruledOut
                           ? QStringLiteral("%1 (%2)").arg(Text(combination.digits), ruledOut)
                           : Text(combination.digits));
        }
        // The no-break spaces keep the gap wide, and the ordinary space after them lets a long row
        // wrap between combinations.
        html += shown.join(QStringLiteral("&nbsp;&nbsp; ")) + QStringLiteral("</p>");
    }
    put(m_runs, html);
    const QString description = spoken.join(QStringLiteral("; "));
    // Compared apart from the rich text: a new language changes the word for ruled out here, even
    // when the rich text stays the same.
    if (m_runs->accessibleDescription() != description) {
        m_runs->setAccessibleDescription(description);
    }
    // The parts take their new heights before the next paint.
    layout()->activate();
}
