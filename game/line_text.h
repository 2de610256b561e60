#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The tokens of a line split at spaces; runs of spaces count as one separator.
std::vector<std::string_view> SplitAtSpaces(std::string_view line);

// The value of a token's leading decimal digits, taken modulo 2^32 so that a
// value written as unsigned reads back as the same 32 bits; 0 without digits.
uint32_t LeadingNumber(std::string_view token);

// The value of a token's leading decimal digits, 0 without digits, as the
// puzzle files read them; false when the value does not fit 32 bits.
bool LeadingNumberFits(std::string_view token, uint32_t& value);

// Fills a message text from the string table: each "%u" takes the next value,
// "%%" gives "%", and everything else is copied as it stands, so a translated
// text can never make the program read arguments it was not given.
std::string FillNumbers(std::string_view format, std::initializer_list<int64_t> values);

// The same for texts: each "%s" takes the next value.
std::string FillStrings(std::string_view format, const std::vector<std::string>& values);
