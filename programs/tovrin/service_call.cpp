#include "service_call.hpp"

#include "tovrin/api/account.hpp"
#include "tovrin/app/settings.hpp"
#include "tovrin/demo/sign_in_page.hpp"
#include "tovrin/http_session.hpp"
#include "tovrin/sign_in_secret.hpp"
#include "tovrin/url_encoding.hpp"

#include <charconv>
#include <stdexcept>

namespace tovrin::tool {

std::vector<std::string> serviceCallOptions() {
    return {"--service", "--demo", "--as", "--timeout", "--json"};
}

namespace {

/// Signs `player` in to the demo service behind `client` as the app does, keeping the token in
/// the client's credentials.
void signInToDemo(const APIClient& client, std::string_view player) {
    const auto secret = SignInSecret::make();
    if (!secret) {
        throw std::runtime_error("cannot sign in: " + secret.error());
    }
    const auto page = API::signInURL(secret->challenge, client.baseURL());
    if (!page) {
        throw std::runtime_error("cannot sign in: no sign-in page under " + client.baseURL());
    }
    const auto answer = waitingFor(page->text(), [&] {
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

ServiceArguments::ServiceArguments(const app::Invocation& invocation) : invocation_(invocation) {
    if (invocation.given("--as") && !demo()) {
        throw app::UsageError("--as signs in to the demo service only; sign in to a real service "
                              "with `tovrin sign-in`");
    }
}

std::optional<std::int64_t> ServiceArguments::integerOption(std::string_view name) const {
    const auto text = option(name);
    if (!text) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc{} || end != text->data() + text->size()) {
        throw app::UsageError(std::string(name) + " takes a whole number, not \"" + *text + "\"");
    }
    return value;
}

app::Option limitOption(std::string help) {
    return app::Option{"--limit", "N", std::move(help)};
}

std::int64_t ServiceArguments::limit() const {
    const auto limit = integerOption("--limit").value_or(defaultLimit);
    if (limit <= 0) {
        throw app::UsageError("--limit takes a positive whole number");
    }
    return limit;
}

app::Settings ServiceArguments::settings() const {
    auto settings = app::Settings::load(app::settingOptionsOf(invocation_));
    settings.requireUsable();
    return settings;
}

std::string ServiceArguments::tokenItem() const {
    return *Credentials::serviceFor(settings().get(app::setting::service));
}

std::shared_ptr<const APIClient> ServiceArguments::connect() {
    if (demo()) {
        demoService_ = app::startDemoService();
        // The demo's sessions end with this process, so its token is kept in memory only.
        auto client =
            std::make_shared<const APIClient>(demoService_->baseURL(), HttpSession::shared(),
                                              std::make_shared<Credentials>(), std::nullopt);
        if (const auto player = invocation_.value("--as")) {
            signInToDemo(*client, *player);
        }
        return client;
    }
    const app::Settings settings = this->settings();
    if (settings.isBuildService()) {
        return APIClient::production();
    }
    const std::string service = settings.get(app::setting::service);
    return std::make_shared<const APIClient>(
        service, HttpSession::shared(),
        std::make_shared<Credentials>(*Credentials::serviceFor(service)), std::nullopt);
}

} // namespace tovrin::tool
