// A number typed into the Cross Sums dialog: any UTF-16 text must read as C's
// atoi reads the low bytes of its characters, the value stopped at the
// largest 32-bit magnitude.
#include "ui/typed_number.h"

#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QString text;
    for (size_t i = 0; i + 1 < size; i += 2) {
        text.append(QChar(static_cast<char16_t>(data[i] | (data[i + 1] << 8))));
    }
    const int32_t read = ReadTypedNumber(text);

    // C's own reading, which ends at a zero byte as a C string does.
    std::string bytes;
    for (const QChar c : text) {
        bytes.push_back(static_cast<char>(c.unicode() & 0xFF));
    }
    errno = 0;
    const long long expected = std::strtoll(bytes.c_str(), nullptr, 10);
    if (read != std::clamp<long long>(expected, -INT32_MAX, INT32_MAX)) {
        __builtin_trap();
    }
    return 0;
}
