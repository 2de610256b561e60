/*
 * Checks that a program path has one running instance, mostly by starting probe processes and
 * reading the lines they print. The first probe for a path says "first"; a later one says "second"
 * and ends, and the first then prints "raised" and, if a file was handed over, "open" with its
 * path. A CSingleInstance that is built but not claimed serves to look up the lock and server
 * names for a path.
 */
#include "ui/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUuid>
#include <gtest/gtest.h>

namespace {
// A probe process of the single instance for one program path.
class CProbe {
public:
    explicit CProbe(const QString& programPath, const QStringList& file = {}) {
        m_process.start(QStringLiteral(SINGLE_INSTANCE_PROBE), QStringList{programPath} + file);
        m_process.waitForStarted();
    }
    ~CProbe() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // The next line it prints, or empty after a few seconds.
    QString ReadLine() {
        // Waits for a whole line, up to 5 seconds for each piece of output. Lines that came
        // earlier stay in the buffer of QProcess, so they can be read after other probes have
        // finished.
        while (!m_process.canReadLine() && m_process.waitForReadyRead(5000)) {
        }
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    int Finish() {
        m_process.waitForFinished(15000);
        // -1 marks a probe that was killed or crashed, as its exit code means nothing then.
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    void Crash() {
        // kill sends SIGKILL, so the probe gets no chance to remove its lock.
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
};

QString UniqueProgramPath() {
    // No such file has to exist, as the probe takes the path only as an argument. The random part
    // keeps tests, and what earlier runs left behind, apart.
    return QStringLiteral("/opt/test/") + QUuid::createUuid().toString(QUuid::WithoutBraces) +
           QStringLiteral("/tessarine");
}

TEST(SingleInstance, ALaterStartRaisesTheRunningOneAndEnds) {
    const QString program = UniqueProgramPath();
    CProbe first(program);
    ASSERT_EQ(first.ReadLine(), u"first");

    CProbe second(program);
    EXPECT_EQ(second.ReadLine(), u"second");
    EXPECT_EQ(second.Finish(), 0);
    EXPECT_EQ(first.ReadLine(), u"raised");

    // Another program file has an instance of its own.
    CProbe other(UniqueProgramPath());
    EXPECT_EQ(other.ReadLine(), u"first");
}

TEST(SingleInstance, ALaterStartWithAFileHandsItToTheRunningOne) {
    const QString program = UniqueProgramPath();
    CProbe first(program);
    ASSERT_EQ(first.ReadLine(), u"first");
    // The space and the accented letters must come through the hand-over unchanged.
    const QString file = QStringLiteral("/home/player/Puzzles/day 1 \u00e9t\u00e9.kpz");
    CProbe second(program, {file});
    EXPECT_EQ(second.ReadLine(), u"second");
    EXPECT_EQ(second.Finish(), 0);
    EXPECT_EQ(first.ReadLine(), u"raised");
    EXPECT_EQ(first.ReadLine(), QStringLiteral("open ") + file);
}

TEST(SingleInstance, AMessageWithoutEndIsCutOffNotBuffered) {
    CSingleInstance running(UniqueProgramPath());
    bool raised = false;
    running.SetBringToFront([&] { raised = true; });
    ASSERT_TRUE(running.Claim());

    QLocalSocket flood;
    flood.connectToServer(running.ServerName());
    ASSERT_TRUE(flood.waitForConnected(5000));
    // A megabyte with no end to the message: the server must hang up instead of storing it.
    flood.write(QByteArray(1024 * 1024, 'x'));
    // Both ends live in this thread, so the server reads nothing until the event loop runs;
    // qWaitFor runs it while waiting.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return flood.state() == QLocalSocket::UnconnectedState; }, 10000));
    EXPECT_FALSE(raised);
}

TEST(SingleInstance, TheLeftoversOfACrashedInstanceAreTakenOver) {
    const QString program = UniqueProgramPath();
    CProbe crashed(program);
    ASSERT_EQ(crashed.ReadLine(), u"first");
    crashed.Crash();
    const CSingleInstance names(program);
    // Makes sure the crash did leave the lock file, or the take-over below would prove nothing.
    ASSERT_TRUE(QFile::exists(names.LockPath()));

    CProbe next(program);
    EXPECT_EQ(next.ReadLine(), u"first");
    CProbe later(program);
    EXPECT_EQ(later.ReadLine(), u"second");
    EXPECT_EQ(next.ReadLine(), u"raised");
}

TEST(SingleInstance, WhatAStartKilledWhileClearingAStaleLockLeftStandsInNoWay) {
    // The lock file of an instance long gone, and the marker a start killed
    // while removing it left beside it.
    const QString program = UniqueProgramPath();
    const CSingleInstance names(program);
    for (const auto& [path, text] :
         {std::pair{names.LockPath(), QByteArray("4194303\ntessarine\nnowhere\n")},
          std::pair{names.LockPath() + QStringLiteral(".rmlock"), QByteArray()}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    CProbe next(program);
    EXPECT_EQ(next.ReadLine(), u"first");
    CProbe later(program);
    EXPECT_EQ(later.ReadLine(), u"second");
    EXPECT_EQ(next.ReadLine(), u"raised");
    // The test made this marker, so it clears it away; if the file is already gone, remove just
    // returns false.
    QFile::remove(names.LockPath() + QStringLiteral(".rmlock"));
}

TEST(SingleInstance, NamesComeFromAHashOfTheProgramPath) {
    const CSingleInstance one(QStringLiteral("/usr/lib/tessarine/tessarine"));
    const CSingleInstance same(QStringLiteral("/usr/lib/tessarine/tessarine"));
    const CSingleInstance other(QStringLiteral("/home/player/tessarine/tessarine"));
    EXPECT_EQ(one.ServerName(), same.ServerName());
    EXPECT_NE(one.ServerName(), other.ServerName());
    // The name is used as a socket path, and Linux has room for only 108 bytes in one.
    EXPECT_LT(one.ServerName().toUtf8().size(), 100);
    EXPECT_FALSE(one.ServerName().contains(u"usr"));
}

// The program itself: a copy of it started twice in its own folder.
TEST(SingleInstance, ASecondStartOfTheProgramEndsAtOnce) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString program = folder.filePath(QStringLiteral("tessarine"));
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/tessarine"),
                            program));
    // English chosen: the first start opens its window without asking.
    QFile config(folder.filePath(QStringLiteral("config.ini")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    // A zero byte after each character makes this UTF-16 with the low byte first: '1' is 31 00,
    // and the 17 characters take 34 bytes.
    for (const char c : QByteArray("0 0 0 1 1 0 0 0 \n")) {
        config.write(&c, 1);
        config.write("\0", 1);
    }
    config.close();

    QProcess first;
    first.start(program, {});
    ASSERT_TRUE(first.waitForStarted());
    const CSingleInstance names(program);
    // Waits up to 100 * 50 ms = 5 seconds for the first start's socket file, so that the second
    // start finds an instance to knock at.
    for (int i = 0; i < 100 && !QFile::exists(names.ServerName()); ++i) {
        QThread::msleep(50);
    }
    ASSERT_TRUE(QFile::exists(names.ServerName()));

    QProcess second;
    second.start(program, {});
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished();
}
} // namespace
