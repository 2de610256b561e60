/*
 * Runs a probe program in a process of its own, lets it make moves in a game, and then checks here
 * that a new CPuzzleGame resumes that game from the files left behind. RunProbe hands back the
 * moves as the probe printed them, and the tests look up those cells in the resumed board. Both
 * sides must use the same data folder, which lies in a temporary folder and reaches the probe
 * through XDG_DATA_HOME.
 */
#include "engine/puzzle_sheet.h"
#include "game/puzzle_game.h"
#include "game/tests/test_desktop.h"
#include "platform/headless_desktop.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The probe's moves: the cells and digits of two digits and a mark.
struct TMoves {
    // Three groups of x, y and digit: 0 to 2 and 3 to 5 are the written digits, 6 to 8 the pencil
    // mark.
    std::array<int, 9> values{};
};

// Runs the probe until it has made its moves, then lets it exit or kills it
// with SIGKILL; the moves it reported.
std::optional<TMoves> RunProbe(const QString& mode, const QTemporaryDir& folder,
                               const QString& file = {}) {
    QProcess probe;
    // Starts from the full environment so that settings such as library paths still reach the
    // probe. The offscreen platform lets it open a window without a display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    probe.setProcessEnvironment(environment);
    QStringList arguments = {mode, folder.path()};
    if (!file.isEmpty()) {
        arguments << file;
    }
    probe.start(QStringLiteral(RESUME_PROBE), arguments);
    // The generator's diagnostics come first on the same stream.
    std::string output;
    // The pipe may deliver the line in pieces, so its newline has to be there too before it
    // counts.
    const auto reported = [&] {
        const size_t start = output.find("moved");
        return start != std::string::npos && output.find('\n', start) != std::string::npos;
    };
    // Gives up after 20 seconds without output, or once the probe has ended.
    while (!reported() && probe.waitForReadyRead(20000)) {
        output += probe.readAllStandardOutput().toStdString();
    }
    const std::string line = reported() ? output.substr(output.find("moved")) : output;
    if (mode == QStringLiteral("hold")) {
        probe.kill(); // SIGKILL: nothing runs at the end
        probe.waitForFinished(5000);
        // CrashExit also shows that the probe was still waiting when the signal came.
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
        // ASSERT works only in functions that return void, so the failure is recorded here and the
        // callers stop on the empty optional.
        ADD_FAILURE() << "the probe said: " << line;
        return std::nullopt;
    }
    return moves;
}

TEST(ResumeProcess, TheGameComesBackAfterANormalExitAndAfterAKill) {
    for (const QString& mode : {QStringLiteral("exit"), QStringLiteral("hold")}) {
        SCOPED_TRACE(mode.toStdString());
        // A new folder for each mode, so the second run cannot resume from the files of the first.
        QTemporaryDir folder;
        const std::optional<TMoves> moves = RunProbe(mode, folder);
        ASSERT_TRUE(moves);
        const auto& v = moves->values;

        platform::HeadlessDesktop desktop;
        CPuzzleGame next(desktop, folder.path().toStdString());
        next.UseDataFolder(folder.filePath(QStringLiteral("data/tessarine")).toStdString());
        next.ResumeGame();
        EXPECT_TRUE(desktop.messages.empty());
        ASSERT_TRUE(next.Active());
        EXPECT_EQ(next.Width(), 6);
        EXPECT_EQ(next.Play().viewState, ViewPlaying);
        EXPECT_EQ(next.Cells()[v[0]][v[1]], v[2]);
        EXPECT_EQ(next.Cells()[v[3]][v[4]], v[5]);
        // The third move set only a mark, so the cell itself is still empty.
        EXPECT_EQ(next.Cells()[v[6]][v[7]], 0);
        EXPECT_EQ(next.Marks()[v[6]][v[7]][static_cast<size_t>(v[8])], 1);
        EXPECT_EQ(next.Play().pen, v[8]);
        EXPECT_FALSE(QDir(folder.filePath(QStringLiteral("data/tessarine")))
                         .entryList({QStringLiteral("*.saving-*")}, QDir::Files)
                         .size());
    }
}

// A board no puzzle file holds, opened as a sheet: 12 columns by 18 rows.
TEST(ResumeProcess, ASheetOpenedInTheWindowComesBackAfterANormalExit) {
    QTemporaryDir folder;
    platform::HeadlessDesktop desktop;
    CPuzzleGame board(desktop, folder.path().toStdString());
    std::vector<int32_t> values;
    for (const std::string& row : BlockBoard(12, 18)) {
        for (const char c : row) {
            // '#' becomes -1 and a digit character its value, so '7' gives 7; the cells go in row
            // by row.
            values.push_back(c == '#' ? -1 : c - '0');
        }
    }
    board.InstallSolvedGrid(12, 18, values);
    TPuzzleSheet sheet = board.PuzzleSheetOfBoard();
    sheet.seconds = 600; // ten minutes played already
    const QString file = folder.filePath(QStringLiteral("tall.tessarine"));
    WriteBytes(file.toStdString(), WritePuzzleSheet(sheet));

    const std::optional<TMoves> moves = RunProbe(QStringLiteral("exit"), folder, file);
    ASSERT_TRUE(moves);
    const auto& v = moves->values;
    const QString data = folder.filePath(QStringLiteral("data/tessarine"));
    // This board is kept as a sheet, and the other form must not lie beside it.
    EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("/resume.sheet")));
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/resume.kpz")));
    CPuzzleGame next(desktop, folder.path().toStdString());
    next.UseDataFolder(data.toStdString());
    next.ResumeGame();
    EXPECT_TRUE(desktop.messages.empty());
    ASSERT_TRUE(next.Active());
    EXPECT_EQ(next.Width(), 12);
    EXPECT_EQ(next.Height(), 18);
    EXPECT_EQ(next.Cells()[v[0]][v[1]], v[2]);
    EXPECT_EQ(next.Cells()[v[3]][v[4]], v[5]);
    EXPECT_EQ(next.Marks()[v[6]][v[7]][static_cast<size_t>(v[8])], 1);
    EXPECT_EQ(next.Play().pen, v[8]);
    // At least, not exactly: the clock may run on while the probe plays.
    EXPECT_GE(next.Seconds(), 600u);
}

} // namespace
