// tovrin: tools of the kit for people working with the community service and its documents.

#include "command.hpp"
#include "decode_command.hpp"
#include "service_call.hpp"
#include "service_commands.hpp"
#include "store_command.hpp"
#include "token_command.hpp"
#include "tovrin/app/manual_page.hpp"
#include "tovrin/app/settings_command.hpp"
#include "tovrin/app/shell_completion.hpp"
#include "tovrin/app/standard_options.hpp"
#include "tovrin/build_settings.hpp"

#include <string>

namespace tovrin::tool {

namespace {

/// What the man page says beyond the commands: where the program looks, how it ends, examples.
app::ManualSections manual() {
    // A std::string because the examples below are joined to it with +; they follow the program's
    // name if it changes.
    const std::string name(programName);
    // Starts from the entries the programs share and adds the one variable that only matters to
    // `sign-in` here.
    auto environment = app::sharedEnvironment(name);
    environment.push_back({"XDG_RUNTIME_DIR",
                           "the folder (the user's own, 0700) in which `sign-in` waits for the "
                           "sign-in page's ticket, on tovrin/sign-in.socket"});
    // These texts only describe: the exit statuses are decided by the commands themselves, so a
    // command that gives a status a new meaning needs its line changed here too.
    return app::ManualSections{
        .environment = std::move(environment),
        .files = app::sharedFiles(name),
        .exitStatus =
            {
                {"0", "the command did what it was asked"},
                {"1", "it failed: the service could not be reached or answered with an error "
                      "(its message on standard error), an answer did not decode, a setting "
                      "cannot be used, the token could not be stored"},
                {"2", "bad usage: the message and the command's usage on standard error"},
            },
        .examples =
            {
                {name + " --demo status",
                 "The server's status, from a demo service started in the process."},
                {name + " leaderboard sumo --limit 3", "The first three players of a ladder."},
                {name + " matches Steve --queue casual --limit 5 --json",
                 "A player's last five casual matches, as JSON."},
                {name + " sign-in", "Sign in to the service and keep its session token."},
                {name + " settings set service http://127.0.0.1:8080/api/v1/",
                 "Talk to another service from now on (a demo service started with "
                 "tovrin-demo-service --port 8080)."},
            },
        .seeAlso = {"tovrin-widgets(1)"},
    };
}

// Assembles the whole program as one value, which main hands over. The manual is made along with
// it, while the commands are added afterwards in the order of the calls below.
app::Program program() {
    // The two texts passed to entries() are for --service and --demo. The fixed position 2 used
    // below for --as depends on that list: it needs at least two entries, with --demo second, so a
    // new network option ahead of --demo would mean changing the number.
    app::Program program{
        .name = std::string(programName),
        .version = std::string(build_settings::version),
        .summary = "Calls every endpoint of the community service, works with its documents and "
                   "the store, and keeps the session token.",
        .options = app::networkOptions().entries(
            "the community service's API base URL (default: the `service` setting, see `tovrin "
            "settings`, else the production service); account and staff calls are signed with "
            "the token stored for it by `tovrin token set --service URL` or `tovrin sign-in "
            "--service URL`",
            "start the demo service in this process and use it (for store: its store platform, "
            "its shop and its checkout)"),
        .commands = {},
        .footer = "Every command answers --help, and `tovrin help COMMAND` shows its help. A "
                  "failed call prints the service's error and exits with status 1; bad usage "
                  "exits with status 2.",
        .prepare = app::prepareNetwork,
        .manual = manual(),
    };
    // --as goes with --demo, and is listed after it.
    program.options.insert(program.options.begin() + 2, asOption());
    // Appended, so --json stays behind the network options and --as.
    program.options.push_back(app::jsonOption());
    // Each of these functions returns several commands, unlike the ones called below, which return
    // one each. The three must share one signature, since a single pointer type is deduced for the
    // list.
    for (auto* area : {playerCommands, communityCommands, accountCommands}) {
        // The returned list is a temporary that lives until the loop ends, so its commands can be
        // moved out instead of copied.
        for (app::Command& command : area()) {
            program.commands.push_back(std::move(command));
        }
    }
    program.commands.push_back(staffCommand());
    program.commands.push_back(decodeCommand());
    program.commands.push_back(storeCommand());
    program.commands.push_back(tokenCommand());
    program.commands.push_back(app::settingsCommand());
    // Takes the program's name as an argument because it is made before the finished program is
    // returned.
    program.commands.push_back(app::completionCommand(std::string(programName)));
    program.commands.push_back(app::manualPageCommand());
    program.commands.push_back(app::checkOptionsCommand());
    return program;
}

} // namespace

} // namespace tovrin::tool

// The exit status is whatever runCommandLine returns.
int main(int argc, char** argv) {
    return tovrin::app::runCommandLine(tovrin::tool::program(), argc, argv);
}
