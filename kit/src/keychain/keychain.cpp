#include "tovrin/keychain.hpp"

namespace tovrin {

std::expected<void, KeychainError> Keychain::replace(std::string_view service,
                                                     std::optional<std::string_view> data) const {
    auto deleted = deleteItems(service);
    if (!data) {
        return deleted;
    }
    return add(service, *data);
}

} // namespace tovrin
