/*
 * Speaks to two HTTP services: the store platform, read with GET, and the checkout endpoint, which
 * takes an order by POST. The catalogue and purchase queries go through call(), which builds the
 * URL and unwraps the platform's envelope, while checkoutURL() builds its own request and reads a
 * plain answer. Both paths meet in load(), which runs the request on the session and turns its
 * failures into an APIError. Errors travel back as values, and the caller's stop token is handed
 * down to the session.
 */
#include "tovrin/store/store_client.hpp"

#include "http/body_refusal.hpp"
#include "http/url_join.hpp"
#include "store/store_envelopes.hpp"
#include "tovrin/build_settings.hpp"
#include "tovrin/web_origin.hpp"

#include "json/kit_records.hpp"
#include <chrono>
#include <curl/curl.h>
#include <memory>

namespace tovrin {

namespace {

using namespace store_envelopes;

constexpr std::chrono::seconds requestTimeout{60};

// The status 0 that load() passes on for an answer that is not HTTP falls outside the range, so it
// counts as a failure.
bool isSuccess(std::int64_t status) {
    return status >= 200 && status <= 299;
}

/// Whether a payment page at `url` may be handed to whoever opens it: https anywhere, or http on
/// this machine (a demo or test checkout). Anything else (file:, javascript:, a custom scheme, http
/// across the network) could open a local file or an application, or be changed on the way.
bool isPaymentPage(const URL& url) {
    // A URL for which no origin can be formed is refused.
    const auto origin = WebOrigin::of(url.text());
    return origin && (origin->scheme == "https" || origin->isLoopback());
}

} // namespace

// Delegates to the full constructor with the API address set at build time and the shared session.
StoreClient::StoreClient(std::string shop, std::string checkout)
    : StoreClient(std::string(build_settings::storeAPIBaseURL), std::move(shop),
                  std::move(checkout), HttpSession::shared()) {}

StoreClient::StoreClient(std::string api, std::string shop, std::string checkout,
                         std::shared_ptr<HttpSession> session)
    : shop_(std::move(shop)), checkout_(std::move(checkout)), api_(std::move(api)),
      session_(std::move(session)) {}

const StoreClient& StoreClient::production() {
    // Built on the first call, which C++ makes thread-safe, and shared by later callers.
    static const StoreClient client{std::string(build_settings::shopIdentifier),
                                    std::string(build_settings::checkoutURL)};
    return client;
}

std::expected<StoreCatalogue, APIError> StoreClient::catalogue(std::stop_token stop) const {
    auto catalogue = call<CatalogueResponse>("getItems", {{"shop", shop_}}, std::move(stop));
    if (catalogue) {
        // Empty categories are dropped here, so categories(), which builds on this method, does
        // not return them either.
        std::erase_if(catalogue->categories,
                      [](const StoreCategory& category) { return category.items.empty(); });
    }
    return catalogue;
}

std::expected<std::vector<StoreCategory>, APIError>
StoreClient::categories(std::stop_token stop) const {
    auto catalogue = this->catalogue(std::move(stop));
    if (!catalogue) {
        return std::unexpected(std::move(catalogue.error()));
    }
    return std::move(catalogue->categories);
}

std::expected<std::vector<StorePurchase>, APIError>
StoreClient::lastPurchases(std::stop_token stop) const {
    // The platform names this parameter in the plural.
    return call<std::vector<StorePurchase>>("getLastPurchases", {{"shops", shop_}},
                                            std::move(stop));
}

std::expected<URL, APIError> StoreClient::checkoutURL(std::int64_t item, std::string_view nickname,
                                                      std::stop_token stop) const {
    // The nickname is the order's only text: one that is not UTF-8 cannot be written as JSON.
    auto order = json::encode(CheckoutRequest{item, std::string(nickname)});
    // Returning here means no order has been sent.
    if (!order) {
        return std::unexpected(APIError::transport(notUTF8BodyText("nickname")));
    }
    HttpRequest request;
    request.url = checkout_;
    request.method = "POST";
    request.timeout = requestTimeout;
    request.headers.push_back({"Content-Type", "application/json"});
    request.body = std::move(*order);

    auto loaded = load(request, std::move(stop));
    if (!loaded) {
        return std::unexpected(std::move(loaded.error()));
    }
    // The status is judged before the body is read as an answer. The problem document is optional:
    // if the body does not decode as one, the error still carries the status, only without a
    // message.
    if (!isSuccess(loaded->status)) {
        auto problem = json::decode<CheckoutProblem>(loaded->body);
        return std::unexpected(APIError::status(
            loaded->status, problem ? std::optional(std::move(problem->error)) : std::nullopt));
    }
    auto answer = json::decode<CheckoutAnswer>(loaded->body);
    if (!answer) {
        return std::unexpected(APIError::decoding("No checkout URL"));
    }
    // A well-formed answer can still fail here; the caller then gets a decoding error that quotes
    // the URL.
    if (!isPaymentPage(answer->url)) {
        return std::unexpected(APIError::decoding(
            "The checkout URL is neither https nor http on this machine: " + answer->url.text()));
    }
    return std::move(answer->url);
}

// Calls one platform method and returns the record inside its envelope. For "getItems" the path is
// "shop.getItems" and the query starts with v=3, followed by the parameters in the order of their
// names, since they come from a std::map.
template <class T>
std::expected<T, APIError> StoreClient::call(std::string_view method,
                                             const std::map<std::string, std::string>& parameters,
                                             std::stop_token stop) const {
    const std::string path = "shop." + std::string(method);
    std::vector<QueryItem> query{{"v", "3"}};
    for (const auto& [name, value] : parameters) {
        query.push_back({name, value});
    }
    auto url = joinURL(api_, path, query);
    if (!url) {
        return std::unexpected(APIError::transport("Bad path " + path));
    }
    HttpRequest request;
    request.url = std::move(*url);
    request.method = "GET";
    request.timeout = requestTimeout;

    auto loaded = load(request, std::move(stop));
    if (!loaded) {
        return std::unexpected(std::move(loaded.error()));
    }
    // A failed status ends the call without decoding the body, so this error has no message from
    // the platform.
    if (!isSuccess(loaded->status)) {
        return std::unexpected(APIError::status(loaded->status));
    }
    auto envelope = json::decode<Envelope<T>>(loaded->body);
    if (!envelope) {
        return std::unexpected(APIError::decoding(envelope.error().description()));
    }
    // When an envelope holds both a response and an error, the response wins.
    if (envelope->response) {
        return std::move(*envelope->response);
    }
    // The HTTP exchange succeeded but brought no record, so the status is replaced by 502: a 200
    // with {"error":{"message":"x"}} becomes status 502 with the message "x".
    return std::unexpected(APIError::status(
        502, envelope->error ? std::optional(std::move(envelope->error->message)) : std::nullopt));
}

// Leaves the status unjudged: a 404 comes back as a loaded answer, and the callers decide with
// isSuccess().
std::expected<StoreClient::Loaded, APIError> StoreClient::load(const HttpRequest& request,
                                                               std::stop_token stop) const {
    auto response = session_->perform(request, std::move(stop));
    if (!response) {
        // Cancellation keeps its own error so that callers can tell a stopped request from a
        // broken connection.
        if (response.error().reason == HttpFailure::Reason::cancelled) {
            return std::unexpected(APIError::cancelled());
        }
        return std::unexpected(APIError::transport(std::move(response.error().description)));
    }
    return Loaded{std::move(response->body), response->statusCode}; // 0 when not HTTP
}

} // namespace tovrin
