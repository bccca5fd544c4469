/*
 * Finds a recorded request's header by name, ignoring ASCII case as HTTP requires.
 */
#include "tovrin/demo/http_exchange.hpp"

#include <algorithm>

namespace tovrin::demo {
namespace {

char lowerASCII(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    // Ranges of different length are unequal, so a mere prefix never matches.
    return std::ranges::equal(a, b, [](char x, char y) { return lowerASCII(x) == lowerASCII(y); });
}

} // namespace

std::optional<std::string> RecordedRequest::header(std::string_view name) const {
    // When a name is repeated, the first header in the list wins.
    const auto found = std::ranges::find_if(
        headers, [&](const Header& candidate) { return equalIgnoringCase(candidate.name, name); });
    if (found == headers.end()) {
        return std::nullopt;
    }
    return found->value;
}

} // namespace tovrin::demo
