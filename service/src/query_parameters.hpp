#pragma once

#include "tovrin/demo/http_exchange.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tovrin::demo {

/// The value of the first item called `name` in a raw query string ("a=1&b=x%20y"),
/// percent-decoded with "+" read as a space; nothing when no item has that name.
std::optional<std::string> queryValue(std::string_view query, std::string_view name);

/// The "limit" item of a query: `fallback` without one, at most `most` (larger limits are cut
/// down to it), or a 400 problem reply when it is not a positive whole number.
std::variant<std::size_t, Reply> limitOf(std::string_view query, std::size_t fallback,
                                         std::size_t most);

/// A 400 problem reply naming what was wrong with the request.
Reply badRequest(std::string_view detail);

/// A 404 problem reply naming what was not found.
Reply notFound(std::string_view detail);

} // namespace tovrin::demo
