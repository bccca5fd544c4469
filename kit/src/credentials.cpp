/*
 * Holds a session token in memory and mirrors it to one keychain item. The constructor reads that
 * item once; from then on token() answers from memory, and store() changes memory first and the
 * keychain after it. Without a keychain the token lives in memory only.
 */
#include "tovrin/credentials.hpp"

#include "tovrin/build_settings.hpp"
#include "tovrin/user_keychain.hpp"
#include "tovrin/web_origin.hpp"

#include <simdjson.h>

namespace tovrin {

namespace {

/// "scheme://host[:port]" of an http or https URL, lower case, the scheme's default port left out.
std::optional<std::string> originOf(std::string_view url) {
    const auto origin = WebOrigin::of(url);
    if (!origin) {
        return std::nullopt;
    }
    return origin->text();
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
    auto found = keychain_->find(*service_);
    if (!found) {
        // An unavailable keychain leaves the store empty without a refusal; other failures are
        // kept for refusal() until the next store().
        if (found.error().reason != KeychainError::Reason::unavailable) {
            refusal_ = std::move(found.error());
        }
    } else if (*found && !simdjson::validate_utf8((*found)->data(), (*found)->size())) {
        refusal_ = KeychainError{KeychainError::Reason::failed, "the item of " + *service_ +
                                                                    " in " + keychain_->name() +
                                                                    " is not UTF-8 text"};
    } else {
        current_ = std::move(*found);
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

std::optional<KeychainError> Credentials::refusal() const {
    std::lock_guard lock(mutex_);
    return refusal_;
}

std::expected<void, KeychainError> Credentials::store(std::optional<std::string> token) {
    {
        std::lock_guard lock(mutex_);
        current_ = std::move(token);
        refusal_.reset();
        ++version_;
    }
    if (!keychain_) {
        return {};
    }
    // Keychain writes take turns on mirrorMutex_, while mutex_ is held just for the copy, so
    // token() does not wait for the keychain. Say A stores version 1 and B version 2: if B mirrors
    // first, A finds version_ 2 equal to mirroredVersion_ and writes nothing.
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
