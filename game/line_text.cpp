/*
 * Cuts lines into tokens, reads numbers from the front of a token and puts values into message
 * texts. The tokens are views into the line, so its characters must outlive them. Both number
 * readers stop at the first character that is no digit, but one wraps on overflow while the other
 * reports it. The two fill functions share one scan of the format.
 */
#include "game/line_text.h"

std::vector<std::string_view> SplitAtSpaces(std::string_view line) {
    std::vector<std::string_view> tokens;
    size_t start = 0;
    while (start < line.size()) {
        if (line[start] == ' ') {
            ++start;
            continue;
        }
        size_t end = line.find(' ', start);
        if (end == std::string_view::npos) {
            end = line.size();
        }
        tokens.push_back(line.substr(start, end - start));
        // The next pass starts at the space that ended the token and skips it, so no empty token
        // is ever added.
        start = end;
    }
    return tokens;
}

uint32_t LeadingNumber(std::string_view token) {
    uint32_t value = 0;
    for (const char c : token) {
        if (c < '0' || c > '9') {
            break;
        }
        // Unsigned arithmetic wraps by definition: "4294967297" gives 1.
        value = value * 10u + static_cast<uint32_t>(c - '0');
    }
    return value;
}

bool LeadingNumberFits(std::string_view token, uint32_t& value) {
    uint64_t read = 0;
    for (const char c : token) {
        if (c < '0' || c > '9') {
            break;
        }
        read = read * 10u + static_cast<uint64_t>(c - '0');
        // Checking after each digit keeps read within 32 bits before the next multiplication, so
        // the 64-bit value cannot overflow however long the token is. On failure value is left
        // untouched.
        if (read > UINT32_MAX) {
            return false;
        }
    }
    value = static_cast<uint32_t>(read);
    return true;
}

namespace {

// Each "%" followed by conversion takes the next value; "%%" gives "%".
std::string FillPlaceholders(std::string_view format, char conversion,
                             const std::vector<std::string>& values) {
    std::string text;
    auto next = values.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == '%') {
                text.push_back('%');
                ++i;
                continue;
            }
            // Once the values run out, a placeholder stays in the text as written. Inserted values
            // are not scanned again, so a "%" inside one is kept.
            if (format[i + 1] == conversion && next != values.end()) {
                text += *next++;
                ++i;
                continue;
            }
        }
        text.push_back(format[i]);
    }
    return text;
}

} // namespace

std::string FillNumbers(std::string_view format, std::initializer_list<int64_t> values) {
    std::vector<std::string> texts;
    for (const int64_t value : values) {
        texts.push_back(std::to_string(value));
    }
    return FillPlaceholders(format, 'u', texts);
}

std::string FillStrings(std::string_view format, const std::vector<std::string>& values) {
    return FillPlaceholders(format, 's', values);
}
