#pragma once

#include <optional>
#include <string>
#include <string_view>

#pragma GCC visibility push(default)

namespace tovrin {

/// Encodes a caller's text as exactly one URL path segment: letters, digits and
/// - . _ ~ ! $ & ' ( ) * + , ; = : @ stay as they are, every other byte of its UTF-8 form ("/",
/// "%",
/// "?", "#" and space included) becomes %XX with upper-case digits. A segment that is all dots
/// ("." or "..") is written as escapes too, so that it names a resource instead of moving up the
/// path.
std::string encodePathSegment(std::string_view text);

/// Encodes a relative path for joining to a base URL: "/" separates segments, "%" followed by two
/// hexadecimal digits is an earlier escape and stays, every byte that may not stand in a path is
/// escaped.
std::string encodePath(std::string_view path);

/// Encodes a query item's name or value: what would end or split the item ("&", "=", "+", "#", "%"
/// and space among them) is escaped.
std::string encodeQueryComponent(std::string_view text);

/// The value of a hexadecimal digit of either case, or -1 for any other character.
int hexDigitValue(char c);

/// `text` with every %XX replaced by its byte; nothing when a "%" is not followed by two
/// hexadecimal digits.
std::optional<std::string> percentDecoded(std::string_view text);

} // namespace tovrin

#pragma GCC visibility pop
