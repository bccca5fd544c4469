/*
 * Builds the HTTP request of an endpoint from its description and a base URL, and encodes maps of
 * texts as JSON bodies. An encoding failure travels inside the body and comes out when request()
 * is called.
 */
#include "tovrin/endpoint.hpp"

#include "http/body_refusal.hpp"
#include "http/url_join.hpp"

#include "json/kit_records.hpp"
#include <algorithm>

using TextMembers = std::map<std::string, std::string>;
TOVRIN_JSON_CODEC(TextMembers)

namespace tovrin {

std::expected<HttpRequest, APIError> EndpointDescription::request(std::string_view baseURL) const {
    auto url = joinURL(baseURL, path, query);
    if (!url) {
        return std::unexpected(APIError::transport("Bad path " + path));
    }
    HttpRequest request;
    request.url = std::move(*url);
    request.method = std::string(methodText(method));
    request.timeout = std::chrono::seconds{60};
    request.headers.push_back({"Accept", "application/json"});
    // Three cases: no body at all, a body whose encoding failed, which refuses the request with
    // that error, and a text to send.
    if (body) {
        if (!*body) {
            return std::unexpected(APIError::transport(body->error()));
        }
        request.body = **body;
        request.headers.push_back({"Content-Type", "application/json"});
    }
    return request;
}

JSONBody encodeJSONBody(const std::map<std::string, std::string>& members) {
    if (auto body = json::encode(members)) {
        return std::move(*body);
    }
    // Only a text that is not UTF-8 keeps a map of texts from being written.
    const auto unwritable = std::ranges::find_if(members, [](const auto& member) {
        // A map iterates in key order, so with several unwritable members the lowest key is the
        // one named.
        return !json::encodeText(member.first) || !json::encodeText(member.second);
    });
    return std::unexpected(
        notUTF8BodyText(unwritable != members.end() ? unwritable->first : "body"));
}

} // namespace tovrin
