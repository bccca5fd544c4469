#pragma once

#include "tovrin/url.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

#pragma GCC visibility push(default)

namespace tovrin::API {

/// Which picture of a player's skin.
enum class SkinPart { head, body, texture };

/// The URL of a player's skin picture under `base` (no request is made): "players/" + the name as
/// one path segment + "/skin/head", "/skin/body" or "/skin"; head and body carry the query item
/// "size". Nothing when `base` is not a URL.
std::optional<URL> skinURL(std::string_view name, SkinPart part, std::int64_t size,
                           std::string_view base);

} // namespace tovrin::API

#pragma GCC visibility pop
