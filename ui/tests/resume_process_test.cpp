#include "game/puzzle_game.h"
#include "platform/headless_desktop.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The probe's moves: the cells and digits of two digits and a mark.
struct TMoves {
    std::array<int, 9> values{};
};

// Runs the probe until it has made its moves, then lets it exit or kills it
// with SIGKILL; the moves it reported.
std::optional<TMoves> RunProbe(const QString& mode, const QTemporaryDir& folder) {
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(RESUME_PROBE), {mode, folder.path()});
    // The generator's diagnostics come first on the same stream.
    std::string output;
    const auto reported = [&] {
        const size_t start = output.find("moved");
        return start != std::string::npos && output.find('\n', start) != std::string::npos;
    };
    while (!reported() && probe.waitForReadyRead(20000)) {
        output += probe.readAllStandardOutput().toStdString();
    }
    const std::string line = reported() ? output.substr(output.find("moved")) : output;
    if (mode == QStringLiteral("hold")) {
        probe.kill(); // SIGKILL: nothing runs at the end
        probe.waitForFinished(5000);
        EXPECT_EQ(probe.exitStatus(), QProcess::CrashExit);
    } else {
        EXPECT_TRUE(probe.waitForFinished(10000));
        EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    }
    TMoves moves;
    if (std::sscanf(line.c_str(), "moved %d %d %d %d %d %d %d %d %d", &moves.values[0],
                    &moves.values[1], &moves.values[2], &moves.values[3], &moves.values[4],
                    &moves.values[5], &moves.values[6], &moves.values[7], &moves.values[8]) != 9) {
        ADD_FAILURE() << "the probe said: " << line;
        return std::nullopt;
    }
    return moves;
}

TEST(ResumeProcess, TheGameComesBackAfterANormalExitAndAfterAKill) {
    for (const QString& mode : {QStringLiteral("exit"), QStringLiteral("hold")}) {
        SCOPED_TRACE(mode.toStdString());
        QTemporaryDir folder;
        const std::optional<TMoves> moves = RunProbe(mode, folder);
        ASSERT_TRUE(moves);
        const auto& v = moves->values;

        platform::HeadlessDesktop desktop;
        CPuzzleGame next(desktop, folder.path().toStdString());
        next.UseDataFolder(folder.filePath(QStringLiteral("data/tessarine")).toStdString());
        next.ResumeGame();
        EXPECT_TRUE(desktop.messages.empty());
        ASSERT_TRUE(next.m_active);
        EXPECT_EQ(next.m_width, 6);
        EXPECT_EQ(next.m_play.viewState, ViewPlaying);
        EXPECT_EQ(next.m_cells[v[0]][v[1]], v[2]);
        EXPECT_EQ(next.m_cells[v[3]][v[4]], v[5]);
        EXPECT_EQ(next.m_cells[v[6]][v[7]], 0);
        EXPECT_EQ(next.m_marks[v[6]][v[7]][static_cast<size_t>(v[8])], 1);
        EXPECT_EQ(next.m_play.pen, v[8]);
        EXPECT_FALSE(QDir(folder.filePath(QStringLiteral("data/tessarine")))
                         .entryList({QStringLiteral("*.saving-*")}, QDir::Files)
                         .size());
    }
}

} // namespace
