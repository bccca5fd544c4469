#pragma once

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

/// A valid JSON document as a terminal may show it, meaning the same: DEL, the C1 controls and the
/// bidirectional overrides and isolates in its strings, which JSON allows unescaped, become JSON
/// escapes ("\u009b", "\u202e"), as the kit's JSON writer writes them; C0 controls cannot stand
/// unescaped in valid JSON, and every other byte is kept.
std::string displayJSON(std::string_view document);

} // namespace tovrin

#pragma GCC visibility pop
