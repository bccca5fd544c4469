#pragma once

#include "tovrin/keychain.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin {

/// The Secret Service keychain's operations, in the module tovrin-secret-service.so: libsecret and
/// GLib's D-Bus stack are loaded with the first token read or stored there, not at every start.
/// Each ends within `timeout`; sizes are checked by SecretServiceKeychain.
struct SecretServiceCalls {
    std::expected<std::optional<std::string>, KeychainError> (*find)(
        std::chrono::milliseconds timeout, std::string_view service);
    std::expected<void, KeychainError> (*deleteItems)(std::chrono::milliseconds timeout,
                                                      std::string_view service);
    std::expected<void, KeychainError> (*add)(std::chrono::milliseconds timeout,
                                              std::string_view service, std::string_view data);
};

inline constexpr std::string_view secretServiceModule = "tovrin-secret-service.so";
inline constexpr const char* secretServiceEntry = "tovrin_secret_service_calls";
using SecretServiceEntry = const SecretServiceCalls*();

} // namespace tovrin
