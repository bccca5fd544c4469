#include "tovrin/credentials.hpp"

#include "tovrin/build_settings.hpp"
#include "tovrin/user_keychain.hpp"

#include <curl/curl.h>
#include <simdjson.h>

namespace tovrin {

namespace {

/// "scheme://host[:port]" of an http or https URL, lower case, the scheme's default port left out.
std::optional<std::string> originOf(std::string_view url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
    if (!handle ||
        curl_url_set(handle.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK) {
        return std::nullopt;
    }
    const auto part = [&](CURLUPart which, unsigned flags) -> std::optional<std::string> {
        char* text = nullptr;
        if (curl_url_get(handle.get(), which, &text, flags) != CURLUE_OK) {
            return std::nullopt;
        }
        std::string copy(text);
        curl_free(text);
        for (char& c : copy) {
            c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
        return copy;
    };
    const auto scheme = part(CURLUPART_SCHEME, 0);
    const auto host = part(CURLUPART_HOST, 0);
    if (!scheme || (*scheme != "http" && *scheme != "https") || !host || host->empty()) {
        return std::nullopt;
    }
    const auto port = part(CURLUPART_PORT, CURLU_NO_DEFAULT_PORT);
    return *scheme + "://" + *host + (port ? ":" + *port : "");
}

} // namespace

Credentials::Credentials(std::string service)
    : Credentials(std::move(service), UserKeychain::shared()) {}

Credentials::Credentials(std::string service, std::shared_ptr<const Keychain> keychain)
    : service_(std::move(service)), keychain_(std::move(keychain)) {
    // Loaded once, before any other thread can see the store.
    if (!keychain_) {
        return;
    }
    if (auto found = keychain_->find(*service_);
        found && *found && simdjson::validate_utf8((*found)->data(), (*found)->size())) {
        current_ = std::move(**found);
    }
}

std::string Credentials::productionService() {
    return std::string(build_settings::applicationIdentifier) + ".session";
}

std::optional<std::string> Credentials::serviceFor(std::string_view baseURL) {
    const auto origin = originOf(baseURL);
    if (!origin) {
        return std::nullopt;
    }
    if (origin == originOf(build_settings::apiBaseURL)) {
        return productionService();
    }
    return productionService() + ":" + *origin;
}

std::optional<std::string> Credentials::token() const {
    std::lock_guard lock(mutex_);
    return current_;
}

std::expected<void, KeychainError> Credentials::store(std::optional<std::string> token) {
    {
        std::lock_guard lock(mutex_);
        current_ = std::move(token);
        ++version_;
    }
    if (!keychain_) {
        return {};
    }
    std::lock_guard mirroring(mirrorMutex_);
    std::optional<std::string> newest;
    std::uint64_t version = 0;
    {
        std::lock_guard lock(mutex_);
        newest = current_;
        version = version_;
    }
    if (version == mirroredVersion_) {
        return {}; // a store that overlapped this one has mirrored the newest token already
    }
    mirroredVersion_ = version;
    return keychain_->replace(*service_,
                              newest ? std::optional<std::string_view>(*newest) : std::nullopt);
}

} // namespace tovrin
