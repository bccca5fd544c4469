#pragma once

#include "tovrin/api_error.hpp"
#include "tovrin/expected.hpp"
#include "tovrin/http_request.hpp"
#include "tovrin/json/record.hpp"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#pragma GCC visibility push(default)

namespace tovrin {

enum class Method { get, post, put, delete_ };

template <>
struct json::WireNames<Method> {
    static constexpr std::array table{
        std::pair{Method::get, std::string_view{"GET"}},
        std::pair{Method::post, std::string_view{"POST"}},
        std::pair{Method::put, std::string_view{"PUT"}},
        std::pair{Method::delete_, std::string_view{"DELETE"}},
    };
};

/// The method for exactly "GET", "POST", "PUT" or "DELETE", or nothing.
constexpr std::optional<Method> methodFromText(std::string_view text) {
    return json::fromWire<Method>(text);
}
constexpr std::string_view methodText(Method method) {
    return json::toWire(method);
}

struct QueryItem {
    std::string name;
    std::string value;
    bool operator==(const QueryItem&) const = default;
};

/// Whether the service answers a call only for a signed-in user.
enum class SignIn {
    /// Sent with the stored token, if there is one: its answer is meant for that user alone, so it
    /// is never cached.
    needed,
    /// The service answers everyone alike: sent without the token, so that a good answer of a GET
    /// is cached and stands in when the network fails, whoever is signed in.
    notNeeded,
};

/// A request's JSON body, or why the caller's texts could not be written as one: such a request is
/// refused before anything is sent, since a service might act on a request without its body.
using JSONBody = std::expected<std::string, std::string>;

/// One request to the community service, apart from the record its answer decodes into.
struct EndpointDescription {
    using Method = tovrin::Method;

    /// Relative to the base URL, no leading "/"; callers' texts already encoded by
    /// encodePathSegment.
    std::string path;
    Method method = Method::get;
    std::vector<QueryItem> query; ///< appended in order; empty = no query
    std::optional<JSONBody> body; ///< JSON when present
    SignIn signIn = SignIn::needed;

    /// The HTTP request for this endpoint against `baseURL`: the path joined with exactly one "/",
    /// the query items encoded in order, "Accept: application/json", and with a body its bytes and
    /// "Content-Type: application/json". Fails with transport "Bad path " + path when no URL forms,
    /// and with the body's refusal when it could not be written.
    [[nodiscard]] std::expected<HttpRequest, APIError> request(std::string_view baseURL) const;

    bool operator==(const EndpointDescription&) const = default;
};

/// Encodes a map of texts as a flat JSON object of string members; when a text is not UTF-8, which
/// JSON cannot hold, the refusal names its key: "The reason is not UTF-8 text; nothing was sent".
[[nodiscard]] JSONBody encodeJSONBody(const std::map<std::string, std::string>& members);

/// An endpoint whose answer decodes into `Record`, the type APIClient::send returns.
template <class Record>
struct Endpoint : EndpointDescription {
    using Answer = Record;

    Endpoint(std::string relativePath, Method httpMethod, std::vector<QueryItem> queryItems = {},
             std::optional<JSONBody> jsonBody = std::nullopt)
        : EndpointDescription{std::move(relativePath), httpMethod, std::move(queryItems),
                              std::move(jsonBody)} {}

    /// An endpoint whose body is `members` as JSON, or that is refused when sent if they cannot be
    /// written as JSON.
    static Endpoint withJSON(std::string relativePath, Method httpMethod,
                             const std::map<std::string, std::string>& members) {
        return Endpoint(std::move(relativePath), httpMethod, {}, encodeJSONBody(members));
    }

    /// This endpoint, declared a call that needs no sign-in (SignIn::notNeeded).
    Endpoint needingNoSignIn() && {
        signIn = SignIn::notNeeded;
        return std::move(*this);
    }
};

} // namespace tovrin

#pragma GCC visibility pop
