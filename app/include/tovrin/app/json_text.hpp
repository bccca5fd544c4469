#pragma once

#include <string>
#include <string_view>

namespace tovrin::app {

/// `text` as a JSON string, quotes included: quotes, backslashes and control characters escaped,
/// every other byte as it is.
std::string jsonString(std::string_view text);

} // namespace tovrin::app
