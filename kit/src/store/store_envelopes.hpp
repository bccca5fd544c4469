#pragma once

// The documents the store platform and the checkout endpoint answer with, as the store client reads
// them (kept apart so that the kit's fuzzers read them exactly as the client does).

#include "tovrin/json/record.hpp"
#include "tovrin/store/store_records.hpp"
#include "tovrin/url.hpp"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace tovrin::store_envelopes {

/// The answer of every call of the store platform: the call's record, or what went wrong.
template <class T>
struct Envelope {
    struct Failure {
        std::string message;

        static constexpr auto fields() {
            return std::tuple{json::field("message", &Failure::message)};
        }
    };

    std::optional<T> response;
    std::optional<Failure> error;

    static constexpr auto fields() {
        return std::tuple{json::field("response", &Envelope::response),
                          json::field("error", &Envelope::error)};
    }
};

/// The `response` of "getItems".
using CatalogueResponse = StoreCatalogue;

/// The order sent to the checkout endpoint.
struct CheckoutRequest {
    std::int64_t itemId = 0;
    std::string nickname;

    static constexpr auto fields() {
        return std::tuple{json::field("itemId", &CheckoutRequest::itemId),
                          json::field("nickname", &CheckoutRequest::nickname)};
    }
};

/// The checkout endpoint's answer on success: where the payment page is.
struct CheckoutAnswer {
    URL url;

    static constexpr auto fields() { return std::tuple{json::field("url", &CheckoutAnswer::url)}; }
};

/// The checkout endpoint's answer on failure.
struct CheckoutProblem {
    std::string error;

    static constexpr auto fields() {
        return std::tuple{json::field("error", &CheckoutProblem::error)};
    }
};

} // namespace tovrin::store_envelopes
