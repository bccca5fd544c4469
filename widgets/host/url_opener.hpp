#pragma once

#include <expected>
#include <span>
#include <string>
#include <string_view>

namespace tovrin::host {

/// Hands `url` to the desktop's opener (xdg-open), spawned directly without a shell, once its
/// scheme is one of `schemes` (e.g. "minecraft"). Fails with a message people can act on.
std::expected<void, std::string> openURL(std::string_view url,
                                         std::span<const std::string_view> schemes);

} // namespace tovrin::host
