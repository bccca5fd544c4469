#pragma once

#include "tovrin/api_error.hpp"
#include "tovrin/expected.hpp"
#include "tovrin/http_request.hpp"
#include "tovrin/http_session.hpp"
#include "tovrin/store/store_records.hpp"
#include "tovrin/url.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#pragma GCC visibility push(default)

namespace tovrin {

/// The client of the store platform through which the community sells items, and of the
/// community's checkout call. It stands apart from APIClient: no token, no cache, no dates; it
/// shares only APIError and the way a path is joined to a base URL.
///
/// The platform is called method by method: a GET of "shop." followed by the method's name, with
/// "v" = "3" and the call's parameters as query items, and no headers of ours. Its answer is an
/// envelope holding a "response" or an "error". A client is an immutable value: copies share the
/// HTTP session, and any number of threads may use one at once. Every operation goes to the
/// network; a stop request on `stop` ends it with APIError::cancelled.
class StoreClient {
public:
    /// A client of the store platform fixed at build time, for the shop `shop` (its identifier on
    /// the platform) and the checkout endpoint `checkout`, on the process's shared HTTP session.
    StoreClient(std::string shop, std::string checkout);
    /// A client of the store platform whose API base URL is `api` (a demo or test platform).
    StoreClient(std::string api, std::string shop, std::string checkout,
                std::shared_ptr<HttpSession> session);

    /// The client of the production shop and checkout, made once on first use from the build
    /// settings.
    static const StoreClient& production();

    const std::string& shop() const { return shop_; }
    const std::string& checkout() const { return checkout_; }

    /// The shop's catalogue in the order sent, leaving out every category without items.
    [[nodiscard]] std::expected<StoreCatalogue, APIError>
    catalogue(std::stop_token stop = {}) const;
    /// The catalogue's categories alone.
    [[nodiscard]] std::expected<std::vector<StoreCategory>, APIError>
    categories(std::stop_token stop = {}) const;
    /// The shop's recent purchases, in the order the platform sends them.
    [[nodiscard]] std::expected<std::vector<StorePurchase>, APIError>
    lastPurchases(std::stop_token stop = {}) const;
    /// The payment page for `item` bought for the player called `nickname`, from the community's
    /// checkout endpoint. Opening it is the caller's choice; only an https URL, or an http URL on
    /// a loopback host (127.0.0.0/8, ::1, localhost), is answered: any other fails the call with
    /// APIError::decoding naming the URL. A nickname that is not UTF-8 is refused before anything
    /// is sent.
    [[nodiscard]] std::expected<URL, APIError>
    checkoutURL(std::int64_t item, std::string_view nickname, std::stop_token stop = {}) const;

private:
    struct Loaded {
        std::string body;
        /// The HTTP status, or 0 when the answer was not HTTP.
        std::int64_t status = 0;
    };

    /// The `response` of the platform's method `method`, decoded as a T.
    template <class T>
    [[nodiscard]] std::expected<T, APIError>
    call(std::string_view method, const std::map<std::string, std::string>& parameters,
         std::stop_token stop) const;
    /// Performs `request` as it is, without examining the status.
    [[nodiscard]] std::expected<Loaded, APIError> load(const HttpRequest& request,
                                                       std::stop_token stop) const;

    std::string shop_;
    std::string checkout_;
    std::string api_;
    std::shared_ptr<HttpSession> session_;
};

} // namespace tovrin

#pragma GCC visibility pop
