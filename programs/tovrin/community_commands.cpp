// The clubs' and tier boards' commands: each is one call of an endpoint, built by serviceCommand
// (the clubs' lists by clubList) and printed by sendAndPrint, so that they read as one table, kept
// in one file.

#include "service_call.hpp"
#include "service_commands.hpp"
#include "tovrin/api/clubs.hpp"
#include "tovrin/api/tiers.hpp"
#include "tovrin/app/choices.hpp"

namespace tovrin::tool {

namespace {

const app::Valued<TierPlatform>& platformOption() {
    // Built once, on the first call, and shared from then on: the tiers command declares this
    // option, and its two subcommands read their platform through it.
    static const app::Valued<TierPlatform> option =
        app::choiceOption("--platform", app::Choices<TierPlatform>::ofWireNames(),
                          "the platform group (pc unless given)");
    return option;
}

/// A subcommand of `clubs`: one list, at most --limit N long.
template <class Endpoint>
app::Command clubList(std::string name, std::string summary, Endpoint (*endpoint)(std::int64_t)) {
    // Endpoint is deduced from the function passed in, so each list keeps its own answer type. The
    // work is split in two: the outer function reads the command line, and the one it returns
    // makes the call.
    return serviceCommand(
        app::Command{.name = std::move(name), .summary = std::move(summary)},
        [endpoint](const app::Invocation& invocation) {
            // Without --limit the default is sent, so these lists always carry a limit.
            const std::int64_t limit = invocation.get(limitOption()).value_or(defaultLimit);
            // Both captures are copies, so the returned function does not depend on the
            // invocation. The limit is used twice: the endpoint asks for that many, and
            // sendAndPrint needs the same number to tell when a list came back full.
            return [endpoint, limit](ServiceArguments& call) {
                return sendAndPrint(*call.connect(), endpoint(limit), call, limit);
            };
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
            // Indexing the first word relies on minimumWords being 1 above.
            return sendAndPrint(*call.connect(), API::club(call.words()[0]), call);
        }));

    // Without a subcommand `clubs` calls the same endpoint as its `list` subcommand, so the two
    // must be changed together to stay equal.
    app::Command clubs =
        clubList("clubs", "List clubs, the club season, wars or tournaments.", &API::clubs);
    clubs.description = "Lists the clubs by place, or with a command the current club season "
                        "and its standings, the latest finished wars between clubs or the latest "
                        "finished club tournaments.";
    // The subcommands' functions read --limit too, but clubList declares no options, so this is
    // where the option is declared for them.
    clubs.options = {limitOption()};
    clubs.subcommandNoun = "list";
    clubs.subcommands = {
        clubList("list", "the clubs by place (the default)", &API::clubs),
        clubList("season", "the current club season and its standings", &API::clubSeason),
        clubList("wars", "the latest finished wars between clubs", &API::clubWars),
        clubList("tournaments", "the latest finished club tournaments", &API::clubTournaments),
    };
    commands.push_back(std::move(clubs));

    // Only the subcommands make a call, so this command is built directly and not by
    // serviceCommand, and it names the service call options itself.
    commands.push_back(app::Command{
        .name = "tiers",
        .summary = "Show a tier board or the overall tier standings.",
        .description = "Shows a mode's tier board or the overall tier standings, of the platform "
                       "group pc unless --platform says otherwise.",
        .options = {platformOption()},
        .programOptions = serviceCallOptions(),
        .subcommands =
            {
                serviceCommand(
                    {.name = "board",
                     .summary = "the tier board of the mode MODE, level by level",
                     .words = "MODE",
                     .minimumWords = 1,
                     .maximumWords = 1,
                     .takes = "a mode"},
                    [](const app::Invocation& invocation) {
                        // The platform is settled from the command line here, with pc as the
                        // fallback, and copied into the function that makes the call; MODE is
                        // taken from the call's words only then. No limit is passed on, since a
                        // board is not asked for a number of rows.
                        return [platform =
                                    invocation.get(platformOption()).value_or(TierPlatform::pc)](
                                   ServiceArguments& call) {
                            return sendAndPrint(*call.connect(),
                                                API::tierBoard(ModeKey(call.words()[0]), platform),
                                                call);
                        };
                    }),
                serviceCommand(
                    {.name = "overall",
                     .summary = "the overall tier standings",
                     .options = {limitOption().withHelp("at most N players (default 20)")}},
                    [](const app::Invocation& invocation) {
                        // The default of 20 in the help text above is written by hand and does not
                        // follow defaultLimit, so a change to one needs a change to the other.
                        const std::int64_t limit =
                            invocation.get(limitOption()).value_or(defaultLimit);
                        return [limit,
                                platform =
                                    invocation.get(platformOption()).value_or(TierPlatform::pc)](
                                   ServiceArguments& call) {
                            // The limit sent to the endpoint and the one given to sendAndPrint
                            // must be the same number, or the note about a full list would be
                            // wrong.
                            return sendAndPrint(*call.connect(), API::tierOverall(platform, limit),
                                                call, limit);
                        };
                    }),
            },
    });
    return commands;
}

} // namespace tovrin::tool
