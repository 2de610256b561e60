/*
 * Supplies the accessible interfaces for the main window and its time label. Qt calls
 * WindowFactory with a class name and an object; the factory answers for those two classes and
 * leaves the others to Qt. The label's interface stores no text: each query reads the widget
 * again, so an answer matches what is shown at that moment.
 */
#include "ui/window_accessible.h"

#include "ui/tessarine_dlg.h"

#include <QAccessibleWidget>
#include <algorithm>

namespace {

// The time label: named by its accessible name, its text readable through the
// text interface, which asks the label each time and sends no event.
class CTimeLabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit CTimeLabelAccessible(CTimeLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    // Qt reaches the text methods only through this cast, so without the TextInterface branch a
    // client would find no text interface on the label.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return widget()->accessibleName();
        }
        if (t == QAccessible::Value) {
            return Shown();
        }
        return QAccessibleWidget::text(t);
    }

    // The text, read only.
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // A negative or too large end means the end of the text, and the start is then clamped to it.
    // With "12:34" shown, (3, -1) gives "34" and (9, 2) gives an empty string.
    QString text(int startOffset, int endOffset) const override {
        const QString shown = Shown();
        if (endOffset < 0 || endOffset > shown.size()) {
            endOffset = static_cast<int>(shown.size());
        }
        startOffset = std::clamp(startOffset, 0, endOffset);
        return shown.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    QRect characterRect(int) const override { return {}; }
    // -1 reports that no character lies at the point.
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = offset;
        *endOffset = offset;
        return {};
    }

private:
    // The cast holds because the constructor accepts only a CTimeLabel, which is a QLabel.
    QString Shown() const { return static_cast<const QLabel*>(widget())->text(); }
};

// A null result lets Qt go on to its other factories and its own widget interfaces.
QAccessibleInterface* WindowFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(CTessarineDlg::staticMetaObject.className())) {
        if (auto* window = qobject_cast<CTessarineDlg*>(object)) {
            return new QAccessibleWidget(window, QAccessible::Window);
        }
    }
    if (className == QLatin1String(CTimeLabel::staticMetaObject.className())) {
        if (auto* label = qobject_cast<CTimeLabel*>(object)) {
            return new CTimeLabelAccessible(label);
        }
    }
    return nullptr;
}

} // namespace

CTimeLabel::CTimeLabel(QWidget* parent) : QLabel(parent) {
    // Plain text keeps QLabel from reading markup, so the string handed to assistive technology is
    // the one drawn.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignRight | Qt::AlignTop);
}

void InstallWindowAccessibility() {
    // The static's initializer runs once, so repeated calls install the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(WindowFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void SetAccessibleNameIfChanged(QWidget* widget, const QString& name) {
    if (widget->accessibleName() != name) {
        widget->setAccessibleName(name);
    }
}
