#pragma once

#include <string>
#include <string_view>

namespace tovrin {

/// Why a request is refused whose JSON body would carry `what` (a member's key: "reason",
/// "nickname"), a text that is not UTF-8 and so cannot be written as JSON.
inline std::string notUTF8BodyText(std::string_view what) {
    return "The " + std::string(what) + " is not UTF-8 text; nothing was sent";
}

} // namespace tovrin
