/*
 * Walks text one UTF-8 sequence at a time, with one length function behind both the escaping and
 * the validity check. It measures the sequence at the front and gives 0 for a malformed one. The
 * escaping copies or rewrites those bytes and moves on, while the check stops at the first 0.
 */
#include "platform/escaped_text.h"

#include <cstdint>

namespace platform {
namespace {
// The length of the well-formed UTF-8 sequence at the start of the text, or 0.
size_t SequenceLength(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    // Reads the first byte unchecked, so the text must not be empty; both loops below test that.
    const uint8_t lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    size_t length = 0;
    uint8_t low = 0x80;
    uint8_t high = 0xBF;
    // C0 and C1 could only begin overlong forms of ASCII, so two-byte leads start at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // The size is tested first, so a sequence cut off at the end is never read past the view. E0
    // 80 80 fails here, as 80 is below the A0 that E0 demands.
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

bool IsControl(std::string_view sequence) {
    const auto lead = static_cast<uint8_t>(sequence[0]);
    if (sequence.size() == 1) {
        return lead < 0x20 || lead == 0x7F;
    }
    // U+0080 to U+009F are written C2 80 to C2 9F.
    return lead == 0xC2 && static_cast<uint8_t>(sequence[1]) < 0xA0;
}
} // namespace

std::string EscapedText(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    while (!text.empty()) {
        const size_t length = SequenceLength(text);
        if (length != 0 && !IsControl(text.substr(0, length))) {
            escaped.append(text.substr(0, length));
            text.remove_prefix(length);
            continue;
        }
        // A control character is escaped whole, an invalid byte by itself.
        const size_t bad = length != 0 ? length : 1;
        // The control character C2 85 has length 2 and comes out as \xC2\x85; a stray FF comes out
        // as \xFF.
        for (size_t i = 0; i < bad; ++i) {
            const auto byte = static_cast<uint8_t>(text[i]);
            escaped += "\\x";
            escaped += Hex[byte >> 4];
            escaped += Hex[byte & 0xF];
        }
        text.remove_prefix(bad);
    }
    return escaped;
}

bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        const size_t length = SequenceLength(text);
        if (length == 0) {
            return false;
        }
        text.remove_prefix(length);
    }
    return true;
}

} // namespace platform
