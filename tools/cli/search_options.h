#pragma once

#include "engine/puzzle_text.h"

#include <string>
#include <string_view>

// What solve, grade and check read from the options they share: how long the
// search may take (with the text as given, for the message when it runs out),
// how the puzzle's text is read, and whether the answer is written as JSON.
struct TSearchOptions {
    double timeout = 0;
    std::string timeoutText;
    TInputFormat format = TInputFormat::Detect;
    bool json = false;
};

// Stores the value of --timeout, --input-format or --format in options; false
// for a value the option cannot use and for any other option.
bool ReadSearchOption(std::string_view name, const std::string& value, TSearchOptions& options);
