// The players', matches' and leaderboards' commands: each is one call of an endpoint, built by
// serviceCommand and printed by sendAndPrint, so that they read as one table, kept in one file.

#include "service_call.hpp"
#include "service_commands.hpp"
#include "tovrin/api/leaderboards.hpp"
#include "tovrin/api/matches.hpp"
#include "tovrin/api/players.hpp"
#include "tovrin/api/server.hpp"
#include "tovrin/app/choices.hpp"
#include "tovrin/sorvid_date.hpp"

#include <charconv>

namespace tovrin::tool {

namespace {

// The static is built once, on the first call, so every user gets a reference to the same option
// and none depends on the order in which other files' globals are set up.
const app::Valued<Queue>& queueOption() {
    static const app::Valued<Queue> option =
        app::choiceOption("--queue", app::Choices<Queue>::ofWireNames(), "the queue");
    return option;
}

/// --before T: seconds since 1970 (a fraction allowed) or an ISO-8601 date-time.
const app::Valued<Instant>& beforeOption() {
    static const app::Valued<Instant> option(
        app::Option{"--before", "T",
                    "only those that ended before T (seconds since 1970 or an ISO-8601 "
                    "date-time)"},
        [](std::string_view text) -> std::expected<Instant, std::string> {
            double seconds = 0;
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), seconds);
            // The number has to use up the whole text: "1700000000.5" does, but for "2024-05-01"
            // parsing stops at the first hyphen after 2024, so the text goes on to the date
            // parser. A bare "2024" counts as 2024 seconds, not as a year.
            if (error == std::errc{} && end == text.data() + text.size()) {
                return instantFromSeconds(seconds);
            }
            if (auto instant = SorvidDate::parse(text)) {
                return *instant;
            }
            return std::unexpected(
                "--before takes seconds since 1970 or an ISO-8601 date-time, not \"" +
                std::string(text) + "\"");
        });
    return option;
}

} // namespace

// Each entry pairs a description with a handler of one of two shapes. A command without options of
// its own takes the ServiceArguments directly; one with options takes the invocation, reads them
// there and returns a second function for the call. The vector keeps the order of the calls below.
std::vector<app::Command> playerCommands() {
    std::vector<app::Command> commands;
    commands.push_back(serviceCommand(
        {.name = "status",
         .summary = "Show the game server's status.",
         .description = "Prints the game server's status: players online, address, version, "
                        "season."},
        [](ServiceArguments& call) {
            // connect() returns a shared pointer, and that temporary lives to the end of the
            // statement, so the client outlasts the call of sendAndPrint.
            return sendAndPrint(*call.connect(), API::networkStatus(), call);
        }));
    commands.push_back(serviceCommand(
        {.name = "search",
         .summary = "Search players by name.",
         .words = "TEXT",
         .minimumWords = 1,
         .maximumWords = 1,
         .takes = "the text to search for",
         .description = "Lists the players whose names contain TEXT.",
         .options = {limitOption().withHelp("at most N players (default 20)")}},
        [](const app::Invocation& invocation) {
            // The option is looked up through limitOption() itself, although the command lists it
            // with other help. value_or covers only a missing option, because the parser has
            // already refused zero, negative numbers and text that is no number.
            const std::int64_t limit = invocation.get(limitOption()).value_or(defaultLimit);
            // Captured by value, because this function runs after the handler that holds the local
            // has returned.
            return [limit](ServiceArguments& call) {
                // The limit goes both into the request and to sendAndPrint, so the two have to be
                // given the same number.
                return sendAndPrint(*call.connect(), API::searchPlayers(call.words()[0], limit),
                                    call, limit);
            };
        }));
    commands.push_back(serviceCommand(
        {.name = "player",
         .summary = "Show a player's profile.",
         .words = "NAME",
         .minimumWords = 1,
         .maximumWords = 1,
         .takes = "a player's name",
         .description = "Prints everything the service shows about the player NAME."},
        [](ServiceArguments& call) {
            // words()[0] relies on minimumWords being 1; lowering that would need a check here.
            return sendAndPrint(*call.connect(), API::player(call.words()[0]), call);
        }));
    commands.push_back(serviceCommand(
        {.name = "ladder",
         .summary = "Show a player in one mode's ladder.",
         .words = "NAME MODE",
         .minimumWords = 2,
         .maximumWords = 2,
         .takes = "a player's name and a mode",
         .description = "Prints the player NAME in the ladder of the mode MODE (no_debuff, sumo, "
                        "…)."},
        [](ServiceArguments& call) {
            // The words come in the order of the usage text, the player first and the mode second.
            // The mode is wrapped as it stands, without a check against ladderModeKeys().
            return sendAndPrint(*call.connect(),
                                API::ladder(call.words()[0], ModeKey(call.words()[1])), call);
        }));
    commands.push_back(serviceCommand(
        {.name = "elo",
         .summary = "Show a player's Elo history.",
         .words = "NAME",
         .minimumWords = 1,
         .maximumWords = 1,
         .takes = "a player's name",
         .description = "Prints the player's Elo after each of their latest ranked matches.",
         .options = {modeOption(), limitOption().withHelp("at most N matches (default 20)")}},
        [](const app::Invocation& invocation) {
            const std::int64_t limit = invocation.get(limitOption()).value_or(defaultLimit);
            // The mode stays optional: without --mode an empty value is passed on and no default
            // is put in its place.
            return [limit, chosen = invocation.get(modeOption())](ServiceArguments& call) {
                return sendAndPrint(*call.connect(),
                                    API::eloHistory(call.words()[0], chosen, limit), call, limit);
            };
        }));
    commands.push_back(serviceCommand(
        {.name = "player-tiers",
         .summary = "Show a player's tier placements and tests.",
         .words = "NAME",
         .minimumWords = 1,
         .maximumWords = 1,
         .takes = "a player's name",
         .description = "Prints the player's tier placements and tier tests."},
        [](ServiceArguments& call) {
            return sendAndPrint(*call.connect(), API::playerTiers(call.words()[0]), call);
        }));
    commands.push_back(serviceCommand(
        {.name = "matches",
         .summary = "List a player's matches.",
         .words = "NAME",
         .minimumWords = 1,
         .maximumWords = 1,
         .takes = "a player's name",
         .description = "Lists the player's latest matches, newest first.",
         .options = {modeOption(), queueOption().withHelp("only the matches of that queue"),
                     beforeOption(), limitOption().withHelp("at most N matches (default 20)")}},
        [](const app::Invocation& invocation) {
            const std::int64_t limit = invocation.get(limitOption()).value_or(defaultLimit);
            // The three filters stay optional and reach API::matches empty when not given; only
            // the limit has a default. They are positional arguments there, so their order in the
            // call matters.
            return [limit, chosen = invocation.get(modeOption()),
                    queue = invocation.get(queueOption()),
                    before = invocation.get(beforeOption())](ServiceArguments& call) {
                return sendAndPrint(*call.connect(),
                                    API::matches(call.words()[0], chosen, queue, before, limit),
                                    call, limit);
            };
        }));
    commands.push_back(serviceCommand(
        {.name = "match",
         .summary = "Show one match in full.",
         .words = "ID",
         .minimumWords = 1,
         .maximumWords = 1,
         .takes = "a match's number",
         .description = "Prints the match ID in full: both sides, their figures and inventories."},
        [](ServiceArguments& call) {
            const std::string& text = call.words()[0];
            std::int64_t id = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
            // Both tests are needed: an empty text or a number too large for 64 bits sets the
            // error, while "12a" parses as 12 and shows only by the leftover "a".
            if (error != std::errc{} || end != text.data() + text.size()) {
                throw app::UsageError("match takes a match's number, not \"" + text + "\"");
            }
            // connect() comes after the number is checked, so a mistyped one starts no demo
            // service and loads no settings.
            return sendAndPrint(*call.connect(), API::match(id), call);
        }));
    commands.push_back(serviceCommand(
        {.name = "leaderboard",
         .summary = "Show a mode's leaderboard.",
         .words = "MODE",
         .wordChoices = ladderModeKeys(),
         .minimumWords = 1,
         .maximumWords = 1,
         .takes = "a mode",
         .description = "Prints the leaderboard of the mode MODE (no_debuff, sumo, …).",
         .options = {queueOption().withHelp("the queue's board (ranked unless given)"),
                     limitOption().withHelp("at most N places (default 20)")}},
        [](const app::Invocation& invocation) {
            const std::int64_t limit = invocation.get(limitOption()).value_or(defaultLimit);
            // Unlike in the matches command, a missing queue is replaced here, by the ranked one,
            // as the option's help says.
            const Queue queue = invocation.get(queueOption()).value_or(Queue::ranked);
            return [limit, queue](ServiceArguments& call) {
                return sendAndPrint(*call.connect(),
                                    API::leaderboard(call.words()[0], queue, limit), call, limit);
            };
        }));
    return commands;
}

} // namespace tovrin::tool
