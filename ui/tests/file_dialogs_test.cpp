#include "ui/file_dialogs.h"
#include "ui/tests/modal.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

TEST(FileDialogs, TheStoreIsSavedAsTheGamesFilesAreAndReadBackWhateverTheName) {
    QTemporaryDir settings;
    const QString store = QDir(settings.path()).filePath("folders.ini");
    const QByteArray storeName = QFile::encodeName(store);
    SetFileDialogFolderStore(store);
    // The form Qt's settings wrote before is still read.
    QTemporaryDir puzzles;
    const QString odd = QDir(puzzles.path()).filePath(QStringLiteral("a \"b\\c, d\u00e9"));
    ASSERT_TRUE(QDir().mkpath(odd));
    {
        QFile old(store);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("[General]\nother=1\n[FileDialogs]\nlastFolder=" +
                  QFile::encodeName(puzzles.path()) + "\n");
    }
    EXPECT_EQ(FileDialogStartFolder(), puzzles.path());

    // Its owner and mode stay; nothing is left beside it.
    const bool root = ::geteuid() == 0;
    ASSERT_EQ(::chmod(storeName.constData(), 0640), 0);
    if (root) {
        ASSERT_EQ(::chown(storeName.constData(), 65534, 65534), 0);
    }
    FolderShownAnswering(QDir(odd).filePath("puzzle.kpz"));
    EXPECT_EQ(FileDialogStartFolder(), QDir(odd).absolutePath());
    struct stat info {};
    ASSERT_EQ(::stat(storeName.constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(info.st_uid, 65534u);
    }
    EXPECT_EQ(QDir(settings.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"folders.ini"});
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
