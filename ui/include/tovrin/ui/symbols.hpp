#pragma once

#include <span>
#include <string_view>

#pragma GCC visibility push(default)

namespace tovrin::ui {

/// The system symbols the kit draws from its own vector icon set (`Image::system(name)`): each is
/// a square drawn in the inherited foreground colour. A name outside the set is drawn as an empty
/// circle.
std::span<const std::string_view> systemSymbolNames();

} // namespace tovrin::ui

#pragma GCC visibility pop
