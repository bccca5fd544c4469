#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tovrin::app {

/// How many single-character edits (insert, delete, replace, swap two neighbours) turn `from`
/// into `to`.
std::size_t editDistance(std::string_view from, std::string_view to);

/// The candidate a mistyped `typed` most likely meant: the nearest by editDistance, when it is
/// at most two edits away and fewer than half its own length (so a short word does not match
/// everything); the first of equally near ones.
std::optional<std::string> closestTo(std::string_view typed,
                                     std::span<const std::string> candidates);

} // namespace tovrin::app
