#pragma once

#include <string_view>

#pragma GCC visibility push(default)

namespace tovrin::widgets {

/// `text` without the horizontal white space at either end: tabs, spaces and the other Unicode
/// space separators (no-break, en and em spaces, the ideographic space, …), but not line breaks.
std::string_view trimHorizontalWhitespace(std::string_view text);

} // namespace tovrin::widgets

#pragma GCC visibility pop
