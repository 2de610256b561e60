/*
 * Runs one table of byte strings through both EscapedText and IsValidUtf8. The two differ on
 * purpose for control characters, which are escaped although they are valid UTF-8.
 */
#include "platform/escaped_text.h"

#include <gtest/gtest.h>

namespace {

TEST(EscapedText, KeepsPrintableUtf8AndEscapesControlsAndBadBytes) {
    struct Case {
        std::string text;
        std::string escaped;
        bool utf8;
    };
    // A hex escape takes in every hex digit after it, so the letter a after \xA7 is written \x61,
    // and "31m" stands in a literal of its own.
    const Case cases[] = {
        {"17\\4 # .", "17\\4 # .", true},
        {"Fran\xC3\xA7\x61is \xE2\x80\x94 \xF0\x9F\x8E\xB2",
         "Fran\xC3\xA7\x61is \xE2\x80\x94 \xF0\x9F\x8E\xB2", true},
        {std::string("a\0b", 3), "a\\x00b", true},
        {"\x1B[2J\r\t\x7F", "\\x1B[2J\\x0D\\x09\\x7F", true},
        {"\xC2\x9B"
         "31m",
         "\\xC2\\x9B31m", true},           // the C1 control CSI
        {"\xFF\xC3", "\\xFF\\xC3", false}, // a bad byte, a cut sequence
        {"\xC0\xAF \xED\xA0\x80", "\\xC0\\xAF \\xED\\xA0\\x80", false}, // overlong, surrogate
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80", false},            // above U+10FFFF
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::EscapedText(c.text), c.escaped) << c.escaped;
        EXPECT_EQ(platform::IsValidUtf8(c.text), c.utf8) << c.escaped;
    }
}

} // namespace
