#pragma once

#include <QString>

class QFileDialog;

// The folder the program's file dialogs open in: the folder of the file last
// chosen in one of them, or, until one is chosen (or when that folder is
// gone), the player's documents folder. The last folder is kept in a file of
// its own beside config.ini, whose format has no room for it.

// The file that keeps the last folder ("folders.ini" beside config.ini);
// until it is set, nothing is kept and the dialogs open in the documents
// folder.
void SetFileDialogFolderStore(const QString& path);

// The folder the next file dialog opens in.
QString FileDialogStartFolder();

// Runs a file dialog of the program in the start folder, drawn by the toolkit
// so that it speaks the language in force, and keeps the folder of the file
// chosen. The chosen path, or empty when the dialog was cancelled.
QString RunFileDialog(QFileDialog& dialog, const QString& suggestedName = {});
