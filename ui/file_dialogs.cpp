#include "ui/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
const QString LastFolderKey = QStringLiteral("FileDialogs/lastFolder");

QString& FolderStore() {
    static QString path;
    return path;
}

// The store is read only when it is missing or a regular file of a sensible
// size: a FIFO or a device in its place would block the dialog or fill memory.
bool FolderStoreUsable() {
    constexpr qint64 MaxStoreBytes = 64 * 1024;
    const QFileInfo store(FolderStore());
    return !FolderStore().isEmpty() &&
           (!store.exists() || (store.isFile() && store.size() <= MaxStoreBytes));
}

QString DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}
} // namespace

void SetFileDialogFolderStore(const QString& path) {
    FolderStore() = path;
}

QString FileDialogStartFolder() {
    if (FolderStoreUsable()) {
        const QString last =
            QSettings(FolderStore(), QSettings::IniFormat).value(LastFolderKey).toString();
        if (!last.isEmpty() && QFileInfo(last).isDir()) {
            return last;
        }
    }
    return DocumentsFolder();
}

QString RunFileDialog(QFileDialog& dialog, const QString& suggestedName) {
    // The desktop's own dialog would speak the desktop's language, not the
    // player's choice.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(FileDialogStartFolder());
    if (!suggestedName.isEmpty()) {
        dialog.selectFile(suggestedName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    const QString chosen = dialog.selectedFiles().first();
    if (FolderStoreUsable()) {
        QSettings store(FolderStore(), QSettings::IniFormat);
        store.setValue(LastFolderKey, QFileInfo(chosen).absolutePath());
    }
    return chosen;
}
