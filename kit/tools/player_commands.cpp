/*
 * Turns the command lines about players, matches and leaderboards into single calls to the
 * service. Each command builds its usage text and hands it, with the option names it accepts and a
 * handler, to runServiceCommand, which parses the arguments before the handler runs. The handler
 * checks the number of words, converts words and options into typed values, connects and passes
 * the endpoint to sendAndPrint, whose result becomes the exit status. Bad input is thrown as
 * UsageError from wherever it is noticed, and runServiceCommand turns it into a message, the usage
 * text and status 2.
 */
#include "service_call.hpp"
#include "service_commands.hpp"
#include "tovrin/api/leaderboards.hpp"
#include "tovrin/api/matches.hpp"
#include "tovrin/api/players.hpp"
#include "tovrin/api/server.hpp"
#include "tovrin/sorvid_date.hpp"

#include <array>
#include <charconv>

namespace tovrin::tool {

namespace {

// The command's own text already ends in a newline, so the one added here leaves a blank line
// before the shared options.
std::string usageOf(std::string_view lines) {
    return std::string(lines) + '\n' + std::string(serviceOptionsHelp);
}

// The handlers call this before they index words() or connect, so a wrong count ends as a usage
// error without a demo service being started or a request sent. It also makes words()[0] valid in
// the lines that follow.
void expectWords(const ServiceArguments& arguments, std::size_t count, std::string_view what) {
    if (arguments.words().size() != count) {
        throw UsageError{std::string(what)};
    }
}

// An absent option gives nullopt rather than a default, so each command decides what that means:
// leaderboard puts ranked in its place, while matches passes the empty value on. Text that names
// no queue throws instead of being treated as absent.
std::optional<Queue> queueOf(const ServiceArguments& arguments) {
    const auto text = arguments.option("--queue");
    if (!text) {
        return std::nullopt;
    }
    const auto queue = json::fromWire<Queue>(*text);
    if (!queue) {
        throw UsageError{"--queue takes ranked or casual, not \"" + *text + "\""};
    }
    return queue;
}

/// --before as seconds since 1970 (a fraction allowed) or an ISO-8601 date-time.
std::optional<Instant> beforeOf(const ServiceArguments& arguments) {
    const auto text = arguments.option("--before");
    if (!text) {
        return std::nullopt;
    }
    double seconds = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), seconds);
    // A number counts only if it uses up the whole text. "1700000000.5" does and is taken as
    // seconds, but "2024-05-01" stops after 2024 at the hyphen and goes on to the date parser.
    // Without the end test that date would be read as 2024 seconds after the start of 1970.
    if (error == std::errc{} && end == text->data() + text->size()) {
        return instantFromSeconds(seconds);
    }
    if (auto instant = SorvidDate::parse(*text)) {
        return instant;
    }
    throw UsageError{"--before takes seconds since 1970 or an ISO-8601 date-time, not \"" + *text +
                     "\""};
}

// The mode is wrapped as typed; unlike the queue, it is not compared with a list of known names
// here.
std::optional<ModeKey> modeOf(const ServiceArguments& arguments) {
    const auto text = arguments.option("--mode");
    return text ? std::optional(ModeKey(*text)) : std::nullopt;
}

// These lists decide which options a command accepts beyond the shared ones; a name missing from a
// command's list is refused as unknown while parsing. The spellings must match those that queueOf,
// beforeOf, modeOf and limit() look up, so a new option needs both an entry here and a reader in
// the handler.
constexpr std::array<std::string_view, 0> noOptions{};
constexpr std::array<std::string_view, 1> limitOption{"--limit"};
constexpr std::array<std::string_view, 2> eloOptions{"--mode", "--limit"};
constexpr std::array<std::string_view, 4> matchesOptions{"--mode", "--queue", "--before",
                                                         "--limit"};
constexpr std::array<std::string_view, 2> leaderboardOptions{"--queue", "--limit"};

} // namespace

int statusCommand(std::span<const std::string_view> arguments) {
    const auto usage = usageOf("Usage: tovrin status [OPTIONS]\n\nPrints the game server's "
                               "status: players online, address, version, season.\n");
    return runServiceCommand(arguments, noOptions, usage, [](ServiceArguments& call) {
        expectWords(call, 0, "status takes no arguments");
        // The pointer returned by connect() is a temporary that lives until the end of this full
        // expression, so the client stays valid for the whole of sendAndPrint.
        return sendAndPrint(*call.connect(), API::networkStatus(), call);
    });
}

int searchCommand(std::span<const std::string_view> arguments) {
    const auto usage = usageOf("Usage: tovrin search TEXT [--limit N] [OPTIONS]\n\nLists the "
                               "players whose names contain TEXT (at most N, default 20).\n");
    return runServiceCommand(arguments, limitOption, usage, [](ServiceArguments& call) {
        expectWords(call, 1, "search takes the text to search for");
        // The limit is read once and used twice: in the request, and in sendAndPrint, which needs
        // it to note that a table may have been cut short. Reading it here also rejects a bad
        // --limit before connecting.
        const std::int64_t limit = call.limit();
        return sendAndPrint(*call.connect(), API::searchPlayers(call.words()[0], limit), call,
                            limit);
    });
}

int playerCommand(std::span<const std::string_view> arguments) {
    const auto usage = usageOf("Usage: tovrin player NAME [OPTIONS]\n\nPrints everything the "
                               "service shows about the player NAME.\n");
    return runServiceCommand(arguments, noOptions, usage, [](ServiceArguments& call) {
        expectWords(call, 1, "player takes a player's name");
        return sendAndPrint(*call.connect(), API::player(call.words()[0]), call);
    });
}

int ladderCommand(std::span<const std::string_view> arguments) {
    const auto usage = usageOf("Usage: tovrin ladder NAME MODE [OPTIONS]\n\nPrints the player "
                               "NAME in the ladder of the mode MODE (no_debuff, sumo, …).\n");
    return runServiceCommand(arguments, noOptions, usage, [](ServiceArguments& call) {
        expectWords(call, 2, "ladder takes a player's name and a mode");
        // The words are views into the argument text, so the mode is copied into a string of its
        // own to build the key.
        return sendAndPrint(*call.connect(),
                            API::ladder(call.words()[0], ModeKey(std::string(call.words()[1]))),
                            call);
    });
}

int eloCommand(std::span<const std::string_view> arguments) {
    const auto usage = usageOf("Usage: tovrin elo NAME [--mode M] [--limit N] [OPTIONS]\n\n"
                               "Lists the player's Elo after each of their latest ranked "
                               "matches (at most N,\ndefault 20), in one mode with --mode.\n");
    return runServiceCommand(arguments, eloOptions, usage, [](ServiceArguments& call) {
        expectWords(call, 1, "elo takes a player's name");
        const std::int64_t limit = call.limit();
        return sendAndPrint(*call.connect(), API::eloHistory(call.words()[0], modeOf(call), limit),
                            call, limit);
    });
}

int playerTiersCommand(std::span<const std::string_view> arguments) {
    const auto usage = usageOf("Usage: tovrin player-tiers NAME [OPTIONS]\n\nPrints the "
                               "player's tier placements and tier tests.\n");
    return runServiceCommand(arguments, noOptions, usage, [](ServiceArguments& call) {
        expectWords(call, 1, "player-tiers takes a player's name");
        return sendAndPrint(*call.connect(), API::playerTiers(call.words()[0]), call);
    });
}

int matchCommand(std::span<const std::string_view> arguments) {
    const auto usage = usageOf("Usage: tovrin match ID [OPTIONS]\n\nPrints the match ID in "
                               "full: both sides, their figures and inventories.\n");
    return runServiceCommand(arguments, noOptions, usage, [](ServiceArguments& call) {
        expectWords(call, 1, "match takes a match's number");
        const std::string_view text = call.words()[0];
        std::int64_t id = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
        // Both tests are needed: the error code catches text without a leading number and values
        // too large for 64 bits, while the end test catches trailing characters, as in "12a",
        // which would otherwise be taken as match 12.
        if (error != std::errc{} || end != text.data() + text.size()) {
            throw UsageError{"match takes a match's number, not \"" + std::string(text) + "\""};
        }
        return sendAndPrint(*call.connect(), API::match(id), call);
    });
}

int matchesCommand(std::span<const std::string_view> arguments) {
    const auto usage = usageOf(
        "Usage: tovrin matches NAME [--mode M] [--queue ranked|casual] [--before T] [--limit N]\n"
        "                      [OPTIONS]\n\n"
        "Lists the player's latest matches, newest first (at most N, default 20); --before T\n"
        "(seconds since 1970 or an ISO-8601 date-time) lists those that ended before T.\n");
    return runServiceCommand(arguments, matchesOptions, usage, [](ServiceArguments& call) {
        expectWords(call, 1, "matches takes a player's name");
        const std::int64_t limit = call.limit();
        // The three filters are independent of one another, and each stays empty when its option
        // is absent, so they can be given in any combination.
        return sendAndPrint(
            *call.connect(),
            API::matches(call.words()[0], modeOf(call), queueOf(call), beforeOf(call), limit), call,
            limit);
    });
}

int leaderboardCommand(std::span<const std::string_view> arguments) {
    const auto usage =
        usageOf("Usage: tovrin leaderboard MODE [--queue ranked|casual] [--limit "
                "N] [OPTIONS]\n\nLists the leaderboard of the mode MODE (no_debuff, "
                "sumo, …, or global), of the\nranked queue unless --queue says otherwise "
                "(the first N places, default 20).\n");
    return runServiceCommand(arguments, leaderboardOptions, usage, [](ServiceArguments& call) {
        expectWords(call, 1, "leaderboard takes a mode");
        const std::int64_t limit = call.limit();
        return sendAndPrint(
            *call.connect(),
            API::leaderboard(call.words()[0], queueOf(call).value_or(Queue::ranked), limit), call,
            limit);
    });
}

} // namespace tovrin::tool
