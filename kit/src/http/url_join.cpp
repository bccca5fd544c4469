#include "http/url_join.hpp"

#include "tovrin/url_encoding.hpp"

#include <curl/curl.h>
#include <memory>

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
    bool clear(CURLUPart part) { return curl_url_set(handle.get(), part, nullptr, 0) == CURLUE_OK; }
};

/// The base as libcurl reads it, without query, fragment or trailing "/". Every request of a client
/// joins to the same base, so each thread keeps the last one it read.
std::optional<std::string> normalisedBase(std::string_view baseURL) {
    thread_local std::string lastBase;
    thread_local std::optional<std::string> lastNormalised;
    if (baseURL == lastBase && lastNormalised) {
        return lastNormalised;
    }
    URLHandle base;
    if (!base.handle || !base.set(CURLUPART_URL, std::string(baseURL)) ||
        !base.clear(CURLUPART_QUERY) || !base.clear(CURLUPART_FRAGMENT)) {
        return std::nullopt;
    }
    auto url = base.get(CURLUPART_URL);
    if (!url) {
        return std::nullopt;
    }
    while (url->ends_with('/')) {
        url->pop_back();
    }
    lastBase = baseURL;
    lastNormalised = url;
    return url;
}

} // namespace

// libcurl parses the base; the path and query are written as encoded here, since libcurl would
// rewrite their escapes. The encoders leave only characters that may stand in a path or query, so
// the joined text is a URL whenever the base is one.
std::optional<std::string> joinURL(std::string_view baseURL, std::string_view path,
                                   std::span<const QueryItem> query) {
    auto url = normalisedBase(baseURL);
    if (!url) {
        return std::nullopt;
    }
    while (path.starts_with('/')) {
        path.remove_prefix(1);
    }
    *url += '/';
    *url += encodePath(path);
    for (std::size_t i = 0; i < query.size(); ++i) {
        *url += i == 0 ? '?' : '&';
        *url += encodeQueryComponent(query[i].name);
        *url += '=';
        *url += encodeQueryComponent(query[i].value);
    }
    return url;
}

} // namespace tovrin
