#include "ui/template_dialog.h"

#include "ui/dialog_units.h"
#include "ui/language_module.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {
// A group box's frame runs through the middle of its title, as the templates
// were laid out for; Qt's own styles put the title above the frame.
const char* const GroupBoxStyle =
    "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 0.5em; }"
    "QGroupBox::title { subcontrol-origin: margin; left: 0.5em; padding: 0 2px;"
    " background-color: palette(window); }";

// The smallest font a static text shrinks to when its text does not fit its
// rectangle in the dialog font.
constexpr int SmallestTextPixels = 8;

bool TextFits(const QLabel* label, const QFont& font) {
    const QFontMetrics metrics(font);
    const QRect needed = metrics.boundingRect(
        QRect(0, 0, label->width(), 10000), static_cast<int>(Qt::TextWordWrap | label->alignment()),
        label->text());
    // The measure is a pixel taller than the font: a text may lose that
    // much, as a one-line text in a rectangle of the font's height does.
    return needed.height() <= label->height() + 1;
}

// Static texts keep their template rectangle; a text that needs more lines
// than the rectangle holds is set in a smaller font rather than cut off.
void FitText(QLabel* label) {
    QFont font = label->parentWidget()->font();
    while (!TextFits(label, font) && font.pixelSize() > SmallestTextPixels) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    label->setFont(font);
}

QWidget* MakeControl(const CControlTemplate& control, QWidget* parent) {
    switch (control.kind) {
    case CControlKind::Group: {
        auto* group = new QGroupBox(control.text, parent);
        group->setStyleSheet(QString::fromLatin1(GroupBoxStyle));
        return group;
    }
    case CControlKind::LeftText:
    case CControlKind::CenteredText: {
        auto* label = new QLabel(StaticDisplayText(control.text), parent);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(
            Qt::AlignTop |
            (control.kind == CControlKind::CenteredText ? Qt::AlignHCenter : Qt::AlignLeft));
        return label;
    }
    case CControlKind::Edit:
        return new QLineEdit(control.text, parent);
    case CControlKind::Combo:
        return new QComboBox(parent);
    case CControlKind::Spin:
        return new QSpinBox(parent);
    case CControlKind::Check:
        return new QCheckBox(control.text, parent);
    case CControlKind::Button:
    case CControlKind::DefaultButton: {
        auto* button = new QPushButton(control.text, parent);
        button->setDefault(control.kind == CControlKind::DefaultButton);
        return button;
    }
    }
    return nullptr;
}
} // namespace

CTemplateDialog::CTemplateDialog(int templateId, QWidget* parent) : QDialog(parent) {
    if (const CDialogTemplate* found = LanguageModule().Dialog(templateId)) {
        m_template = *found;
    }
    m_template.id = templateId;
    setWindowTitle(m_template.caption);
    const QFont font = DialogFont(m_template);
    setFont(font);
    const CDialogUnits units(font);
    setFixedSize(units.ToPixels(m_template.size));

    for (const CControlTemplate& control : m_template.controls) {
        QWidget* widget = MakeControl(control, this);
        QRect rect = units.ToPixels(control.rect);
        if (control.kind == CControlKind::Combo) {
            // The template's height is that of the open list; closed, the
            // box is as high as its font asks.
            rect.setHeight(widget->sizeHint().height());
        }
        widget->setGeometry(rect);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            FitText(label);
        }
        m_controls[control.id] = widget;
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            if (control.id == IdOk) {
                connect(button, &QPushButton::clicked, this, [this] { OnOK(); });
            } else if (control.id == IdCancel) {
                connect(button, &QPushButton::clicked, this, [this] { OnCancel(); });
            }
        }
    }
}

int CTemplateDialog::DoModal() {
    // Qt gives the first control the focus when the dialog shows, which is
    // what a true result asks for.
    OnInitDialog();
    return exec();
}

QWidget* CTemplateDialog::Control(int id) const {
    const auto found = m_controls.find(id);
    return found != m_controls.end() ? found->second : nullptr;
}

void CTemplateDialog::SetControlText(int id, const QString& text) {
    QWidget* control = Control(id);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(StaticDisplayText(text));
        FitText(label);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    }
}

QString CTemplateDialog::LoadString(int id) {
    return LanguageModule().LoadString(id);
}
