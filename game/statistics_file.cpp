// The player's statistics on the disk, and the finished games they count.
#include "game/puzzle_game.h"
#include "platform/desktop.h"
#include "platform/files.h"

namespace {
// Fifteen lines of eight numbers at most.
constexpr size_t MaxStatisticsBytes = 4096;
} // namespace

void CPuzzleGame::LoadStatistics() {
    m_statistics.Reset();
    if (m_statisticsPath.empty()) {
        return;
    }
    std::string bytes;
    const platform::ReadResult read =
        platform::ReadFile(m_statisticsPath, MaxStatisticsBytes, bytes);
    if (read == platform::ReadResult::Missing) {
        return; // no game finished yet
    }
    if (read == platform::ReadResult::Read && m_statistics.ReadFileText(bytes)) {
        return;
    }
    // Kept under another name for a look by hand; counting starts again.
    platform::RenameFile(m_statisticsPath, m_statisticsPath + ".broken");
    desktop.ShowMessage(desktop.LoadString(StringStatisticsSetAside),
                        desktop.LoadString(StringAppName), platform::MessageIcon::Error,
                        platform::MessageButtons::Ok);
}

void CPuzzleGame::ResetStatistics() {
    m_statistics.Reset();
    SaveStatistics();
}

void CPuzzleGame::RecordFinishedGame() {
    if (!m_origin) {
        return;
    }
    m_statistics.RecordFinishedGame(SizeIndex(), static_cast<int>(m_origin->level), m_seconds,
                                    m_aidUsed);
    SaveStatistics();
}

bool CPuzzleGame::SaveStatistics() {
    if (m_statisticsPath.empty()) {
        return true;
    }
    if (!platform::ReplaceFile(m_statisticsPath, m_statistics.FileText(), true)) {
        desktop.ShowMessage(desktop.LoadString(StringCannotSaveStatistics),
                            desktop.LoadString(StringAppName), platform::MessageIcon::Error,
                            platform::MessageButtons::Ok);
        return false;
    }
    return true;
}
