#include "ui/template_dialog.h"

#include "ui/dialog_units.h"
#include "ui/language_module.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
QWidget* MakeControl(const CControlTemplate& control, QWidget* parent) {
    switch (control.kind) {
    case CControlKind::Group:
        return new QGroupBox(control.text, parent);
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
