// The signed-in account's commands: me and its views, each a call of one endpoint printed as
// sendAndPrint prints it, and sign-out, which also forgets the token; they share one file because
// they read alike. sign-in, which waits for the sign-in page, has its own (sign_in_command.cpp).

#include "service_call.hpp"
#include "service_commands.hpp"
#include "tovrin/api/account.hpp"
#include "tovrin/user_keychain.hpp"

#include <string>
#include <vector>

namespace tovrin::tool {

namespace {

int signOut(ServiceArguments& call) {
    const auto client = call.connect();
    const int status = sendAndPrint(*client, API::logout(), call);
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
    commands.push_back(signInCommand());
    commands.push_back(serviceCommand(
        {.name = "sign-out",
         .summary = "End the session and forget its token.",
         .description = "Ends the session on the community service, then removes its token from "
                        "your keychain."},
        signOut));
    return commands;
}

} // namespace tovrin::tool
