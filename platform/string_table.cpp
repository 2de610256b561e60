/*
 * Turns the text of a string table into a map from id to text, and looks texts up in that map.
 * ParseStringTable cuts one line at a time off the front of its view, checks the id, the tab and
 * the raw text in that order, lets Unescape build the stored value, and leaves through Fail at the
 * first bad line. Nothing is kept between calls: the table and the error text belong to the
 * caller.
 */
#include "platform/string_table.h"

#include "platform/escaped_text.h"

#include <cstdint>

namespace platform {
namespace {
constexpr long MaxId = 65535;

// Resolves the escapes of an entry's text; false on an unknown or cut escape.
bool Unescape(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out.push_back(text[i]);
            continue;
        }
        if (i + 1 == text.size()) {
            return false;
        }
        const char next = text[++i];
        if (next == 'n') {
            out.push_back('\n');
        } else if (next == '\\') {
            out.push_back('\\');
        } else {
            return false;
        }
    }
    return true;
}

bool Fail(size_t lineNumber, const char* reason, std::string& error) {
    error = "line " + std::to_string(lineNumber) + ": " + reason;
    return false;
}
} // namespace

bool ParseStringTable(std::string_view text, StringTable& table, std::string& error) {
    table.clear();
    size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a line feed takes all that is left. Adding 1 to npos would give 0,
        // nothing would be removed and the loop would not end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        long id = 0;
        size_t digits = 0;
        while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') {
            id = id * 10 + (line[digits] - '0');
            // Tested after each digit, so id is at most 65535 * 10 + 9 = 655359 here and cannot
            // overflow, however many digits follow. Leading zeros pass: "007" is id 7.
            if (id > MaxId) {
                return Fail(lineNumber, "the id is above 65535", error);
            }
            ++digits;
        }
        if (digits == 0) {
            return Fail(lineNumber, "the line does not start with a decimal id", error);
        }
        if (digits == line.size() || line[digits] != '\t') {
            return Fail(lineNumber, "the id is not followed by a tab", error);
        }
        const std::string_view raw = line.substr(digits + 1);
        // The limit counts the bytes before Unescape, so an escape counts as two here though it is
        // stored as one.
        if (raw.size() > MaxStringBytes) {
            return Fail(lineNumber, "the text is longer than 4096 bytes", error);
        }
        if (table.size() == MaxStringTableEntries) {
            return Fail(lineNumber, "more than 4096 entries", error);
        }
        if (!IsValidUtf8(raw)) {
            return Fail(lineNumber, "the text is not UTF-8", error);
        }
        std::string value;
        if (!Unescape(raw, value)) {
            return Fail(lineNumber, "a backslash is followed by neither n nor a backslash", error);
        }
        if (!table.emplace(static_cast<int>(id), std::move(value)).second) {
            return Fail(lineNumber, "the id appears twice", error);
        }
    }
    return true;
}

std::string StringOf(const StringTable& table, int id) {
    const auto found = table.find(id);
    return found == table.end() ? std::string() : found->second;
}

} // namespace platform
