#include "tovrin/secret_service_keychain.hpp"

#include "keychain/secret_service_calls.hpp"
#include "tovrin/installation.hpp"

#include <cstdlib>
#include <filesystem>

namespace tovrin {

namespace {

bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

/// Whether the session may have a bus where GLib looks for one: DBUS_SESSION_BUS_ADDRESS, the
/// socket $XDG_RUNTIME_DIR/bus, or a bus that dbus-launch starts for the X display. Without any
/// the Secret Service cannot answer, which is known without loading libsecret and GLib's D-Bus
/// stack (a program without a desktop session, such as a status line over SSH, then starts as
/// fast as one that keeps no token).
bool sessionMayHaveBus() {
    if (isSet("DBUS_SESSION_BUS_ADDRESS") || isSet("DISPLAY")) {
        return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    return runtime != nullptr && *runtime != '\0' &&
           std::filesystem::exists(std::filesystem::path(runtime) / "bus", error);
}

/// The module's operations, loaded on first use; the error says why they cannot be.
[[nodiscard]] std::expected<const SecretServiceCalls*, KeychainError> calls() {
    if (!sessionMayHaveBus()) {
        return std::unexpected(KeychainError{
            KeychainError::Reason::unavailable,
            "no Secret Service in this session: no session bus (DBUS_SESSION_BUS_ADDRESS, "
            "XDG_RUNTIME_DIR and DISPLAY are unset, or $XDG_RUNTIME_DIR/bus is missing)"});
    }
    static const auto entry = installation::moduleEntry(secretServiceModule, secretServiceEntry);
    if (!entry) {
        return std::unexpected(
            KeychainError{KeychainError::Reason::unavailable,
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
