#pragma once

#include <string>
#include <string_view>

namespace tovrin::app {

/// `text` as a JSON string, quotes included: quotes, backslashes and control characters (DEL too)
/// escaped, every other byte as it is. It is also a basic string of TOML, which escapes alike.
std::string jsonString(std::string_view text);

} // namespace tovrin::app
