#pragma once

#include "tovrin/keychain.hpp"

#include <memory>

#pragma GCC visibility push(default)

namespace tovrin {

/// The user's keychain: items go to the preferred keychain (the Secret Service) and, when adding
/// there fails, to the fallback (the file store). A failed add is the only signal: an empty
/// look-up says nothing, since a locked keyring looks empty too.
///
/// `find` asks the fallback first: it holds an item only when adding to the preferred failed, so
/// when both hold one, its item is the newer. `deleteItems` deletes in both; a keychain that this
/// session does not offer has nothing to delete.
class UserKeychain final : public Keychain {
public:
    UserKeychain(std::shared_ptr<const Keychain> preferred,
                 std::shared_ptr<const Keychain> fallback);

    /// The Secret Service with the file store in FileKeychain::userFolder() as its fallback, made
    /// once on first use.
    static const std::shared_ptr<const UserKeychain>& shared();

    const std::shared_ptr<const Keychain>& preferred() const { return preferred_; }
    const std::shared_ptr<const Keychain>& fallback() const { return fallback_; }

    /// The keychain whose item of `service` `find` answers with, or nothing when neither has one.
    const Keychain* holder(std::string_view service) const;

    std::string name() const override;
    [[nodiscard]] std::expected<std::optional<std::string>, KeychainError>
    find(std::string_view service) const override;
    [[nodiscard]] std::expected<void, KeychainError>
    deleteItems(std::string_view service) const override;
    [[nodiscard]] std::expected<void, KeychainError> add(std::string_view service,
                                                         std::string_view data) const override;

private:
    struct Located {
        const Keychain* holder = nullptr;
        std::optional<std::string> data;
        std::optional<KeychainError> failure;
    };
    Located locate(std::string_view service) const;

    std::shared_ptr<const Keychain> preferred_;
    std::shared_ptr<const Keychain> fallback_;
};

} // namespace tovrin

#pragma GCC visibility pop
