#include "tovrin/endpoint.hpp"

#include "json/codec_impl.hpp"
#include "tovrin/url_encoding.hpp"

#include <curl/curl.h>

#include <memory>

using TextMembers = std::map<std::string, std::string>;
TOVRIN_JSON_CODEC(TextMembers);

namespace tovrin {

namespace {

struct URLHandle {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle{curl_url(), curl_url_cleanup};

    std::optional<std::string> get(CURLUPart part) const {
        char* text = nullptr;
        if (curl_url_get(handle.get(), part, &text, 0) != CURLUE_OK) {
            return std::nullopt;
        }
        std::string result(text);
        curl_free(text);
        return result;
    }
    bool set(CURLUPart part, const std::string& text) {
        return curl_url_set(handle.get(), part, text.c_str(), 0) == CURLUE_OK;
    }
};

/// The absolute URL of `path` (and `query`) under `baseURL`, or nothing when none forms.
std::optional<std::string> joinURL(std::string_view baseURL, std::string_view path,
                                   const std::vector<QueryItem>& query) {
    URLHandle url;
    if (!url.handle || !url.set(CURLUPART_URL, std::string(baseURL))) {
        return std::nullopt;
    }
    auto basePath = url.get(CURLUPART_PATH).value_or("/");
    while (basePath.ends_with('/')) {
        basePath.pop_back();
    }
    while (path.starts_with('/')) {
        path.remove_prefix(1);
    }
    if (!url.set(CURLUPART_PATH, basePath + "/" + encodePath(path))) {
        return std::nullopt;
    }
    if (!query.empty()) {
        std::string text;
        for (const QueryItem& item : query) {
            if (!text.empty()) {
                text += '&';
            }
            text += encodeQueryComponent(item.name);
            text += '=';
            text += encodeQueryComponent(item.value);
        }
        if (!url.set(CURLUPART_QUERY, text)) {
            return std::nullopt;
        }
    }
    return url.get(CURLUPART_URL);
}

} // namespace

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
