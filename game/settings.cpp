#include "game/line_text.h"
#include "game/puzzle_game.h"
#include "platform/desktop.h"
#include "platform/files.h"

namespace {
constexpr size_t MaxSettingsLineBytes = 1000;
constexpr size_t SettingsCount = 8;

struct CColorTheme {
    std::array<int32_t, 3> cell;
    std::array<int32_t, 3> black;
    TColor line;
    TColor text;
    TColor locked;
};

constexpr TColor White = Rgb(255, 255, 255);

// By m_settings.m_theme: Blue, Green, Gray, Purple, Red. Locked digits stand
// out from their cell by a contrast of at least 3 to 1, also in the tint of
// the cursor's runs: dark on the light blue and green cells, gold on the
// purple and red ones.
constexpr std::array<CColorTheme, 5> Themes = {{
    {{122, 161, 230}, {27, 86, 197}, White, White, Rgb(0, 24, 72)},
    {{0, 172, 53}, {0, 84, 28}, White, White, Rgb(0, 32, 8)},
    {{240, 240, 240}, {128, 128, 128}, Rgb(100, 100, 100), Rgb(0, 0, 0), Rgb(80, 80, 100)},
    {{132, 106, 206}, {75, 43, 150}, White, White, Rgb(255, 230, 140)},
    {{190, 12, 67}, {109, 31, 57}, White, White, Rgb(255, 214, 90)},
}};
} // namespace

bool CPuzzleGame::LoadSettings() {
    m_settings = CSettings{}; // the defaults, kept when the file cannot be read

    std::string bytes;
    platform::ReadResult read = platform::ReadFirstLine(m_configPath, MaxSettingsLineBytes, bytes);
    if (read == platform::ReadResult::Missing && !m_configFallbackPath.empty()) {
        read = platform::ReadFirstLine(m_configFallbackPath, MaxSettingsLineBytes, bytes);
    }
    if (read != platform::ReadResult::Read) {
        return false;
    }
    const std::string line = platform::FirstLineAsAscii(bytes);
    const std::vector<std::string_view> tokens = SplitAtSpaces(line);
    // An empty file, a short line or an overlong one means nothing: defaults.
    if (tokens.size() < SettingsCount) {
        return false;
    }
    auto value = [&](size_t i) { return static_cast<int32_t>(LeadingNumber(tokens[i])); };
    m_settings.m_reservedFlag = value(0) != 0;
    m_settings.m_difficulty = value(1);
    m_settings.m_theme = value(2);
    m_settings.m_showTimer = value(3) != 0;
    m_settings.m_preventDoubles = value(4) != 0;
    m_settings.m_showRemaining = value(5) != 0;
    m_settings.m_newspaperColors = value(6) != 0;
    m_settings.m_language = value(7);
    return true;
}

bool CPuzzleGame::SaveSettings() {
    std::string line;
    for (const uint32_t value :
         {uint32_t{m_settings.m_reservedFlag}, static_cast<uint32_t>(m_settings.m_difficulty),
          static_cast<uint32_t>(m_settings.m_theme), uint32_t{m_settings.m_showTimer},
          uint32_t{m_settings.m_preventDoubles}, uint32_t{m_settings.m_showRemaining},
          uint32_t{m_settings.m_newspaperColors}, static_cast<uint32_t>(m_settings.m_language)}) {
        line += std::to_string(value) + " ";
    }
    // The user's configuration folder may not exist yet.
    std::string reason;
    if (!platform::ReplaceFile(m_configPath, platform::AsciiToUtf16Le(line + "\n"), true,
                               &reason)) {
        desktop.ShowMessage(
            FillStrings(desktop.LoadString(StringCannotSaveSettings), {m_configPath, reason}),
            desktop.LoadString(StringAppName), platform::MessageIcon::Error,
            platform::MessageButtons::Ok);
        return false;
    }
    return true;
}

bool CPuzzleGame::StoreSettings(const CSettings& settings) {
    m_settings = settings;
    return SaveSettings();
}

void CPuzzleGame::ApplyColorTheme() {
    const CColorTheme& theme = Themes[m_settings.m_theme >= 1 && m_settings.m_theme <= 4
                                          ? static_cast<size_t>(m_settings.m_theme)
                                          : 0];
    m_cellRgb = theme.cell;
    m_blackRgb = theme.black;
    m_lineColor = theme.line;
    m_textColor = theme.text;
    m_lockedColor = theme.locked;
}
