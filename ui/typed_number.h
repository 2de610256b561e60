#pragma once

#include <QString>
#include <cstdint>

// A number typed into a dialog's field, read as atoi reads it: on the low
// bytes of the text's characters, leading white space, an optional sign, then
// decimal digits up to the first other character; 0 when there are none. A
// value beyond the 32-bit range stops at its largest magnitude.
int32_t ReadTypedNumber(const QString& text);
