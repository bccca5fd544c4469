#pragma once

#include "tovrin/instant.hpp"

#include <optional>
#include <string_view>

#pragma GCC visibility push(default)

namespace tovrin::SorvidDate {

/// Reads an ISO-8601 internet date-time, "YYYY-MM-DDThh:mm:ss" followed by "Z" or "±hh:mm", with
/// any number of fraction digits after an optional ".". Yields nothing for any other text.
std::optional<Instant> parse(std::string_view text);

} // namespace tovrin::SorvidDate

#pragma GCC visibility pop
