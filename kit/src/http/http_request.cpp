/*
 * Looks up and sets request headers by name, ignoring case, over a plain list that keeps its
 * order.
 */
#include "tovrin/http_request.hpp"

#include <strings.h>

namespace tovrin {

namespace {
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}
} // namespace

// The view points into this request's header, so changing the headers can invalidate it.
std::optional<std::string_view> HttpRequest::header(std::string_view name) const {
    for (const HttpHeader& candidate : headers) {
        if (sameName(candidate.name, name)) {
            return candidate.value;
        }
    }
    return std::nullopt;
}

void HttpRequest::setHeader(std::string name, std::string value) {
    for (HttpHeader& candidate : headers) {
        if (sameName(candidate.name, name)) {
            // The first match changes, the same one header() finds.
            candidate.value = std::move(value);
            return;
        }
    }
    headers.push_back({std::move(name), std::move(value)});
}

} // namespace tovrin
