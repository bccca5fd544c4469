/*
 * Implements the commands that print a club, lists of clubs and tier standings. Each command
 * function builds its help text and passes it to runServiceCommand with the options it takes and a
 * handler. The handler picks the API request from the words on the command line and gives it to
 * sendAndPrint, whose result becomes the exit status. Words that fit no form throw UsageError
 * before a request is sent.
 */
#include "service_call.hpp"
#include "service_commands.hpp"
#include "tovrin/api/clubs.hpp"
#include "tovrin/api/tiers.hpp"

#include <array>

namespace tovrin::tool {

namespace {

// Without --platform the answer is pc. Text that fromWire cannot turn into a TierPlatform is
// quoted back in a UsageError, not replaced by the default.
TierPlatform platformOf(const ServiceArguments& arguments) {
    const auto text = arguments.option("--platform").value_or("pc");
    const auto platform = json::fromWire<TierPlatform>(text);
    if (!platform) {
        throw UsageError{"--platform takes pc or pe, not \"" + text + "\""};
    }
    return *platform;
}

// The options each command takes besides the shared ones in serviceOptionsHelp; an option that a
// handler starts to read has to be added to its command's array and help text.
constexpr std::array<std::string_view, 0> noOptions{};
constexpr std::array<std::string_view, 1> limitOption{"--limit"};
constexpr std::array<std::string_view, 2> tierOptions{"--platform", "--limit"};

} // namespace

int clubCommand(std::span<const std::string_view> arguments) {
    const std::string usage = "Usage: tovrin club TAG [OPTIONS]\n\nPrints everything about the "
                              "club with the tag TAG: members, wars, tournaments, seasons.\n\n" +
                              std::string(serviceOptionsHelp);
    return runServiceCommand(arguments, noOptions, usage, [](ServiceArguments& call) {
        // Exactly one word is required, which also makes words()[0] below valid.
        if (call.words().size() != 1) {
            throw UsageError{"club takes a club's tag"};
        }
        return sendAndPrint(*call.connect(), API::club(call.words()[0]), call);
    });
}

int clubsCommand(std::span<const std::string_view> arguments) {
    const std::string usage = R"(Usage: tovrin clubs [list] [--limit N] [OPTIONS]
       tovrin clubs season [--limit N] [OPTIONS]
       tovrin clubs wars [--limit N] [OPTIONS]
       tovrin clubs tournaments [--limit N] [OPTIONS]

  list         the clubs by place (the default)
  season       the current club season and its standings
  wars         the latest finished wars between clubs
  tournaments  the latest finished club tournaments
Each lists at most N clubs, wars or tournaments (default 20).

)" + std::string(serviceOptionsHelp);
    return runServiceCommand(arguments, limitOption, usage, [](ServiceArguments& call) {
        const auto& words = call.words();
        // No word means list, so `tovrin clubs` and `tovrin clubs list` send the same request.
        // Testing for empty first keeps words[0] from being read when there is none.
        const std::string_view what = words.empty() ? "list" : words[0];
        if (words.size() > 1) {
            throw UsageError{"clubs takes one of list, season, wars and tournaments"};
        }
        // Read once for all four lists; the same number goes into the request and to sendAndPrint,
        // so the two cannot differ.
        const std::int64_t limit = call.limit();
        if (what == "list") {
            return sendAndPrint(*call.connect(), API::clubs(limit), call, limit);
        }
        if (what == "season") {
            return sendAndPrint(*call.connect(), API::clubSeason(limit), call, limit);
        }
        if (what == "wars") {
            return sendAndPrint(*call.connect(), API::clubWars(limit), call, limit);
        }
        if (what == "tournaments") {
            return sendAndPrint(*call.connect(), API::clubTournaments(limit), call, limit);
        }
        // A new list needs a branch above as well as a line in the help text, or its name ends
        // here.
        throw UsageError{"unknown clubs list \"" + std::string(what) + "\""};
    });
}

int tiersCommand(std::span<const std::string_view> arguments) {
    const std::string usage = R"(Usage: tovrin tiers board MODE [--platform pc|pe] [OPTIONS]
       tovrin tiers overall [--platform pc|pe] [--limit N] [OPTIONS]

  board MODE  the tier board of the mode MODE, level by level
  overall     the overall tier standings
The platform group is pc unless --platform says otherwise; overall lists the first N
players (default 20).

)" + std::string(serviceOptionsHelp);
    return runServiceCommand(arguments, tierOptions, usage, [](ServiceArguments& call) {
        const auto& words = call.words();
        // The size is tested before the words are indexed. `tiers board` without a mode and `tiers
        // overall` with an extra word match neither form and reach the throw at the end.
        if (words.size() == 2 && words[0] == "board") {
            // The mode is passed on as typed, with no check against a list here. An unknown
            // platform throws while the arguments are evaluated, before sendAndPrint runs.
            return sendAndPrint(*call.connect(),
                                API::tierBoard(ModeKey(std::string(words[1])), platformOf(call)),
                                call);
        }
        if (words.size() == 1 && words[0] == "overall") {
            const std::int64_t limit = call.limit();
            return sendAndPrint(*call.connect(), API::tierOverall(platformOf(call), limit), call,
                                limit);
        }
        throw UsageError{"tiers takes board MODE or overall"};
    });
}

} // namespace tovrin::tool
