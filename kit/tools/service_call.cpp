/*
 * Parses the arguments of a service command and opens the client its call is sent through. The
 * constructor sorts the arguments into words, flags and option values in one pass, then checks the
 * combinations that the pass cannot judge. The option readers convert stored text later, when a
 * handler asks for it, and report bad values as UsageError. connect() uses the checked choices to
 * pick the demo, a given URL or production, and for the demo can first walk through the sign-in
 * page to obtain a token.
 */
#include "service_call.hpp"

#include "tovrin/api/account.hpp"
#include "tovrin/demo/sign_in_page.hpp"
#include "tovrin/http_session.hpp"
#include "tovrin/sign_in_secret.hpp"
#include "tovrin/url_encoding.hpp"

#include <charconv>
#include <stdexcept>

namespace tovrin::tool {

// The extern declaration in the header gives this constant external linkage; without that
// declaration in view, a const at namespace scope would be local to this file and other users
// would fail to link.
const std::string_view serviceOptionsHelp = R"(Options of every call:
  --service URL   the community service's API base URL (default: the production service);
                  account and staff calls are signed with the token stored for it by
                  `tovrin token set --service URL` or `tovrin sign-in --service URL`
  --demo          start the demo service in this process and call it
  --as NAME       with --demo: sign in to the demo service as the player NAME first, through
                  its sign-in page (its staff are Tovrin, NovaBlade, Mira and Kestrel)
  --json          print the answer as the record's JSON (dates as ISO-8601 text) instead of
                  text; as text, a list is a table, tab-separated when standard output is not
                  a terminal
  -h, --help      show this help

A failed call prints the service's error and exits with status 1; bad usage exits with status 2.
)";

namespace {

// Returns nullopt without moving `i` when the argument is not this option, so callers can try one
// name after another. For "--limit", both "--limit=5" and "--limit 5" give "5", "--limit=" gives
// an empty string, and "--limits" does not match because the next character is not "=".
std::optional<std::string> valueOf(std::span<const std::string_view> arguments, std::size_t& i,
                                   std::string_view name) {
    const std::string_view word = arguments[i];
    if (word.size() > name.size() && word.starts_with(name) && word[name.size()] == '=') {
        return std::string(word.substr(name.size() + 1));
    }
    if (word != name) {
        return std::nullopt;
    }
    // Moving `i` here makes the caller's loop skip the value. The next argument is taken whatever
    // it looks like, so "--limit -5" yields "-5" and is left for the later number checks.
    if (++i == arguments.size()) {
        throw UsageError{std::string(name) + " needs a value"};
    }
    return std::string(arguments[i]);
}

/// Signs `player` in to the demo service behind `client` as the app does, keeping the token in
/// the client's credentials.
void signInToDemo(const APIClient& client, std::string_view player) {
    // The challenge goes into the page's address, while the verifier stays in this process until
    // the ticket is exchanged; both must come from the same secret.
    const auto secret = SignInSecret::make();
    if (!secret) {
        throw std::runtime_error("cannot sign in: " + secret.error());
    }
    const auto page = API::signInURL(secret->challenge, client.baseURL());
    if (!page) {
        throw std::runtime_error("cannot sign in: no sign-in page under " + client.baseURL());
    }
    const auto answer = HttpSession::shared()->perform(
        HttpRequest{.url = page->text() + "&player=" + encodeQueryComponent(player),
                    .method = "GET",
                    .headers = {},
                    .body = {}});
    if (!answer) {
        throw std::runtime_error("cannot open the sign-in page: " + answer.error().description);
    }
    const auto ticket = demo::ticketOfSignInPage(answer->body);
    if (answer->statusCode != 200 || !ticket) {
        throw std::runtime_error("cannot sign in as \"" + std::string(player) +
                                 "\": the demo service has no such player");
    }
    const auto session = client.send(API::appToken(*ticket, secret->verifier));
    if (!session) {
        throw std::runtime_error("cannot sign in: " + session.error().message());
    }
    // Storing the token in the client's own credentials is what makes the later calls through this
    // client signed in.
    client.credentials()->store(session->token);
}

} // namespace

ServiceArguments::ServiceArguments(std::span<const std::string_view> arguments,
                                   std::span<const std::string_view> valueOptions) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view word = arguments[i];
        // A lone "-" counts as a word, and after "--" so does anything that starts with a hyphen.
        if (optionsEnded || !word.starts_with("-") || word == "-") {
            words_.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
        } else if (word == "-h" || word == "--help") {
            help_ = true;
        } else if (word == "--demo") {
            demo_ = true;
        } else if (word == "--json") {
            json_ = true;
        } else if (auto service = valueOf(arguments, i, "--service")) {
            service_ = std::move(*service);
        } else if (auto player = valueOf(arguments, i, "--as")) {
            signInAs_ = std::move(*player);
        } else {
            bool known = false;
            for (const std::string_view name : valueOptions) {
                if (auto value = valueOf(arguments, i, name)) {
                    options_.emplace_back(name, std::move(*value));
                    known = true;
                    // Stops at the first match, because valueOf may have moved `i` on to the value
                    // and a further try would look at the wrong argument.
                    break;
                }
            }
            if (!known) {
                throw UsageError{"unknown option " + std::string(word)};
            }
        }
    }
    // The combinations are checked after the loop so that the order of options does not matter:
    // "--as NAME --demo" is as valid as "--demo --as NAME".
    if (demo_ && service_) {
        throw UsageError{"--demo brings its own service; leave out --service"};
    }
    if (signInAs_ && !demo_) {
        throw UsageError{"--as signs in to the demo service only; sign in to a real service with "
                         "`tovrin sign-in`"};
    }
    // connect() dereferences the result of serviceFor without testing it and relies on this check
    // having passed.
    if (service_ && !Credentials::serviceFor(*service_)) {
        throw UsageError{"--service takes an http:// or https:// URL with a host, not \"" +
                         *service_ + "\""};
    }
}

std::optional<std::string> ServiceArguments::option(std::string_view name) const {
    std::optional<std::string> value;
    for (const auto& [option, text] : options_) {
        if (option == name) {
            value = text; // the last one given counts
        }
    }
    return value;
}

std::optional<std::int64_t> ServiceArguments::integerOption(std::string_view name) const {
    const auto text = option(name);
    if (!text) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must be the number: "20x" leaves "x" unread and is refused, as are an empty
    // value and one too large for 64 bits.
    if (error != std::errc{} || end != text->data() + text->size()) {
        throw UsageError{std::string(name) + " takes a whole number, not \"" + *text + "\""};
    }
    return value;
}

std::int64_t ServiceArguments::limit() const {
    const auto limit = integerOption("--limit").value_or(defaultLimit);
    if (limit <= 0) {
        throw UsageError{"--limit takes a positive whole number"};
    }
    return limit;
}

// The demo service belongs to this object, so a client connected to it is useful only while the
// object lives and until another connect() replaces the service. runServiceCommand keeps the
// object alive while the handler runs.
std::shared_ptr<const APIClient> ServiceArguments::connect() {
    if (demo_) {
        demoService_ = std::make_unique<demo::DemoService>();
        // The demo's sessions end with this process, so its token is kept in memory only.
        auto client =
            std::make_shared<const APIClient>(demoService_->baseURL(), HttpSession::shared(),
                                              std::make_shared<Credentials>(), std::nullopt);
        if (signInAs_) {
            signInToDemo(*client, *signInAs_);
        }
        return client;
    }
    if (service_) {
        return std::make_shared<const APIClient>(
            *service_, HttpSession::shared(),
            std::make_shared<Credentials>(*Credentials::serviceFor(*service_)), std::nullopt);
    }
    return APIClient::production();
}

} // namespace tovrin::tool
