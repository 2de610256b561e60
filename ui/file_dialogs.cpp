#include "ui/file_dialogs.h"

#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <string_view>

namespace {
// The store's text, in the INI form Qt's settings read: a section
// [FileDialogs] with the key lastFolder.
constexpr std::string_view Section = "[FileDialogs]";
constexpr std::string_view LastFolderKey = "lastFolder=";
constexpr size_t MaxStoreBytes = 64 * 1024;

QString& FolderStore() {
    static QString path;
    return path;
}

std::string StorePath() {
    return QFile::encodeName(FolderStore()).toStdString();
}

// The last folder the store holds; empty when it holds none. The store is
// read with the program's bounded reader: a FIFO or a device in its place is
// refused, not waited on.
QString ReadLastFolder() {
    std::string text;
    if (FolderStore().isEmpty() ||
        platform::ReadFile(StorePath(), MaxStoreBytes, text) != platform::ReadResult::Read) {
        return {};
    }
    bool inSection = false;
    for (std::string_view rest = text; !rest.empty();) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.starts_with('[')) {
            inSection = line == Section;
            continue;
        }
        if (!inSection || !line.starts_with(LastFolderKey)) {
            continue;
        }
        std::string_view value = line.substr(LastFolderKey.size());
        if (!value.starts_with('"')) {
            return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
        }
        // A quoted value: backslash escapes a backslash or a quote.
        std::string folder;
        for (size_t i = 1; i < value.size() && value[i] != '"'; ++i) {
            if (value[i] == '\\' && i + 1 < value.size()) {
                ++i;
            }
            folder.push_back(value[i]);
        }
        return QString::fromStdString(folder);
    }
    return {};
}

// Saves the store as the program saves its own files.
void SaveLastFolder(const QString& folder) {
    std::string text = std::string(Section) + "\n" + std::string(LastFolderKey) + '"';
    for (const char c : folder.toStdString()) {
        if (c == '\\' || c == '"') {
            text.push_back('\\');
        }
        text.push_back(c == '\n' ? ' ' : c);
    }
    text += "\"\n";
    platform::ReplaceFile(StorePath(), text);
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
    QString last = ReadLastFolder();
    if (!last.isEmpty() && QFileInfo(last).isDir()) {
        return last;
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
    QString chosen = dialog.selectedFiles().first();
    if (!FolderStore().isEmpty()) {
        SaveLastFolder(QFileInfo(chosen).absolutePath());
    }
    return chosen;
}
