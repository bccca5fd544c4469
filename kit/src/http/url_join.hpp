#pragma once

#include "tovrin/endpoint.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tovrin {

/// The absolute URL of `path` (and `query`) under `baseURL`, or nothing when none forms: exactly
/// one "/" joins the base path and `path`, "/" in `path` separates segments, bytes that may not
/// stand in a path are escaped and earlier %XX escapes are kept; the query items follow in order,
/// each name and value encoded as a query component. The base's own query and fragment are
/// dropped.
std::optional<std::string> joinURL(std::string_view baseURL, std::string_view path,
                                   std::span<const QueryItem> query);

} // namespace tovrin
