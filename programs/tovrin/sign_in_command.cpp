/*
 * Signs a person in through the browser and keeps the resulting session token in the keychain.
 * signIn makes a secret, opens the hand-over socket, starts the browser on the sign-in page and
 * lets awaitTicket wait; completeSignIn then trades the ticket for a session. The secret joins the
 * two halves: its challenge goes out in the page's URL, its verifier goes with the ticket in the
 * exchange. The result is 0 once the token is stored, 1 when a step that is needed fails, and 128
 * plus the signal's number when a stop signal ends the wait.
 */
#include "service_call.hpp"
#include "service_commands.hpp"
#include "sign_in_return.hpp"
#include "tovrin/api/account.hpp"
#include "tovrin/app/readable.hpp"
#include "tovrin/app/standard_options.hpp"
#include "tovrin/app/url_opener.hpp"
#include "tovrin/http_session.hpp"
#include "tovrin/sign_in_secret.hpp"
#include "tovrin/user_keychain.hpp"

#include <cmath>
#include <iostream>
#include <string>
#include <unistd.h>

namespace tovrin::tool {

namespace {

/// How long `sign-in` waits for the page to hand back unless --wait says.
constexpr std::chrono::milliseconds defaultSignInWait = std::chrono::minutes(10);

// One static object serves both the command's option table and the lookup in signInCommand. The
// 600 in its help text repeats defaultSignInWait (10 minutes), so the two change together.
const app::Valued<std::chrono::milliseconds>& waitOption() {
    static const app::Valued<std::chrono::milliseconds> option = app::secondsOption(
        "--wait", "how long to wait for the sign-in page to hand back (600 unless given)");
    return option;
}

/// How long the wait lasts, in words.
std::string inWords(std::chrono::milliseconds wait) {
    // Dividing by 1000.0 keeps the fraction for ceil to round up: 1500 ms is 1.5 and reads as 2
    // seconds, where whole-number division would give 1, and 400 ms would read as 0.
    return app::readableDuration(static_cast<std::int64_t>(std::ceil(wait.count() / 1000.0)));
}

/// Exchanges the ticket for a session, stores its token for the service and says who is signed
/// in; the outcome as the link handler shows it. Neither the ticket nor the token is ever shown.
app::SignInOutcome completeSignIn(const APIClient& client, const std::string& ticket,
                                  const std::string& verifier, const std::string& item) {
    const auto session =
        waitingFor(client.baseURL(), [&] { return client.send(API::appToken(ticket, verifier)); });
    if (!session) {
        // The failure is told twice: here at the terminal, and as the outcome's text for a waiting
        // link handler.
        reportFailure(session.error());
        return {.signedIn = false, .text = "the sign-in failed: " + session.error().message()};
    }
    // Stored before the name is looked up, so that a failed lookup cannot cost the session. A
    // failure to store counts as not signed in, although a session was issued, because later
    // commands would find no token.
    if (const auto stored = UserKeychain::shared()->replace(item, session->token); !stored) {
        const std::string failure = "signed in, but the token could not be stored for " + item +
                                    ": " + stored.error().description;
        printError(failure);
        return {.signedIn = false, .text = failure};
    }
    // Who the new session belongs to, asked with its token alone (best effort: the session
    // stands either way).
    const auto signedIn = std::make_shared<Credentials>();
    // In memory only, where storing cannot fail.
    [[maybe_unused]] const auto stored = signedIn->store(session->token);
    const APIClient probe(client.baseURL(), HttpSession::shared(), signedIn, std::nullopt);
    const auto identity = probe.send(API::me());
    // Empty both when the lookup failed and when the account has no player name; either way the
    // sign-in still counts as done.
    const std::string name = identity && identity->playerName ? *identity->playerName : "";
    std::cout << (name.empty() ? std::string("Signed in")
                               : "Signed in as " + displayBoundedText(name))
              << "; the session lasts until " << formatISO8601(session->expiresAt)
              << ". Its token is stored for " << item << ".\n";
    return {.signedIn = true, .text = name};
}

// `patience` covers only the wait in awaitTicket, not the connecting before it or the exchange
// after it.
int signIn(ServiceArguments& call, std::chrono::milliseconds patience) {
    // Before any thread starts, so that a stop signal ends the wait here and the socket is removed.
    const StopSignalReader signals;
    const auto client = call.connect();
    // Worked out before the browser opens, so that a setting that cannot be used throws now and
    // not after a ticket was fetched.
    const std::string item = call.tokenItem();
    const auto secret = SignInSecret::make();
    if (!secret) {
        printError("cannot sign in: " + secret.error());
        return 1;
    }
    // Only the challenge goes to the page; the verifier stays in this process until the exchange.
    const auto page = API::signInURL(secret->challenge, client->baseURL());
    if (!page) {
        printError("no sign-in page can be formed under " + client->baseURL());
        return 1;
    }
    // Open before the page is, so that even a quick hand-back finds a listener.
    auto listener = app::SignInListener::open();
    if (!listener) {
        printError("cannot wait for the sign-in: " + listener.error());
        return 1;
    }
    std::cerr << "Sign in on this page:\n  " << page->text() << '\n';
    constexpr std::string_view pageSchemes[] = {"https", "http"};
    const auto opener = app::startOpener(page->text(), pageSchemes);
    // An opener that does not start is no reason to give up: the page's address is already
    // printed, and the wait below goes on without a process to watch.
    if (opener) {
        std::cerr << "Opened the sign-in page in your browser; waiting for it to hand back (for "
                  << inWords(patience) << "; Ctrl-C cancels)…\n";
    } else {
        printError(opener.error() + "; open the page yourself");
    }
    // Only the hint depends on a terminal. awaitTicket reads standard input in any case, so a
    // piped link works too.
    if (::isatty(STDIN_FILENO)) {
        std::cerr << "Or paste here the tovrinmc://sign-in link the page ends on.\n";
    }
    auto returned = awaitTicket(SignInWait{
        .listener = **listener,
        .signals = signals,
        .opener = opener ? std::optional<pid_t>(*opener) : std::nullopt,
        .page = page->text(),
        .patience = patience,
    });
    // The shell's convention for an end by signal: SIGINT (2) gives 130, SIGTERM (15) gives 143.
    if (const auto* stopped = std::get_if<WaitStopped>(&returned)) {
        printError("sign-in cancelled; nothing was stored");
        return 128 + stopped->signal;
    }
    if (std::holds_alternative<WaitTimedOut>(returned)) {
        printError("the sign-in page handed nothing back within " + inWords(patience) +
                   "; run `tovrin sign-in` again (--wait SECONDS waits longer)");
        return 1;
    }
    // The other two alternatives have returned above, so this get cannot throw.
    auto& ticket = std::get<ReturnedTicket>(returned);
    const app::SignInOutcome outcome =
        completeSignIn(*client, ticket.ticket, secret->verifier, item);
    // Answered on failure as well as success, since the handler waits for the outcome. A pasted
    // ticket has no handler.
    if (ticket.handler) {
        ticket.handler->answer(outcome);
    }
    return outcome.signedIn ? 0 : 1;
}

} // namespace

app::Command signInCommand() {
    return serviceCommand(
        {.name = "sign-in",
         .summary = "Sign in to the service and keep the session's token.",
         .description =
             "Signs in to the community service: opens the sign-in page in your browser (with "
             "xdg-open) and waits until the page hands its ticket back, through its "
             "tovrinmc://sign-in?ticket=… link, which the desktop opens with `tovrin-widgets open` "
             "(`tovrin-widgets open --register` registers it for your account). The link may "
             "also be pasted on standard input. The ticket is then exchanged for a session, whose "
             "token is stored in your keychain for the service, where every signed call finds it; "
             "neither the ticket nor the token is ever shown. One sign-in waits at a time, on a "
             "socket in $XDG_RUNTIME_DIR/tovrin/ that only you can reach; SIGINT (Ctrl-C), "
             "SIGTERM or SIGHUP (the terminal closed) cancels it and stores nothing.",
         .options = {waitOption()}},
        [](const app::Invocation& invocation) {
            // This lambda takes the invocation, so serviceCommand runs it while the command line
            // is being read: a wrong option is refused before anything connects. The action it
            // returns holds `patience` by value.
            const auto patience = invocation.get(waitOption()).value_or(defaultSignInWait);
            if (invocation.given(app::networkOptions().demo)) {
                throw app::UsageError("the demo service's sessions end with this process: sign "
                                      "in to it with --as NAME on each call");
            }
            return [patience](ServiceArguments& call) { return signIn(call, patience); };
        });
}

} // namespace tovrin::tool
