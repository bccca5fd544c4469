#include "tovrin/secret_service_keychain.hpp"

#include "keychain/secret_service_calls.hpp"
#include "tovrin/installation.hpp"

namespace tovrin {

namespace {

/// The module's operations, loaded on first use; the error says why they cannot be.
std::expected<const SecretServiceCalls*, KeychainError> calls() {
    static const auto entry = installation::moduleEntry(secretServiceModule, secretServiceEntry);
    if (!entry) {
        return std::unexpected(KeychainError{KeychainError::Reason::unavailable,
                                             "the Secret Service cannot be used: " + entry.error()});
    }
    return reinterpret_cast<SecretServiceEntry*>(*entry)();
}

} // namespace

SecretServiceKeychain::SecretServiceKeychain(std::chrono::milliseconds timeout)
    : timeout_(timeout) {}

std::string SecretServiceKeychain::name() const {
    return "the Secret Service";
}

std::expected<std::optional<std::string>, KeychainError>
SecretServiceKeychain::find(std::string_view service) const {
    const auto secrets = calls();
    if (!secrets) {
        return std::unexpected(secrets.error());
    }
    auto found = (*secrets)->find(timeout_, service);
    if (found && *found && (*found)->size() > maximumItemSize) {
        return std::unexpected(itemTooLarge("the item in the Secret Service", (*found)->size()));
    }
    return found;
}

std::expected<void, KeychainError>
SecretServiceKeychain::deleteItems(std::string_view service) const {
    const auto secrets = calls();
    if (!secrets) {
        return std::unexpected(secrets.error());
    }
    return (*secrets)->deleteItems(timeout_, service);
}

std::expected<void, KeychainError> SecretServiceKeychain::add(std::string_view service,
                                                              std::string_view data) const {
    if (data.size() > maximumItemSize) {
        return std::unexpected(itemTooLarge("the new item", data.size()));
    }
    const auto secrets = calls();
    if (!secrets) {
        return std::unexpected(secrets.error());
    }
    return (*secrets)->add(timeout_, service, data);
}

} // namespace tovrin
