/*
 * Gathers the options that commands calling the service share and makes the client they call it
 * with. ServiceArguments reads them from the invocation when it is built, and connect() later
 * picks one of three clients: one for a demo service it starts, the production one, or one for
 * another configured address. With --as, the demo client is signed in before it is handed out.
 */
#include "service_call.hpp"

#include "tovrin/api/account.hpp"
#include "tovrin/app/settings.hpp"
#include "tovrin/app/standard_options.hpp"
#include "tovrin/demo/sign_in_page.hpp"
#include "tovrin/http_session.hpp"
#include "tovrin/models/mode.hpp"
#include "tovrin/sign_in_secret.hpp"
#include "tovrin/url_encoding.hpp"

#include <charconv>
#include <stdexcept>

namespace tovrin::tool {

// These are the options the ServiceArguments constructor reads, so an option added there belongs
// in this list too.
std::vector<std::string> serviceCallOptions() {
    auto names = app::networkOptions().names();
    for (const auto& more : app::longNamesOf({asOption(), app::jsonOption()})) {
        names.push_back(more);
    }
    return names;
}

const app::Valued<std::string>& asOption() {
    static const app::Valued<std::string> option = app::textOption(
        app::Option{"--as", "NAME",
                    "with --demo: sign in to the demo service as the player NAME first, through "
                    "its sign-in page (its staff are Tovrin, NovaBlade, Mira and Kestrel)"});
    return option;
}

namespace {

/// Signs `player` in to the demo service behind `client` as the app does, keeping the token in
/// the client's credentials.
void signInToDemo(const APIClient& client, std::string_view player) {
    // One secret serves the whole sign-in: its challenge goes out in the page's address and its
    // verifier only with the ticket at the end.
    const auto secret = SignInSecret::make();
    if (!secret) {
        throw std::runtime_error("cannot sign in: " + secret.error());
    }
    const auto page = API::signInURL(secret->challenge, client.baseURL());
    if (!page) {
        throw std::runtime_error("cannot sign in: no sign-in page under " + client.baseURL());
    }
    const auto answer = waitingFor(page->text(), [&] {
        // The player is added with "&", which needs an address that already has a query; encoding
        // keeps a space or "&" in the name from breaking it.
        return HttpSession::shared()->perform(
            HttpRequest{.url = page->text() + "&player=" + encodeQueryComponent(player),
                        .method = "GET",
                        .headers = {},
                        .body = {}});
    });
    if (!answer) {
        throw std::runtime_error("cannot open the sign-in page: " + answer.error().description);
    }
    const auto ticket = demo::ticketOfSignInPage(answer->body);
    // Either another status or a page without a ticket is reported as an unknown player; past this
    // point the ticket can be dereferenced.
    if (answer->statusCode != 200 || !ticket) {
        throw std::runtime_error("cannot sign in as \"" + std::string(player) +
                                 "\": the demo service has no such player");
    }
    const auto session = waitingFor(
        client.baseURL(), [&] { return client.send(API::appToken(*ticket, secret->verifier)); });
    if (!session) {
        throw std::runtime_error("cannot sign in: " + session.error().message());
    }
    // The demo's client holds its token in memory only, where storing cannot fail.
    [[maybe_unused]] const auto stored = client.credentials()->store(session->token);
}

} // namespace

ServiceArguments::ServiceArguments(const app::Invocation& invocation)
    : words_(invocation.words()), json_(invocation.given(app::jsonOption())),
      demo_(invocation.given(app::networkOptions().demo)),
      service_(invocation.get(app::networkOptions().service)), as_(invocation.get(asOption())) {
    // Checked on construction, because connect() looks at the name only in its demo branch and
    // would otherwise drop it without a word.
    if (as_ && !demo_) {
        throw app::UsageError("--as signs in to the demo service only; sign in to a real service "
                              "with `tovrin sign-in`");
    }
}

std::vector<std::string> ladderModeKeys() {
    std::vector<std::string> keys;
    for (const Mode& mode : Mode::ladders()) {
        keys.push_back(mode.key.rawValue);
    }
    return keys;
}

const app::Valued<ModeKey>& modeOption() {
    // The lambda runs at once: the choices have to be set on the entry before it is moved into the
    // option.
    static const app::Valued<ModeKey> option = [] {
        app::Option entry{"--mode", "MODE", "only the mode MODE (no_debuff, sumo, …)"};
        entry.choices = ladderModeKeys();
        // A key is any text: the service may know modes that this program does not.
        return app::Valued<ModeKey>(std::move(entry), [](std::string_view text) {
            return std::expected<ModeKey, std::string>(ModeKey(std::string(text)));
        });
    }();
    return option;
}

const app::Valued<std::int64_t>& limitOption() {
    static const app::Valued<std::int64_t> option(
        app::Option{"--limit", "N", "at most N entries (default 20)"},
        [](std::string_view text) -> std::expected<std::int64_t, std::string> {
            std::int64_t value = 0;
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), value);
            // "20x" and "2.5" parse as 20 and 2 with text left over, so the end is compared as
            // well as the error.
            if (error != std::errc{} || end != text.data() + text.size()) {
                return std::unexpected("--limit takes a whole number, not \"" + std::string(text) +
                                       "\"");
            }
            if (value <= 0) {
                return std::unexpected("--limit takes a positive whole number");
            }
            return value;
        });
    return option;
}

app::Settings ServiceArguments::settings() const {
    // Loaded afresh on each call; --service is passed as an override only when given.
    auto settings =
        app::Settings::load(service_ ? app::SettingOptions{{&app::setting::service, *service_}}
                                     : app::SettingOptions{});
    settings.requireUsable();
    return settings;
}

std::string ServiceArguments::tokenItem() const {
    return *Credentials::serviceFor(settings().get(app::setting::service));
}

std::shared_ptr<const APIClient> ServiceArguments::connect() {
    if (demo()) {
        // Kept in a member because the client goes on using the demo's address after connect()
        // returns; a second call replaces it.
        demoService_ = app::startDemoService();
        // The demo's sessions end with this process, so its token is kept in memory only.
        auto client =
            std::make_shared<const APIClient>(demoService_->baseURL(), HttpSession::shared(),
                                              std::make_shared<Credentials>(), std::nullopt);
        if (as_) {
            signInToDemo(*client, *as_);
        }
        return client;
    }
    // this-> is needed, since the new local hides the method in its own initializer.
    const app::Settings settings = this->settings();
    if (settings.isBuildService()) {
        return APIClient::production();
    }
    const std::string service = settings.get(app::setting::service);
    // The credentials are named by serviceFor(), as in tokenItem(), so both mean the same stored
    // token.
    return std::make_shared<const APIClient>(
        service, HttpSession::shared(),
        std::make_shared<Credentials>(*Credentials::serviceFor(service)), std::nullopt);
}

} // namespace tovrin::tool
