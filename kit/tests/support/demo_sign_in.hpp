/*
 * Runs the whole sign-in exchange against the demo service and returns the session or a text
 * saying which step failed. One secret ties the steps together: its challenge goes into the page's
 * address and its verifier goes with the ticket read from that page. Each step needs the result of
 * the one before, so the first failure ends the exchange.
 */
#pragma once

#include "tovrin/api/account.hpp"
#include "tovrin/api_client.hpp"
#include "tovrin/demo/sign_in_page.hpp"
#include "tovrin/http_session.hpp"
#include "tovrin/sign_in_secret.hpp"
#include "tovrin/url_encoding.hpp"

#include <expected>
#include <string>
#include <string_view>

namespace tovrin::testing {

/// Signs `player` in to the demo service behind `client` the way the app does: a fresh secret,
/// the sign-in page for its challenge, then API::appToken with the page's ticket.
[[nodiscard]] inline std::expected<AppSession, std::string>
signInToDemo(const APIClient& client, const HttpSession& session, std::string_view player) {
    const auto secret = SignInSecret::make();
    if (!secret) {
        return std::unexpected(secret.error());
    }
    const auto page = API::signInURL(secret->challenge, client.baseURL());
    if (!page) {
        return std::unexpected(std::string("no sign-in URL for ") + client.baseURL());
    }
    // The player is appended with "&", so the page's URL must already carry a query. Encoding
    // keeps characters such as "&" in a name from starting another parameter.
    const auto answer =
        session.perform(HttpRequest{.url = page->text() + "&player=" + encodeQueryComponent(player),
                                    .method = "GET",
                                    .headers = {},
                                    .body = {}});
    // Without an answer the error's description is reported; with a status other than 200, the
    // body is.
    if (!answer || answer->statusCode != 200) {
        return std::unexpected("the sign-in page did not open: " +
                               (answer ? answer->body : answer.error().description));
    }
    const auto ticket = demo::ticketOfSignInPage(answer->body);
    if (!ticket) {
        return std::unexpected("the sign-in page carries no ticket");
    }
    auto signedIn = client.send(API::appToken(*ticket, secret->verifier));
    if (!signedIn) {
        return std::unexpected(signedIn.error().message());
    }
    return *signedIn;
}

} // namespace tovrin::testing
