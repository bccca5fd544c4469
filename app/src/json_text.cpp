#include "tovrin/app/json_text.hpp"

#include "tovrin/display_text.hpp"
#include "tovrin/json/codec.hpp"

namespace tovrin::app {

std::string jsonString(std::string_view text) {
    if (auto encoded = json::encodeText(text)) {
        return std::move(*encoded);
    }
    // JSON holds only UTF-8: the bytes that are none are shown as displayText shows them.
    return *json::encodeText(displayText(text));
}

} // namespace tovrin::app
