#pragma once

#include "platform/file_lock.h"

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// Keeps one running instance per program file. The first start takes a lock
// on a file (a kernel lock, which ends with its process, so that nothing a
// crashed or killed instance left can stand in the way) and then listens on a
// local socket; a later start
// of the same program finds the lock taken, asks the running instance over the
// socket to bring its window to the front, and ends. Lock and socket are named
// from a hash of the program's path, in the user's runtime folder.
class CSingleInstance : public QObject {
public:
    explicit CSingleInstance(const QString& programPath);
    ~CSingleInstance() override;

    // True when this process is to run: it is the one instance (or no lock
    // could be had at all). False when a running instance was asked to come
    // to the front; this process then ends without showing anything.
    bool Claim();

    // What the one instance does when a later start knocks; the default
    // brings its active dialog or its windows to the front.
    void SetBringToFront(std::function<void()> bringToFront) {
        m_bringToFront = std::move(bringToFront);
    }
    // A file for the one instance to open: a later start hands it over with
    // its knock (before Claim); the one instance gives it to openFile, after
    // bringing itself to the front.
    void SetFileToHand(const QString& absolutePath) { m_fileToHand = absolutePath; }
    void SetOpenFile(std::function<void(const QString&)> openFile) {
        m_openFile = std::move(openFile);
    }

    const QString& LockPath() const { return m_lockPath; }
    const QString& ServerName() const { return m_serverName; }

private:
    void OnConnection();
    bool AskRunningInstance();

    QString m_lockPath;
    QString m_serverName;
    platform::FileLock m_lock;
    std::unique_ptr<QLocalServer> m_server;
    std::function<void()> m_bringToFront;
    QString m_fileToHand;
    std::function<void(const QString&)> m_openFile;
};

// Shows, raises and activates the active modal dialog, or else every visible
// top-level window.
void BringWindowsToFront();
