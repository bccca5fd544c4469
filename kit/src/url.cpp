#include "tovrin/url.hpp"

#include <curl/curl.h>
#include <memory>

namespace tovrin {

std::optional<URL> URL::parse(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle{curl_url(), curl_url_cleanup};
    const std::string copy(text); // libcurl reads up to a NUL, so one inside the text would be lost
    if (!handle || copy.find('\0') != std::string::npos ||
        curl_url_set(handle.get(), CURLUPART_URL, copy.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
            CURLUE_OK) {
        return std::nullopt;
    }
    return URL(copy);
}

} // namespace tovrin
