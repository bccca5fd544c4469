#pragma once

#include "tovrin/keychain.hpp"

#include <chrono>

#pragma GCC visibility push(default)

namespace tovrin {

/// The Secret Service of the user's session (the desktop keyring) as a keychain: one item per
/// service in the default collection, the bytes as its secret, its one attribute "service" naming
/// the service (the schema is the application identifier). A locked keyring is never unlocked, so
/// nothing prompts: its items cannot be read, deleted or added (KeychainError::Reason::locked).
/// Each operation ends within `timeout`, answered or not.
class SecretServiceKeychain final : public Keychain {
public:
    explicit SecretServiceKeychain(std::chrono::milliseconds timeout = std::chrono::seconds{5});

    std::string name() const override;
    [[nodiscard]] std::expected<std::optional<std::string>, KeychainError>
    find(std::string_view service) const override;
    [[nodiscard]] std::expected<void, KeychainError>
    deleteItems(std::string_view service) const override;
    [[nodiscard]] std::expected<void, KeychainError> add(std::string_view service,
                                                         std::string_view data) const override;

private:
    std::chrono::milliseconds timeout_;
};

} // namespace tovrin

#pragma GCC visibility pop
