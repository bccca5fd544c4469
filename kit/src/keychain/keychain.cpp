#include "tovrin/keychain.hpp"

namespace tovrin {

KeychainError Keychain::itemTooLarge(std::string_view where, std::size_t size) {
    return {KeychainError::Reason::failed,
            std::string(where) + " holds " + std::to_string(size) + " bytes, more than the " +
                std::to_string(maximumItemSize) + " an item may hold"};
}

std::expected<void, KeychainError> Keychain::replace(std::string_view service,
                                                     std::optional<std::string_view> data) const {
    auto deleted = deleteItems(service);
    if (!data) {
        return deleted;
    }
    return add(service, *data);
}

} // namespace tovrin
