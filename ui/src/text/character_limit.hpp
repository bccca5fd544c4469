#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tovrin::ui {

/// `text` when it has at most `limit` characters, else its first `limit - 1` characters and "…".
/// A character is what a reader counts as one (an extended grapheme cluster, found simply): a
/// base with the combining marks, variation selectors and emoji modifiers that follow it, a
/// sequence joined by ZERO WIDTH JOINER, a pair of regional indicators (a flag), CR LF. As in
/// Unicode's stream-safe text, a character holds at most 30 marks after its base; further marks
/// count as characters of their own, so a text of marks alone is cut as soon as any other. A byte
/// that is not part of well-formed UTF-8 is a character of its own.
std::string truncatedToCharacters(std::string_view text, std::size_t limit);

} // namespace tovrin::ui
