/*
 * Offers the commands that show the account, open a session and end it. Signing in has the user
 * fetch a ticket from a web page, trades it for a session and puts the token in the keychain;
 * signing out ends the session and then deletes that token. Both use the item that
 * call.tokenItem() names, so they must keep agreeing on it. Sessions of the demo service never
 * touch the keychain.
 */
#include "service_call.hpp"
#include "service_commands.hpp"
#include "tovrin/api/account.hpp"
#include "tovrin/sign_in_secret.hpp"
#include "tovrin/user_keychain.hpp"

#include <iostream>
#include <string>

namespace tovrin::tool {

namespace {

// Returns 0 only once the token is stored; each failure before that returns 1 or reportFailure's
// status, or throws for the demo service.
int signIn(ServiceArguments& call) {
    if (call.demo()) {
        throw app::UsageError("the demo service's sessions end with this process: sign in to "
                              "it with --as NAME on each call");
    }
    const auto client = call.connect();
    // One secret serves the whole exchange: its challenge goes into the page's URL now and its
    // verifier accompanies the ticket later, so both must come from this same object.
    const auto secret = SignInSecret::make();
    if (!secret) {
        printError("cannot sign in: " + secret.error());
        return 1;
    }
    const auto page = API::signInURL(secret->challenge, client->baseURL());
    if (!page) {
        printError("no sign-in page can be formed under " + client->baseURL());
        return 1;
    }
    // The prompt goes to standard error, which leaves standard output to the final result.
    std::cerr << "Open this page and sign in:\n  " << page->text()
              << "\nThen enter the ticket the page gives you: ";
    std::string ticket;
    std::getline(std::cin, ticket);
    // Accepts the whole link or the bare ticket: 7 is the length of "ticket=", so
    // "sign-in?ticket=abc" is cut to "abc".
    if (const auto marker = ticket.find("ticket="); marker != std::string::npos) {
        ticket.erase(0, marker + 7);
    }
    // getline drops the newline but keeps a carriage return before it, and pasted text may end in
    // spaces; either would otherwise be sent as part of the ticket.
    while (!ticket.empty() && (ticket.back() == '\r' || ticket.back() == ' ')) {
        ticket.pop_back();
    }
    // Also reached when standard input ends without a line, since the string then stays empty.
    if (ticket.empty()) {
        printError("no ticket was entered");
        return 1;
    }
    const auto session = waitingFor(
        client->baseURL(), [&] { return client->send(API::appToken(ticket, secret->verifier)); });
    if (!session) {
        return reportFailure(session.error());
    }
    const std::string item = call.tokenItem();
    // The session already exists on the service at this point, so the message says that signing in
    // worked and only storing failed. The token itself is left out of it.
    if (const auto stored = UserKeychain::shared()->replace(item, session->token); !stored) {
        printError("signed in, but the token could not be stored for " + item + ": " +
                   stored.error().description);
        return 1;
    }
    std::cout << "Signed in; the session lasts until " << formatISO8601(session->expiresAt)
              << ". Its token is stored for " << item << ".\n";
    return 0;
}

int signOut(ServiceArguments& call) {
    const auto client = call.connect();
    const int status = sendAndPrint(*client, API::logout(), call);
    // A failed logout leaves the token in the keychain, so the command can be run again; deleting
    // first would lose it. A demo session has nothing stored, so its status is final.
    if (status != 0 || call.demo()) {
        return status;
    }
    const std::string item = call.tokenItem();
    if (const auto removed = UserKeychain::shared()->deleteItems(item); !removed) {
        printError("signed out, but the token could not be removed for " + item + ": " +
                   removed.error().description);
        return 1;
    }
    return 0;
}

} // namespace

std::vector<app::Command> accountCommands() {
    std::vector<app::Command> commands;
    app::Command me = serviceCommand(
        {.name = "me",
         .summary = "Show who you are signed in as, your insights or a link code.",
         .description = "Prints who the service takes you for: signed in or not, your player "
                        "name, your staff role.",
         .subcommandNoun = "view"},
        [](ServiceArguments& call) { return sendAndPrint(*call.connect(), API::me(), call); });
    // Each view has its own handler and request, while plain `me` keeps the one given above.
    me.subcommands = {
        serviceCommand({.name = "insights", .summary = "your account's statistics digest"},
                       [](ServiceArguments& call) {
                           return sendAndPrint(*call.connect(), API::accountInsights(), call);
                       }),
        serviceCommand(
            {.name = "link-code", .summary = "a short-lived code for linking your account"},
            [](ServiceArguments& call) {
                return sendAndPrint(*call.connect(), API::linkCode(), call);
            }),
    };
    commands.push_back(std::move(me));
    commands.push_back(serviceCommand(
        {.name = "sign-in",
         .summary = "Sign in to the service and keep the session's token.",
         .description =
             "Signs in to the community service: prints the page on which to sign in, reads the "
             "ticket that the page hands back (its tovrinmc://sign-in?ticket=… link, or the "
             "ticket alone) from standard input, exchanges it for a session and stores the "
             "session's token in your keychain, where every signed call finds it. The token is "
             "never printed."},
        signIn));
    commands.push_back(serviceCommand(
        {.name = "sign-out",
         .summary = "End the session and forget its token.",
         .description = "Ends the session on the community service, then removes its token from "
                        "your keychain."},
        signOut));
    return commands;
}

} // namespace tovrin::tool
