#pragma once

#include "ui/resource_text.h"

#include <QDialog>
#include <QString>
#include <map>

// What DoModal returns.
inline constexpr int IdOk = 1;
inline constexpr int IdCancel = 2;

// A modal dialog built from a template of the language module in force: the
// caption, the font, the size and every control at its template rectangle,
// converted from dialog units. The button with id 1 calls OnOK, the one with
// id 2 OnCancel; Escape and the title bar's close button cancel too.
class CTemplateDialog : public QDialog {
public:
    CTemplateDialog(int templateId, QWidget* parent);

    // Runs OnInitDialog, then the dialog; IdOk or IdCancel.
    int DoModal();

    // The control with this template id, or nullptr.
    QWidget* Control(int id) const;
    template <typename T>
    T* ControlAs(int id) const {
        return qobject_cast<T*>(Control(id));
    }
    const CDialogTemplate& Template() const { return m_template; }

    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

protected:
    // Fills the controls before the dialog shows; true lets the first control
    // take the focus.
    virtual bool OnInitDialog() { return true; }
    // The default ends the dialog with IdOk, or IdCancel.
    virtual void OnOK() { done(IdOk); }
    virtual void OnCancel() { done(IdCancel); }

    // Sets a control's text as its template text would be shown.
    void SetControlText(int id, const QString& text);
    // A string of the module in force.
    static QString LoadString(int id);

private:
    CDialogTemplate m_template;
    std::map<int, QWidget*> m_controls;
};
