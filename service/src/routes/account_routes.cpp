/*
 * Registers the calls that sign a player in, report who is signed in, issue link codes and end a
 * session. An app sends its challenge to the sign-in page and receives a ticket, then posts the
 * ticket with its verifier to get a session token, which later calls carry as a bearer token. The
 * handlers capture the shared SignInBook, so the book lives at least as long as they do. Failures
 * arrive as a Reply inside a variant and are returned as they are.
 */
#include "game/population.hpp"
#include "game/seeded_random.hpp"
#include "json_body.hpp"
#include "query_parameters.hpp"
#include "routes/service_routes.hpp"
#include "sign_in.hpp"
#include "tovrin/demo/account_data.hpp"
#include "tovrin/demo/demo_data.hpp"
#include "tovrin/demo/json_builder.hpp"
#include "tovrin/demo/staff_data.hpp"

#include <algorithm>

namespace tovrin::demo {

namespace {

/// A challenge is the unpadded base64url SHA-256 digest of the app's verifier.
bool isChallenge(std::string_view text) {
    // A SHA-256 digest has 32 bytes, or 256 bits; at 6 bits per character that takes 43 characters
    // without padding.
    return text.size() == 43 && std::ranges::all_of(text, [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_';
           });
}

// Without a player only "configured" and a false "authenticated" are written; "staff" appears only
// for a player who has a staff role.
std::string identityJSON(const std::optional<std::string>& player) {
    JsonBuilder json;
    json.beginObject().field("configured", true).field("authenticated", player.has_value());
    if (player) {
        json.field("playerName", *player);
        if (const auto role = staffRoleOf(*player)) {
            json.field("staff", *role);
        }
    }
    json.endObject();
    return json.str();
}

// The input is read once and the output is built separately, so ampersands written here are not
// escaped again. The result fits element text and double-quoted attributes.
std::string escapedHTML(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace

void addAccountRoutes(RouteTable& routes, const std::shared_ptr<SignInBook>& book) {
    // The sign-in page. The real service signs the user in with their Microsoft account; here the
    // query item "player" names who signs in (Steve when absent). The page hands the app its
    // ticket in a tovrinmc:// link.
    routes.add("GET", "/api/v1/auth/microsoft", [book](const RouteRequest& call) {
        const auto challenge = queryValue(call.request.query, "app");
        if (!challenge || !isChallenge(*challenge)) {
            return badRequest("app must be the sign-in challenge: the unpadded base64url SHA-256 "
                              "digest of the app's verifier");
        }
        // Steve stands in only when the item is absent; "player=" looks up an empty name.
        const std::string wanted = queryValue(call.request.query, "player").value_or("Steve");
        const game::Player* player = game::Population::instance().find(wanted);
        if (player == nullptr) {
            return notFound("No player is called \"" + wanted + "\"");
        }
        // The session belongs to the player as the service spells the name.
        const std::string ticket = book->issueTicket(*challenge, player->name, call.nowSeconds);
        const std::string name = escapedHTML(player->name);
        return Reply{.body = "<!doctype html><title>Signed in</title><p>Signed in as " + name +
                             ".</p><p><a id=\"continue\" href=\"tovrinmc://sign-in?ticket=" +
                             ticket + "\">Return to the app</a></p>\n",
                     .contentType = "text/html; charset=utf-8"};
    });

    routes.add("POST", "/api/v1/auth/app/token", [book](const RouteRequest& call) {
        // Not const, so that a problem reply can be moved out of the variant below.
        auto members = stringMembers(call.request, {"ticket", "verifier"});
        if (Reply* problem = std::get_if<Reply>(&members)) {
            return std::move(*problem);
        }
        auto& body = std::get<0>(members);
        auto session = book->exchange(body.at("ticket"), body.at("verifier"), call.nowSeconds);
        if (Reply* problem = std::get_if<Reply>(&session)) {
            return std::move(*problem);
        }
        const IssuedSession& issued = std::get<IssuedSession>(session);
        JsonBuilder json;
        json.beginObject()
            .field("token", issued.token)
            .field("expiresAt", formatTimestampUTC(issued.expiresAt * 1000))
            .endObject();
        return Reply{.body = json.str()};
    });

    // Without a token the service says who the caller is: nobody. A token it does not know is
    // refused, so that an app notices its session has ended.
    routes.add("GET", "/api/v1/auth/me", [book](const RouteRequest& call) {
        if (!bearerToken(call.request)) {
            return Reply{.body = identityJSON(std::nullopt)};
        }
        auto player = signedInPlayer(*book, call);
        if (Reply* problem = std::get_if<Reply>(&player)) {
            return std::move(*problem);
        }
        return Reply{.body = identityJSON(std::get<std::string>(player))};
    });

    routes.add("POST", "/api/v1/auth/link-code", [book](const RouteRequest& call) {
        auto player = signedInPlayer(*book, call);
        if (Reply* problem = std::get_if<Reply>(&player)) {
            return std::move(*problem);
        }
        // The 32 characters leave out I, O, 0 and 1, which are easily confused.
        constexpr std::string_view letters = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
        // The code is derived from the player's name and the current second alone; the book keeps
        // no record of it.
        std::uint64_t seed = game::mix({game::seedOf(std::get<std::string>(player)),
                                        static_cast<std::uint64_t>(call.nowSeconds)});
        std::string code;
        // Each round uses the seed's remainder by 32 as an index and then divides it away, so
        // eight characters use up 40 bits. A seed of 33 gives the indexes 1, 1 and then zeros:
        // "BBAAAAAA".
        for (int i = 0; i < 8; ++i, seed /= letters.size()) {
            code += letters[seed % letters.size()];
        }
        JsonBuilder json;
        // The expiry is a plain number of seconds, ten minutes ahead: 1000 becomes 1600. The token
        // call above sends formatted text instead.
        json.beginObject()
            .field("code", code)
            .field("expiresAt", call.nowSeconds + 10 * 60)
            .endObject();
        return Reply{.body = json.str()};
    });

    routes.add("POST", "/api/v1/auth/logout", [book](const RouteRequest& call) {
        auto player = signedInPlayer(*book, call);
        if (Reply* problem = std::get_if<Reply>(&player)) {
            return std::move(*problem);
        }
        // Dereferencing relies on the check above: a signed-in player means that the request
        // carries a bearer token.
        book->revoke(*bearerToken(call.request));
        // This is the same body that the auth/me call gives a caller without a token.
        return Reply{.body = identityJSON(std::nullopt)};
    });

    routes.add("GET", "/api/v1/account/insights", [book](const RouteRequest& call) {
        auto player = signedInPlayer(*book, call);
        if (Reply* problem = std::get_if<Reply>(&player)) {
            return std::move(*problem);
        }
        return Reply{.body = *accountInsightsJSON(std::get<std::string>(player), call.nowSeconds)};
    });
}

} // namespace tovrin::demo
