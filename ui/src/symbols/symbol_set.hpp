#pragma once

#include "tovrin/ui/draw_list.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace tovrin::ui::symbols {

/// The paths of the symbol `name` drawn in `square` in `color`, or nothing for a name outside the
/// set.
std::optional<std::vector<draw::Path>> symbolPaths(std::string_view name, Rect square, RGBA color);

} // namespace tovrin::ui::symbols
