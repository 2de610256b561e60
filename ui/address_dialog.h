#pragma once

#include <QString>
#include <optional>

class QWidget;

// File > Open Address...: a dialog with one line to paste an address into.
// The text given, or nothing when the dialog was cancelled.
std::optional<QString> AskAddress(QWidget* parent);
