#include "tovrin/credentials.hpp"

namespace tovrin {

std::optional<std::string> Credentials::token() const {
    std::lock_guard lock(mutex_);
    return current_;
}

void Credentials::store(std::optional<std::string> token) {
    std::lock_guard lock(mutex_);
    current_ = std::move(token);
}

} // namespace tovrin
