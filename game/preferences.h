#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// The settings that config.ini's eight numbers do not hold: one "key=value"
// line each, in UTF-8, in "preferences.ini" beside config.ini. config.ini keeps
// its meaning for older copies of the program; what is missing here falls back
// to a default, so a copy without this file behaves as before.
class CPreferences {
public:
    // The file's name, in the folder of the settings file.
    static constexpr std::string_view FileName = "preferences.ini";

    void SetPath(std::string path) { m_path = std::move(path); }
    const std::string& Path() const { return m_path; }

    // Replaces what is held with the file's lines. False, with nothing held,
    // when the file is missing, unreadable or too large; a line that is not
    // "key=value" with a well-formed key is skipped.
    bool Load();
    // Writes every value, keys in order, replacing the file only once the new
    // content is complete. False when it cannot be written.
    bool Save() const;

    std::string Text(std::string_view key, std::string_view fallback = {}) const;
    // The value as a decimal number within low and high; fallback when it is
    // missing, not a number or out of range.
    int32_t Number(std::string_view key, int32_t fallback, int32_t low, int32_t high) const;
    // "1" or "0"; fallback for anything else.
    bool Flag(std::string_view key, bool fallback) const;

    // Keys are lower-case letters, digits and '-'; a value holds no line break.
    // Anything else is not stored.
    void SetText(std::string_view key, std::string_view value);
    void SetNumber(std::string_view key, int32_t value);
    void SetFlag(std::string_view key, bool value);

private:
    std::string m_path;
    std::map<std::string, std::string, std::less<>> m_values;
};
