#include "http/redirect_rule.hpp"

#include <strings.h>

namespace tovrin {

namespace {

/// The text before the first ":", or nothing when there is none.
std::string_view schemeOf(std::string_view url) {
    const auto colon = url.find(':');
    return colon == std::string_view::npos ? std::string_view{} : url.substr(0, colon);
}

bool isHTTPS(std::string_view url) {
    const std::string_view scheme = schemeOf(url);
    return scheme.size() == 5 && strncasecmp(scheme.data(), "https", 5) == 0;
}

} // namespace

bool mayRedirect(std::string_view from, std::string_view to) {
    return !isHTTPS(from) || isHTTPS(to);
}

} // namespace tovrin
