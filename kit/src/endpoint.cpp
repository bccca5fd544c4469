#include "tovrin/endpoint.hpp"

#include "http/url_join.hpp"

#include "json/kit_records.hpp"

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
    if (body) {
        request.body = body;
        request.headers.push_back({"Content-Type", "application/json"});
    }
    return request;
}

std::optional<std::string> encodeJSONBody(const std::map<std::string, std::string>& members) {
    return json::encode(members);
}

} // namespace tovrin
