/*
 * Builds the calls around a sign-in: the address that opens it, the exchange that ends it, and the
 * calls about the account itself. Calls without arguments are function-local statics, built once
 * on first use, even with several threads asking, and handed out by reference.
 */
#include "tovrin/api/account.hpp"

#include "http/url_join.hpp"

#include <string>
#include <vector>

namespace tovrin::API {

const Endpoint<AuthIdentity>& me() {
    static const Endpoint<AuthIdentity> endpoint("auth/me", Method::get);
    return endpoint;
}

const Endpoint<AuthLinkCode>& linkCode() {
    static const Endpoint<AuthLinkCode> endpoint("auth/link-code", Method::post);
    return endpoint;
}

const Endpoint<AuthIdentity>& logout() {
    static const Endpoint<AuthIdentity> endpoint("auth/logout", Method::post);
    return endpoint;
}

Endpoint<AppSession> appToken(std::string_view ticket, std::string_view verifier) {
    // The exchange is how a sign-in ends: any earlier session's token has no part in it.
    return Endpoint<AppSession>::withJSON(
               "auth/app/token", Method::post,
               {{"ticket", std::string(ticket)}, {"verifier", std::string(verifier)}})
        .needingNoSignIn();
}

const Endpoint<AccountInsights>& accountInsights() {
    static const Endpoint<AccountInsights> endpoint("account/insights", Method::get);
    return endpoint;
}

// The result is an address to open, not a call for APIClient. It is nothing when `base` and the
// path cannot be joined or the joined text is not an absolute URL.
std::optional<URL> signInURL(std::string_view challenge, std::string_view base) {
    const std::vector<QueryItem> query{{"app", std::string(challenge)}};
    const auto joined = joinURL(base, "auth/microsoft", query);
    return joined ? URL::parse(*joined) : std::nullopt;
}

} // namespace tovrin::API
