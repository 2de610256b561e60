#pragma once

#include <string>
#include <string_view>

namespace platform {

// Outside text made safe to print on a terminal: valid UTF-8 stays as it is,
// except control characters (C0, DEL and C1); those and every byte of invalid
// UTF-8 become \xHH, so that input echoed in a message can neither move the
// cursor nor be mistaken for the message's own text.
std::string EscapedText(std::string_view text);

// True when the bytes are well-formed UTF-8: no stray continuation bytes, no
// overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

} // namespace platform
