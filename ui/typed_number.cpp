/*
 * Reads a dialog field's number in one pass over the low bytes, so U+0130 counts as the digit 0.
 */
#include "ui/typed_number.h"

#include <string>

int32_t ReadTypedNumber(const QString& text) {
    std::string bytes;
    for (const QChar c : text) {
        bytes.push_back(static_cast<char>(c.unicode() & 0xFF));
    }
    size_t i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || (bytes[i] >= '\t' && bytes[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < bytes.size() && (bytes[i] == '-' || bytes[i] == '+')) {
        negative = bytes[i] == '-';
        ++i;
    }
    int64_t value = 0;
    for (; i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i) {
        value = value * 10 + (bytes[i] - '0');
        // Capping at each digit keeps the next multiplication within int64_t: 99999999999 ends as
        // 2147483647, or -2147483647 after a minus sign.
        if (value > INT32_MAX) {
            value = INT32_MAX; // only reachable with a longer field than the dialog allows
        }
    }
    return static_cast<int32_t>(negative ? -value : value);
}
