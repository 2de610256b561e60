#include "ui/file_dialogs.h"
#include "ui/tests/modal.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Runs a save dialog and answers it with path, or cancels it when path is
// empty; gives the folder the dialog opened in.
QString FolderShownAnswering(const QString& path) {
    QString shown;
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    WithModal([&] { return RunFileDialog(dialog).isEmpty() ? 0 : 1; },
              [&](QWidget*) {
                  shown = dialog.directory().absolutePath();
                  if (path.isEmpty()) {
                      dialog.reject();
                      return;
                  }
                  dialog.selectFile(path);
                  if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                      name->setText(QFileInfo(path).fileName());
                  }
                  QMetaObject::invokeMethod(&dialog, "accept");
              });
    return shown;
}

TEST(FileDialogs, OpenInTheDocumentsFolderThenInTheLastFolderUsed) {
    QTemporaryDir settings;
    const QString store = QDir(settings.path()).filePath("folders.ini");
    SetFileDialogFolderStore(store);
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(documents).isDir()) {
        documents = QDir::homePath();
    }
    EXPECT_EQ(FolderShownAnswering({}), QDir(documents).absolutePath());
    EXPECT_FALSE(QFileInfo::exists(store)); // cancelled: nothing kept

    auto puzzles = std::make_unique<QTemporaryDir>();
    const QString puzzlesPath = QDir(puzzles->path()).absolutePath();
    FolderShownAnswering(QDir(puzzlesPath).filePath("first.kpz"));
    EXPECT_TRUE(QFileInfo::exists(store));
    EXPECT_EQ(QDir(settings.path()).entryList(QDir::Files), QStringList{"folders.ini"});
    EXPECT_EQ(FolderShownAnswering({}), puzzlesPath);
    EXPECT_EQ(FileDialogStartFolder(), puzzlesPath); // and after a restart, read back

    // A folder that has gone since sends the dialogs back to the documents.
    puzzles.reset();
    EXPECT_EQ(FolderShownAnswering({}), QDir(documents).absolutePath());
    SetFileDialogFolderStore({});
}

TEST(FileDialogs, AStoreThatIsNoRegularFileIsLeftAlone) {
    // A FIFO would block the dialog for ever on reading it.
    QTemporaryDir settings;
    const QString store = QDir(settings.path()).filePath("folders.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(store).constData(), 0600), 0);
    SetFileDialogFolderStore(store);
    EXPECT_FALSE(FileDialogStartFolder().isEmpty());
    SetFileDialogFolderStore({});
}

} // namespace
