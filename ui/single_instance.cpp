#include "ui/single_instance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

namespace {
const QByteArray RaiseRequest = "raise\n";
// "open PATH\n": the same, then the file at the absolute PATH (UTF-8) is opened.
const QByteArray OpenRequest = "open ";
const QByteArray RaiseAnswer = "ok\n";

// A running instance that is still starting may not listen yet: the later
// start tries for about ten seconds before it runs on its own.
constexpr int ConnectTries = 40;
constexpr int TryPauseMs = 250;
constexpr int AnswerWaitMs = 5000;
// A request is a word and at most a path; whoever sends more without a line
// feed is not a later start, and is not buffered without end.
constexpr qint64 MaxRequestBytes = 8192;
} // namespace

void BringWindowsToFront() {
    auto bring = [](QWidget* window) {
        if (window->isMinimized()) {
            window->showNormal();
        }
        window->raise();
        window->activateWindow();
    };
    if (QWidget* modal = QApplication::activeModalWidget()) {
        bring(modal);
        return;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            bring(window);
        }
    }
}

CSingleInstance::CSingleInstance(const QString& programPath) : m_bringToFront(BringWindowsToFront) {
    // Socket paths are limited to about a hundred bytes: name by a hash.
    const QByteArray hash =
        QCryptographicHash::hash(programPath.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        folder = QDir::tempPath();
    }
    const QString stem =
        QDir(folder).filePath(QStringLiteral("tessarine-") + QString::fromLatin1(hash));
    m_lockPath = stem + QStringLiteral(".lock");
    m_serverName = stem + QStringLiteral(".socket");
}

CSingleInstance::~CSingleInstance() = default;

bool CSingleInstance::Claim() {
    switch (m_lock.TryLock(QFile::encodeName(m_lockPath).toStdString())) {
    case platform::FileLock::Result::Locked:
        QLocalServer::removeServer(m_serverName);
        m_server = std::make_unique<QLocalServer>();
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server.get(), &QLocalServer::newConnection, this, [this] { OnConnection(); });
        m_server->listen(m_serverName);
        return true;
    case platform::FileLock::Result::Unavailable:
        return true; // no lock to be had here: run without the rule
    case platform::FileLock::Result::Taken:
        break;
    }
    return !AskRunningInstance();
}

bool CSingleInstance::AskRunningInstance() {
    for (int attempt = 0; attempt < ConnectTries; ++attempt) {
        QLocalSocket socket;
        socket.connectToServer(m_serverName);
        if (!socket.waitForConnected(TryPauseMs)) {
            QThread::msleep(TryPauseMs);
            continue;
        }
        const QByteArray path = m_fileToHand.toUtf8();
        socket.write(path.isEmpty() || path.contains('\n') || path.size() > MaxRequestBytes / 2
                         ? RaiseRequest
                         : OpenRequest + path + '\n');
        socket.waitForBytesWritten(AnswerWaitMs);
        while (!socket.canReadLine() && socket.waitForReadyRead(AnswerWaitMs)) {
        }
        // An instance that listens but does not answer is not trusted to
        // show a window: this start runs on its own.
        return socket.canReadLine() && socket.readLine() == RaiseAnswer;
    }
    return false;
}

void CSingleInstance::OnConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        socket->setReadBufferSize(MaxRequestBytes);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() >= MaxRequestBytes) {
                    socket->abort();
                    socket->deleteLater();
                }
                return;
            }
            const QByteArray request = socket->readLine();
            if (request == RaiseRequest || request.startsWith(OpenRequest)) {
                socket->write(RaiseAnswer);
                socket->flush();
                m_bringToFront();
            }
            if (request.startsWith(OpenRequest) && m_openFile) {
                m_openFile(QString::fromUtf8(request.mid(OpenRequest.size()).chopped(1)));
            }
            socket->disconnectFromServer();
        });
    }
}
