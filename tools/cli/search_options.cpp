/*
 * Routes each of the three shared search options to the parser for its value and returns that
 * parser's verdict, with the timeout's text kept beside its number.
 */
#include "tools/cli/search_options.h"

#include "tools/cli/json_output.h"
#include "tools/cli/puzzle_input.h"
#include "tools/cli/timeout.h"

bool ReadSearchOption(std::string_view name, const std::string& value, TSearchOptions& options) {
    if (name == "--timeout") {
        options.timeoutText = value;
        return ReadTimeoutSeconds(value, options.timeout);
    }
    if (name == "--input-format") {
        return ReadInputFormat(value, options.format);
    }
    if (name == "--format") {
        return ReadTextOrJson(value, options.json);
    }
    return false;
}
