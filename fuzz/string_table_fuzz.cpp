// The string table of a language module.
#include "platform/string_table.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::StringTable table;
    std::string error;
    if (!platform::ParseStringTable(std::string_view(reinterpret_cast<const char*>(data), size),
                                    table, error) &&
        error.empty()) {
        __builtin_trap(); // a refusal always says why
    }
    // Runs after a refusal too, so entries left in the table by a failed parse must also have ids
    // from 0 to 65535 and be found by StringOf with the same text.
    for (const auto& [id, text] : table) {
        if (id < 0 || id > 65535 || platform::StringOf(table, id) != text) {
            __builtin_trap();
        }
    }
    return 0;
}
