/*
 * Keeps named settings as text in a sorted map and moves them between memory and a file of
 * key=value lines. Loading and the setters put keys and values through the same two checks, so
 * saving can write them out without any escaping. Numbers and flags are interpreted at each read,
 * and text that does not suit gives the caller's fallback instead of an error.
 */
#include "game/preferences.h"

#include "platform/files.h"

#include <charconv>

namespace {
// Far more than the program writes; a larger file is not this program's.
constexpr size_t MaxFileBytes = 64 * 1024;
constexpr size_t MaxEntries = 256;
constexpr size_t MaxKeyBytes = 64;
constexpr size_t MaxValueBytes = 1024;

bool IsKey(std::string_view key) {
    if (key.empty() || key.size() > MaxKeyBytes) {
        return false;
    }
    for (const char c : key) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) {
            return false;
        }
    }
    return true;
}

// A line break inside a value would split its line in two at the next load.
bool IsValue(std::string_view value) {
    return value.size() <= MaxValueBytes && value.find_first_of("\r\n") == std::string_view::npos;
}
} // namespace

bool CPreferences::Load() {
    m_values.clear();
    std::string bytes;
    if (m_path.empty() ||
        platform::ReadFile(m_path, MaxFileBytes, bytes) != platform::ReadResult::Read) {
        return false;
    }
    std::string_view rest = bytes;
    // Entries beyond the limit are left unread, and the load still succeeds.
    while (!rest.empty() && m_values.size() < MaxEntries) {
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // A last line without a line feed is still taken; the rest then becomes empty and ends the
        // loop.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // The first equals sign divides the line, so "a=b=c" gives the key "a" and the value
        // "b=c".
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        if (IsKey(key) && IsValue(value)) {
            // When a key occurs twice, the later line wins.
            m_values.insert_or_assign(std::string(key), std::string(value));
        }
    }
    return true;
}

bool CPreferences::Save() const {
    std::string text;
    for (const auto& [key, value] : m_values) {
        text += key + "=" + value + "\n";
    }
    return !m_path.empty() && platform::ReplaceFile(m_path, text, true);
}

std::string CPreferences::Text(std::string_view key, std::string_view fallback) const {
    const auto found = m_values.find(key);
    return std::string(found != m_values.end() ? std::string_view(found->second) : fallback);
}

int32_t CPreferences::Number(std::string_view key, int32_t fallback, int32_t low,
                             int32_t high) const {
    const auto found = m_values.find(key);
    if (found == m_values.end()) {
        return fallback;
    }
    const std::string& text = found->second;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12x", an empty value and one too large for 32 bits all
    // give the fallback.
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
        return fallback;
    }
    return value;
}

bool CPreferences::Flag(std::string_view key, bool fallback) const {
    const auto found = m_values.find(key);
    if (found == m_values.end() || (found->second != "0" && found->second != "1")) {
        return fallback;
    }
    return found->second == "1";
}

void CPreferences::SetText(std::string_view key, std::string_view value) {
    // A full map still accepts a new value for a key it already holds; only new keys are turned
    // away.
    if (IsKey(key) && IsValue(value) &&
        (m_values.size() < MaxEntries || m_values.find(key) != m_values.end())) {
        m_values.insert_or_assign(std::string(key), std::string(value));
    }
}

void CPreferences::SetNumber(std::string_view key, int32_t value) {
    SetText(key, std::to_string(value));
}

void CPreferences::SetFlag(std::string_view key, bool value) {
    SetText(key, value ? "1" : "0");
}
