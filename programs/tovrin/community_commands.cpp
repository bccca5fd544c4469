#include "service_call.hpp"
#include "service_commands.hpp"
#include "tovrin/api/clubs.hpp"
#include "tovrin/api/tiers.hpp"

namespace tovrin::tool {

namespace {

TierPlatform platformOf(const ServiceArguments& arguments) {
    const auto text = arguments.option("--platform").value_or("pc");
    const auto platform = json::fromWire<TierPlatform>(text);
    if (!platform) {
        throw app::UsageError("--platform takes pc or pe, not \"" + text + "\"");
    }
    return *platform;
}

/// A subcommand of `clubs`: one list, at most --limit N long.
template <class Endpoint>
app::Command clubList(std::string name, std::string summary, Endpoint (*endpoint)(std::int64_t)) {
    return serviceCommand(app::Command{.name = std::move(name), .summary = std::move(summary)},
                          [endpoint](ServiceArguments& call) {
                              return sendAndPrint(*call.connect(), endpoint(call.limit()), call,
                                                  call.limit());
                          });
}

} // namespace

std::vector<app::Command> communityCommands() {
    std::vector<app::Command> commands;
    commands.push_back(serviceCommand(
        {.name = "club",
         .summary = "Show a club.",
         .words = "TAG",
         .minimumWords = 1,
         .maximumWords = 1,
         .takes = "a club's tag",
         .description = "Prints everything about the club with the tag TAG: members, wars, "
                        "tournaments, seasons."},
        [](ServiceArguments& call) {
            return sendAndPrint(*call.connect(), API::club(call.words()[0]), call);
        }));

    app::Command clubs =
        clubList("clubs", "List clubs, the club season, wars or tournaments.", &API::clubs);
    clubs.description = "Lists the clubs by place, or with a command the current club season "
                        "and its standings, the latest finished wars between clubs or the latest "
                        "finished club tournaments.";
    clubs.options = {limitOption("at most N entries (default 20)")};
    clubs.subcommandNoun = "list";
    clubs.subcommands = {
        clubList("list", "the clubs by place (the default)", &API::clubs),
        clubList("season", "the current club season and its standings", &API::clubSeason),
        clubList("wars", "the latest finished wars between clubs", &API::clubWars),
        clubList("tournaments", "the latest finished club tournaments", &API::clubTournaments),
    };
    commands.push_back(std::move(clubs));

    commands.push_back(app::Command{
        .name = "tiers",
        .summary = "Show a tier board or the overall tier standings.",
        .description = "Shows a mode's tier board or the overall tier standings, of the platform "
                       "group pc unless --platform says otherwise.",
        .options = {app::Option{"--platform", "pc|pe", "the platform group (pc unless given)"}},
        .programOptions = serviceCallOptions(),
        .subcommands =
            {
                serviceCommand({.name = "board",
                                .summary = "the tier board of the mode MODE, level by level",
                                .words = "MODE",
                                .minimumWords = 1,
                                .maximumWords = 1,
                                .takes = "a mode"},
                               [](ServiceArguments& call) {
                                   return sendAndPrint(
                                       *call.connect(),
                                       API::tierBoard(ModeKey(call.words()[0]), platformOf(call)),
                                       call);
                               }),
                serviceCommand({.name = "overall",
                                .summary = "the overall tier standings",
                                .options = {limitOption("at most N players (default 20)")}},
                               [](ServiceArguments& call) {
                                   return sendAndPrint(
                                       *call.connect(),
                                       API::tierOverall(platformOf(call), call.limit()), call,
                                       call.limit());
                               }),
            },
    });
    return commands;
}

} // namespace tovrin::tool
