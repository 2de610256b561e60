/*
 * Keeps the player's settings as one line of eight numbers and turns the chosen theme into the
 * painter's colours. LoadSettings and SaveSettings must agree on the order of the values, since a
 * value is known by its position alone. The theme is kept twice: m_settings holds a fixed one, and
 * m_preferences can override it, so ThemeInUse is where the two are combined. ApplyColorTheme
 * reads that result and has to run again after a change before the painter sees it.
 */
#include "game/color_themes.h"
#include "game/line_text.h"
#include "game/puzzle_game.h"
#include "platform/desktop.h"
#include "platform/files.h"

namespace {
constexpr size_t MaxSettingsLineBytes = 1000;
constexpr size_t SettingsCount = 8;
} // namespace

bool CPuzzleGame::LoadSettings() {
    m_settings = CSettings{}; // the defaults, kept when the file cannot be read

    std::string bytes;
    platform::ReadResult read = platform::ReadFirstLine(m_configPath, MaxSettingsLineBytes, bytes);
    // Only a missing file leads to the fallback path; one that exists but gives any other result
    // ends in the defaults. SaveSettings writes to m_configPath alone, so after a save the
    // fallback is no longer consulted.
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
    // The size check above makes indexes 0 to 7 valid here, and further tokens are ignored.
    // Numbers are stored without a range check, so a theme of 99 gets as far as ThemeInUse, which
    // replaces it.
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
    // The same order as in LoadSettings. Numbers go out unsigned, so a theme of -1 would be
    // written as 4294967295.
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
    // The new settings are in force even when saving fails; the result tells only whether they
    // reached the disk.
    m_settings = settings;
    return SaveSettings();
}

void CPuzzleGame::ApplyColorTheme() {
    const color_themes::TThemeColors theme =
        color_themes::ThemeColors(ThemeInUse(), m_desktopPalette);
    // The lowest byte comes first: 0x112233 gives {0x33, 0x22, 0x11}, that is {51, 34, 17}.
    const auto channels = [](TColor color) {
        return std::array<int32_t, 3>{static_cast<int32_t>(color & 0xFF),
                                      static_cast<int32_t>((color >> 8) & 0xFF),
                                      static_cast<int32_t>((color >> 16) & 0xFF)};
    };
    CBoardColors colors;
    colors.cellRgb = channels(theme.cell);
    colors.blackRgb = channels(theme.black);
    colors.line = theme.line;
    colors.text = theme.text;
    colors.locked = theme.locked;
    colors.alert = theme.alert;
    colors.sumAlert = theme.sumAlert;
    colors.paper = theme.paper;
    m_painter.SetColors(colors);
}

bool CPuzzleGame::StoreTheme(int32_t theme) {
    // m_settings keeps its own theme, and the painter keeps its colours until ApplyColorTheme is
    // called.
    m_preferences.SetNumber(color_themes::ThemeKey, theme);
    return m_preferences.Save();
}

int32_t CPuzzleGame::ThemeInUse() const {
    // config.ini holds the five fixed themes' positions only; the System
    // theme is chosen in preferences.ini.
    const int32_t fixed = m_settings.m_theme >= 0 && m_settings.m_theme < color_themes::System
                              ? m_settings.m_theme
                              : color_themes::Blue;
    return m_preferences.Number(color_themes::ThemeKey, fixed, 0, color_themes::System);
}
