/*
 * Splits an http or https URL into scheme, host, port and path with libcurl, and classifies the
 * host. `of` lower-cases scheme and host, so `isLoopback` can compare "localhost" exactly. `text`
 * rebuilds the origin from scheme, host and port, leaving the path out.
 */
#include "tovrin/web_origin.hpp"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <memory>
#include <netinet/in.h>

namespace tovrin {

namespace {

// ASCII letters only, so the locale has no effect.
std::string lowerCase(std::string text) {
    for (char& c : text) {
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return text;
}

} // namespace

std::string WebOrigin::text() const {
    return scheme + "://" + host + (port ? ":" + *port : "");
}

bool WebOrigin::isLoopback() const {
    if (host == "localhost") {
        return true;
    }
    in_addr v4{};
    if (::inet_pton(AF_INET, host.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    in6_addr v6{};
    // An IPv6 host keeps its URL brackets, which inet_pton refuses; the size test comes first so
    // that front() and back() have characters to read.
    return host.size() > 2 && host.front() == '[' && host.back() == ']' &&
           ::inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &v6) == 1 &&
           IN6_IS_ADDR_LOOPBACK(&v6);
}

std::optional<WebOrigin> WebOrigin::of(std::string_view url) {
    const std::string copy(url); // libcurl reads up to a NUL, so one inside the text would be lost
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
    if (!handle || copy.find('\0') != std::string::npos ||
        curl_url_set(handle.get(), CURLUPART_URL, copy.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
            CURLUE_OK) {
        return std::nullopt;
    }
    const auto part = [&](CURLUPart which, unsigned flags) -> std::optional<std::string> {
        char* text = nullptr;
        if (curl_url_get(handle.get(), which, &text, flags) != CURLUE_OK) {
            return std::nullopt;
        }
        std::string result(text);
        curl_free(text);
        return result;
    };
    auto scheme = part(CURLUPART_SCHEME, 0);
    auto host = part(CURLUPART_HOST, 0);
    if (!scheme || !host || host->empty()) {
        return std::nullopt;
    }
    *scheme = lowerCase(std::move(*scheme));
    if (*scheme != "http" && *scheme != "https") {
        return std::nullopt;
    }
    auto port = part(CURLUPART_PORT, CURLU_NO_DEFAULT_PORT);
    return WebOrigin{.scheme = std::move(*scheme),
                     .host = lowerCase(std::move(*host)),
                     .port = std::move(port),
                     .path = part(CURLUPART_PATH, 0).value_or("/")};
}

} // namespace tovrin
