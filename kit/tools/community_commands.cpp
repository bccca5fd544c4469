#include "service_call.hpp"
#include "service_commands.hpp"
#include "tovrin/api/clubs.hpp"
#include "tovrin/api/tiers.hpp"

#include <array>

namespace tovrin::tool {

namespace {

constexpr std::int64_t defaultLimit = 10;

std::int64_t limitOf(const ServiceArguments& arguments) {
    const auto limit = arguments.integerOption("--limit").value_or(defaultLimit);
    if (limit <= 0) {
        throw UsageError{"--limit takes a positive whole number"};
    }
    return limit;
}

TierPlatform platformOf(const ServiceArguments& arguments) {
    const auto text = arguments.option("--platform").value_or("pc");
    const auto platform = json::fromWire<TierPlatform>(text);
    if (!platform) {
        throw UsageError{"--platform takes pc or pe, not \"" + text + "\""};
    }
    return *platform;
}

constexpr std::array<std::string_view, 0> noOptions{};
constexpr std::array<std::string_view, 1> limitOption{"--limit"};
constexpr std::array<std::string_view, 2> tierOptions{"--platform", "--limit"};

} // namespace

int clubCommand(std::span<const std::string_view> arguments) {
    const std::string usage = "Usage: tovrin club TAG [OPTIONS]\n\nPrints everything about the "
                              "club with the tag TAG: members, wars, tournaments, seasons.\n\n" +
                              std::string(serviceOptionsHelp);
    return runServiceCommand(arguments, noOptions, usage, [](ServiceArguments& call) {
        if (call.words().size() != 1) {
            throw UsageError{"club takes a club's tag"};
        }
        return sendAndPrint(*call.connect(), API::club(call.words()[0]), call.json());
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

)" + std::string(serviceOptionsHelp);
    return runServiceCommand(arguments, limitOption, usage, [](ServiceArguments& call) {
        const auto& words = call.words();
        const std::string_view what = words.empty() ? "list" : words[0];
        if (words.size() > 1) {
            throw UsageError{"clubs takes one of list, season, wars and tournaments"};
        }
        const std::int64_t limit = limitOf(call);
        if (what == "list") {
            return sendAndPrint(*call.connect(), API::clubs(limit), call.json());
        }
        if (what == "season") {
            return sendAndPrint(*call.connect(), API::clubSeason(limit), call.json());
        }
        if (what == "wars") {
            return sendAndPrint(*call.connect(), API::clubWars(limit), call.json());
        }
        if (what == "tournaments") {
            return sendAndPrint(*call.connect(), API::clubTournaments(limit), call.json());
        }
        throw UsageError{"unknown clubs list \"" + std::string(what) + "\""};
    });
}

int tiersCommand(std::span<const std::string_view> arguments) {
    const std::string usage = R"(Usage: tovrin tiers board MODE [--platform pc|pe] [OPTIONS]
       tovrin tiers overall [--platform pc|pe] [--limit N] [OPTIONS]

  board MODE  the tier board of the mode MODE, level by level
  overall     the overall tier standings
The platform group is pc unless --platform says otherwise.

)" + std::string(serviceOptionsHelp);
    return runServiceCommand(arguments, tierOptions, usage, [](ServiceArguments& call) {
        const auto& words = call.words();
        if (words.size() == 2 && words[0] == "board") {
            return sendAndPrint(*call.connect(),
                                API::tierBoard(ModeKey(std::string(words[1])), platformOf(call)),
                                call.json());
        }
        if (words.size() == 1 && words[0] == "overall") {
            return sendAndPrint(*call.connect(), API::tierOverall(platformOf(call), limitOf(call)),
                                call.json());
        }
        throw UsageError{"tiers takes board MODE or overall"};
    });
}

} // namespace tovrin::tool
