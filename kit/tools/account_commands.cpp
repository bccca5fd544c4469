#include "service_call.hpp"
#include "service_commands.hpp"
#include "tovrin/api/account.hpp"
#include "tovrin/sign_in_secret.hpp"
#include "tovrin/user_keychain.hpp"

#include <array>
#include <iostream>
#include <string>

namespace tovrin::tool {

namespace {

constexpr std::array<std::string_view, 0> noOptions{};

/// The keychain item of the token for the service the options name.
std::string tokenItemOf(const ServiceArguments& call) {
    return call.service() ? *Credentials::serviceFor(*call.service())
                          : Credentials::productionService();
}

} // namespace

int meCommand(std::span<const std::string_view> arguments) {
    const std::string usage = R"(Usage: tovrin me [OPTIONS]
       tovrin me insights [OPTIONS]
       tovrin me link-code [OPTIONS]

  (nothing)  who the service takes you for: signed in or not, your player name, your staff role
  insights   your account's statistics digest
  link-code  a short-lived code for linking your account

)" + std::string(serviceOptionsHelp);
    return runServiceCommand(arguments, noOptions, usage, [](ServiceArguments& call) {
        const auto& words = call.words();
        if (words.empty()) {
            return sendAndPrint(*call.connect(), API::me(), call);
        }
        if (words.size() == 1 && words[0] == "insights") {
            return sendAndPrint(*call.connect(), API::accountInsights(), call);
        }
        if (words.size() == 1 && words[0] == "link-code") {
            return sendAndPrint(*call.connect(), API::linkCode(), call);
        }
        throw UsageError{"me takes nothing, insights or link-code"};
    });
}

int signInCommand(std::span<const std::string_view> arguments) {
    const std::string usage = R"(Usage: tovrin sign-in [--service URL]

Signs in to the community service: prints the page on which to sign in, reads the ticket that
the page hands back (its tovrinmc://sign-in?ticket=… link, or the ticket alone) from standard
input, exchanges it for a session and stores the session's token in your keychain, where every
signed call finds it. The token is never printed.

)" + std::string(serviceOptionsHelp);
    return runServiceCommand(arguments, noOptions, usage, [](ServiceArguments& call) {
        if (!call.words().empty()) {
            throw UsageError{"sign-in takes no arguments"};
        }
        if (call.demo()) {
            throw UsageError{"the demo service's sessions end with this process: sign in to it "
                             "with --as NAME on each call"};
        }
        const auto client = call.connect();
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
        std::cerr << "Open this page and sign in:\n  " << page->text()
                  << "\nThen enter the ticket the page gives you: ";
        std::string ticket;
        std::getline(std::cin, ticket);
        if (const auto marker = ticket.find("ticket="); marker != std::string::npos) {
            ticket.erase(0, marker + 7);
        }
        while (!ticket.empty() && (ticket.back() == '\r' || ticket.back() == ' ')) {
            ticket.pop_back();
        }
        if (ticket.empty()) {
            printError("no ticket was entered");
            return 1;
        }
        const auto session = client->send(API::appToken(ticket, secret->verifier));
        if (!session) {
            return reportFailure(session.error());
        }
        const std::string item = tokenItemOf(call);
        if (const auto stored = UserKeychain::shared()->replace(item, session->token); !stored) {
            printError("signed in, but the token could not be stored for " + item + ": " +
                       stored.error().description);
            return 1;
        }
        std::cout << "Signed in; the session lasts until " << formatISO8601(session->expiresAt)
                  << ". Its token is stored for " << item << ".\n";
        return 0;
    });
}

int signOutCommand(std::span<const std::string_view> arguments) {
    const std::string usage = R"(Usage: tovrin sign-out [OPTIONS]

Ends the session on the community service, then removes its token from your keychain.

)" + std::string(serviceOptionsHelp);
    return runServiceCommand(arguments, noOptions, usage, [](ServiceArguments& call) {
        if (!call.words().empty()) {
            throw UsageError{"sign-out takes no arguments"};
        }
        const auto client = call.connect();
        const int status = sendAndPrint(*client, API::logout(), call);
        if (status != 0 || call.demo()) {
            return status;
        }
        const std::string item = tokenItemOf(call);
        if (const auto removed = UserKeychain::shared()->deleteItems(item); !removed) {
            printError("signed out, but the token could not be removed for " + item + ": " +
                       removed.error().description);
            return 1;
        }
        return 0;
    });
}

} // namespace tovrin::tool
