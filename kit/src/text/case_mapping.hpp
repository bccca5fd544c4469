#pragma once

#include <string>
#include <string_view>

namespace tovrin::text {

// Case mapping of UTF-8 text, one character at a time by the standard simple mappings of Unicode.
// Bytes that are not well-formed UTF-8 pass through unchanged.

/// `text` with its first character in upper case and every other character unchanged.
std::string uppercasingFirst(std::string_view text);

/// `text` with each word (a run of characters between white space) in upper case for its first
/// character and lower case for the rest; the white space is kept as it is.
std::string capitalizingWords(std::string_view text);

} // namespace tovrin::text
