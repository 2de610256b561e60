#pragma once

#include <QLabel>

// The label of the time played. Assistive technology reads it by its fixed
// name ("Time") and finds the time itself in its text, so that it is not told
// of every second that passes.
class CTimeLabel : public QLabel {
    Q_OBJECT

public:
    explicit CTimeLabel(QWidget* parent);
};

// Makes the main window read as the program's frame, not as a dialog, and
// gives the time label its interface. Call before the window is first shown.
void InstallWindowAccessibility();

// Sets a control's accessible name only when it changes: every setting tells
// assistive technology of a new name.
void SetAccessibleNameIfChanged(QWidget* widget, const QString& name);
