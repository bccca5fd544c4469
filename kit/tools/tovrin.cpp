// tovrin: tools of the kit for people working with the community service and its documents.

#include "command.hpp"
#include "decode_command.hpp"
#include "service_commands.hpp"
#include "store_command.hpp"
#include "token_command.hpp"
#include "tovrin/api_error.hpp"
#include "tovrin/app/settings_command.hpp"
#include "tovrin/display_text.hpp"

#include <array>
#include <iostream>
#include <string>
#include <vector>

namespace tovrin::tool {

namespace {

// The single list behind both the overview and main's lookup: an entry added here is listed and
// can be run without further changes. The overview prints the entries in this order.
constexpr std::array allCommands{
    Command{"status", "Show the game server's status.", statusCommand},
    Command{"search", "Search players by name.", searchCommand},
    Command{"player", "Show a player's profile.", playerCommand},
    Command{"ladder", "Show a player in one mode's ladder.", ladderCommand},
    Command{"elo", "Show a player's Elo history.", eloCommand},
    Command{"player-tiers", "Show a player's tier placements and tests.", playerTiersCommand},
    Command{"matches", "List a player's matches.", matchesCommand},
    Command{"match", "Show one match in full.", matchCommand},
    Command{"leaderboard", "Show a mode's leaderboard.", leaderboardCommand},
    Command{"club", "Show a club.", clubCommand},
    Command{"clubs", "List clubs, the club season, wars or tournaments.", clubsCommand},
    Command{"tiers", "Show a tier board or the overall tier standings.", tiersCommand},
    Command{"me", "Show who you are signed in as, your insights or a link code.", meCommand},
    Command{"sign-in", "Sign in to the service and keep the session's token.", signInCommand},
    Command{"sign-out", "End the session and forget its token.", signOutCommand},
    Command{"staff", "Use the staff tools.", staffCommand},
    Command{"decode", "Decode a JSON document strictly as a record and print it back.",
            decodeCommand},
    Command{"store", "Show the store's catalogue and recent purchases, or check out an item.",
            storeCommand},
    Command{"token", "Store, remove or check the session token in the user's keychain.",
            tokenCommand},
    Command{"settings", "Show the settings and where they come from, or change one.",
            [](std::span<const std::string_view> arguments) {
                // The shared settings command also wants the program's name, which a handler's
                // signature has no room for, so the lambda supplies it.
                return app::runSettingsCommand("tovrin", arguments);
            }},
};

void printOverview(std::ostream& out) {
    out << "Usage: tovrin COMMAND [ARGUMENTS]\n\nCommands:\n";
    for (const Command& command : allCommands) {
        // Pads names to a column of 14: "status" gets 8 spaces and "player-tiers" gets 2. A name
        // longer than 14 characters would wrap the unsigned subtraction and make the string
        // constructor throw, so widen the column first.
        out << "  " << command.name << std::string(14 - command.name.size(), ' ') << command.summary
            << '\n';
    }
    out << "\nEvery command answers --help.\n";
}

} // namespace

// The span refers to a constant with static storage, so it stays valid for the whole run.
std::span<const Command> commands() {
    return allCommands;
}

// Writes to standard error, which keeps messages out of the tables and JSON on standard output.
void printError(std::string_view message) {
    std::cerr << "tovrin: " << displayText(message) << '\n';
}

// An empty `help` prints the message alone, for mistakes where the full usage text would not help.
// The returned 2 is meant to be passed on as the exit status.
int badUsage(std::string_view message, std::string_view help) {
    printError(message);
    if (!help.empty()) {
        std::cerr << '\n' << help;
    }
    return 2;
}

int reportFailure(const APIError& error) {
    std::string message = error.message();
    // Only a decoding error carries this extra description; for the other kinds the pointer is
    // null and the message stands alone.
    if (const auto* decoding = error.as<APIError::Decoding>()) {
        message += " (" + decoding->description + ')';
    }
    printError(message);
    return 1;
}

} // namespace tovrin::tool

int main(int argc, char** argv) {
    using namespace tovrin::tool;
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (arguments.empty() || arguments[0] == "-h" || arguments[0] == "--help") {
        // The same text serves two cases: without arguments it is a usage error, on standard error
        // with status 2; when asked for, it is the answer, on standard output with status 0.
        printOverview(arguments.empty() ? std::cerr : std::cout);
        return arguments.empty() ? 2 : 0;
    }
    for (const Command& command : commands()) {
        if (command.name == arguments[0]) {
            // Drops the command's own name, so a handler sees only what follows it. The span
            // points into `arguments`, which lives until main returns.
            return command.run(std::span(arguments).subspan(1));
        }
    }
    printError("unknown command \"" + std::string(arguments[0]) + "\"");
    std::cerr << '\n';
    printOverview(std::cerr);
    return 2;
}
