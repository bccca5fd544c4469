/*
 * Turns the failure held in the error's variant into a text to show, and answers whether it is an
 * HTTP 404.
 */
#include "tovrin/api_error.hpp"

namespace tovrin {

std::string APIError::message() const {
    struct Message {
        std::string operator()(const Transport& failure) const { return failure.text; }
        // A server's own text wins; without one, a code of 503 gives "HTTP 503".
        std::string operator()(const Status& failure) const {
            return failure.text ? *failure.text : "HTTP " + std::to_string(failure.code);
        }
        std::string operator()(const Decoding&) const {
            return "Unexpected response from the server";
        }
        std::string operator()(const Cancelled&) const { return "Cancelled"; }
    };
    return std::visit(Message{}, value_);
}

bool APIError::isNotFound() const {
    const auto* failure = as<Status>();
    return failure != nullptr && failure->code == 404;
}

} // namespace tovrin
