#pragma once

#include <string>
#include <string_view>

namespace tovrin::app {

/// `text` as a JSON string, quotes included, as the kit's JSON writer writes it (json::encodeText:
/// quotes, backslashes, control characters, DEL and direction overrides escaped); a text that is
/// not UTF-8, which JSON cannot hold, is written as displayText shows it ("\xff"). It is also a
/// basic string of TOML, which escapes alike.
std::string jsonString(std::string_view text);

} // namespace tovrin::app
