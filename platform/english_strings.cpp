/*
 * Parses the embedded English text on the first call and hands that one table to every caller from
 * then on.
 */
#include "platform/diagnostics.h"
#include "platform/string_table.h"

#include <cstddef>
#include <ostream>

namespace platform {
// resources/english/strings.txt, embedded by the build.
extern const unsigned char EnglishStringsText[];
extern const std::size_t EnglishStringsText_Size;

const StringTable& EnglishStrings() {
    static const StringTable table = [] {
        StringTable parsed;
        std::string error;
        const std::string_view text(reinterpret_cast<const char*>(EnglishStringsText),
                                    EnglishStringsText_Size);
        // A parse error is reported but does not stop the program: callers get the table as the
        // parser left it.
        if (!ParseStringTable(text, parsed, error)) {
            DiagnosticsErr() << "english strings: " << error << '\n';
        }
        return parsed;
    }();
    return table;
}

} // namespace platform
