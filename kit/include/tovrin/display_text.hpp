#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#pragma GCC visibility push(default)

namespace tovrin {

/// The characters that lay text out and that a display keeps as they are.
struct DisplayLayout {
    bool lineFeeds = false;
    bool tabs = false;
};

/// `text` as a terminal, a status bar or a log may show it: every control character (C0, DEL,
/// C1) and every bidirectional override or isolate (U+202A–U+202E, U+2066–U+2069) becomes a
/// visible escape ("\x1b", "\x7f", "\u{009b}", "\u{202e}"), and so does every byte that is not
/// part of well-formed UTF-8 ("\xff"). Line feeds and tabs stay only where `layout` keeps them.
/// Everything else is kept as it is, so text that needs nothing comes back unchanged.
std::string displayText(std::string_view text, DisplayLayout layout = {});

/// The most characters a text from outside keeps where it is shown among other things: in a view,
/// a status bar, a table or a line of text output. A longer one is cut to its first 199 and "…",
/// so that whatever a service sends lays out and shows in bounded room, time and memory.
inline constexpr std::size_t shownCharacterLimit = 200;

/// `text` when it has at most `limit` characters, else its first `limit - 1` characters and "…".
/// A character is what a reader counts as one (an extended grapheme cluster, found simply): a
/// base with the combining marks, variation selectors and emoji modifiers that follow it, a
/// sequence joined by ZERO WIDTH JOINER, a pair of regional indicators (a flag), CR LF. As in
/// Unicode's stream-safe text, a character holds at most 30 marks after its base; further marks
/// count as characters of their own, so a text of marks alone is cut as soon as any other. A byte
/// that is not part of well-formed UTF-8 is a character of its own.
std::string truncatedToCharacters(std::string_view text, std::size_t limit);

/// A text from outside as a line of text output or a status bar shows it among the program's own
/// words: cut to shownCharacterLimit characters, then as displayText shows it.
std::string displayBoundedText(std::string_view text, DisplayLayout layout = {});

/// A valid JSON document as a terminal may show it, meaning the same: DEL, the C1 controls and the
/// bidirectional overrides and isolates in its strings, which JSON allows unescaped, become JSON
/// escapes ("\u009b", "\u202e"), as the kit's JSON writer writes them; C0 controls cannot stand
/// unescaped in valid JSON, and every other byte is kept.
std::string displayJSON(std::string_view document);

} // namespace tovrin

#pragma GCC visibility pop
