#include "tovrin/user_keychain.hpp"

#include "tovrin/file_keychain.hpp"
#include "tovrin/secret_service_keychain.hpp"

namespace tovrin {

UserKeychain::UserKeychain(std::shared_ptr<const Keychain> preferred,
                           std::shared_ptr<const Keychain> fallback)
    : preferred_(std::move(preferred)), fallback_(std::move(fallback)) {}

const std::shared_ptr<const UserKeychain>& UserKeychain::shared() {
    static const std::shared_ptr<const UserKeychain> keychain =
        std::make_shared<UserKeychain>(std::make_shared<SecretServiceKeychain>(),
                                       std::make_shared<FileKeychain>(FileKeychain::userFolder()));
    return keychain;
}

std::string UserKeychain::name() const {
    return preferred_->name() + ", or else " + fallback_->name();
}

std::expected<std::optional<std::string>, KeychainError>
UserKeychain::find(std::string_view service) const {
    auto located = locate(service);
    if (located.holder != nullptr) {
        return std::move(located.data);
    }
    if (located.failure) {
        return std::unexpected(std::move(*located.failure));
    }
    return std::nullopt;
}

const Keychain* UserKeychain::holder(std::string_view service) const {
    return locate(service).holder;
}

UserKeychain::Located UserKeychain::locate(std::string_view service) const {
    Located located;
    for (const auto* keychain : {fallback_.get(), preferred_.get()}) {
        auto found = keychain->find(service);
        if (found && *found) {
            located.holder = keychain;
            located.data = std::move(*found);
            return located;
        }
        // A keychain this session does not offer holds nothing; other failures are worth telling.
        if (!found && found.error().reason != KeychainError::Reason::unavailable &&
            !located.failure) {
            located.failure = std::move(found.error());
        }
    }
    return located;
}

std::expected<void, KeychainError> UserKeychain::deleteItems(std::string_view service) const {
    std::expected<void, KeychainError> outcome;
    for (const auto* keychain : {preferred_.get(), fallback_.get()}) {
        auto deleted = keychain->deleteItems(service);
        if (!deleted && deleted.error().reason != KeychainError::Reason::unavailable && outcome) {
            outcome = std::move(deleted);
        }
    }
    return outcome;
}

std::expected<void, KeychainError> UserKeychain::add(std::string_view service,
                                                     std::string_view data) const {
    auto added = preferred_->add(service, data);
    if (added) {
        return added;
    }
    auto fallenBack = fallback_->add(service, data);
    if (fallenBack) {
        return fallenBack;
    }
    return std::unexpected(KeychainError{
        fallenBack.error().reason, preferred_->name() + ": " + added.error().description + "; " +
                                       fallback_->name() + ": " + fallenBack.error().description});
}

} // namespace tovrin
