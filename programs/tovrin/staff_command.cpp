/*
 * Builds the `staff` command as a table of tools, each of which turns its words into one
 * API::Staff endpoint. The helper tool() gives every row the same path: serviceCommand reads the
 * common options, then the action connects, builds the endpoint from the words and passes it to
 * sendAndPrint. The rows index their words without checking how many there are, so they depend on
 * the word counts declared beside them. Words that must be a number or one of a few choices are
 * checked in the row's own function, before the call is sent.
 */
#include "service_call.hpp"
#include "service_commands.hpp"
#include "tovrin/api/staff.hpp"

#include <charconv>

namespace tovrin::tool {

namespace {

// Reads the whole of `text` as a decimal number or throws app::UsageError. `what` opens the
// message: idOf("x", "a test") says that a test is a number, not "x".
std::int64_t idOf(std::string_view text, std::string_view what) {
    std::int64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The first check catches empty text, text that does not start with a number and values too
    // large for 64 bits. The second catches a rest: "12a" parses as 12 but stops at the 'a', so it
    // is refused.
    if (error != std::errc{} || end != text.data() + text.size()) {
        throw app::UsageError(std::string(what) + " is a number, not \"" + std::string(text) +
                              "\"");
    }
    return id;
}

/// A staff tool: its words, and the call it makes of them.
template <class Call>
app::Command tool(std::string name, std::string words, std::size_t count, std::string takes,
                  std::string summary, Call call) {
    // The same count serves as minimum and maximum, so a tool takes exactly that many words unless
    // the caller changes a bound afterwards.
    return serviceCommand({.name = std::move(name),
                           .summary = std::move(summary),
                           .words = std::move(words),
                           .minimumWords = count,
                           .maximumWords = count,
                           .takes = std::move(takes)},
                          [call](ServiceArguments& arguments) {
                              // The words are turned into an endpoint only when the action runs,
                              // so a UsageError from `call` comes then and not while the command
                              // line is read. The client that connect() returns lives until the
                              // end of this statement, which covers the whole sending and
                              // printing.
                              return sendAndPrint(*arguments.connect(), call(arguments.words()),
                                                  arguments);
                          });
}

using Words = std::vector<std::string>;

} // namespace

app::Command staffCommand() {
    // Built outside the table because its word is optional: tool() sets both bounds to 1, and the
    // minimum is then lowered to 0. That is why its function has to allow for an empty list.
    app::Command players = tool("players", "[TEXT]", 1, "at most the text to search for",
                                "search players (every player without TEXT)", [](const Words& w) {
                                    return API::Staff::players(w.empty() ? "" : w[0]);
                                });
    players.minimumWords = 0;
    app::Command tests = tool("tests", "[mine|all]", 1, "mine or all",
                              "the latest tier tests (everyone's unless mine)", [](const Words& w) {
                                  // Without this check a misspelt "mine" would quietly list
                                  // everyone's tests, since the comparison below is true for the
                                  // exact word alone. No word and "all" both ask for everyone's.
                                  if (!w.empty() && w[0] != "mine" && w[0] != "all") {
                                      throw app::UsageError("staff tests takes mine or all");
                                  }
                                  return API::Staff::tests(!w.empty() && w[0] == "mine");
                              });
    tests.minimumWords = 0;
    // The group itself makes no call. It names the service options as its own, and serviceCommand
    // names them again for each tool.
    return app::Command{
        .name = "staff",
        .summary = "Use the staff tools.",
        .description = "The staff tools, signed with your session; the service decides what your "
                       "role may do.",
        .programOptions = serviceCallOptions(),
        .subcommands =
            {
                tool("me", "", 0, "", "your staff record",
                     [](const Words&) { return API::Staff::me(); }),
                tool("overview", "", 0, "", "your overview",
                     [](const Words&) { return API::Staff::overview(); }),
                tool("team", "", 0, "", "the staff team",
                     [](const Words&) { return API::Staff::team(); }),
                tool("ranks", "", 0, "", "the ranks",
                     [](const Words&) { return API::Staff::ranks(); }),
                std::move(players),
                tool("player", "NAME", 1, "a player's name",
                     "a player's card: punishments, linked accounts, tiers",
                     [](const Words& w) { return API::Staff::player(w[0]); }),
                tool("punish", "NAME TYPE DURATION REASON", 4,
                     "a player's name, a type, a duration and a reason",
                     "punish a player (e.g. ban 7d \"griefing\")",
                     [](const Words& w) { return API::Staff::punish(w[0], w[1], w[2], w[3]); }),
                tool("pardon", "NAME TYPE", 2, "a player's name and the type of punishment to lift",
                     "lift a punishment",
                     [](const Words& w) { return API::Staff::pardon(w[0], w[1]); }),
                tool("set-rank", "NAME RANK", 2, "a player's name and a rank",
                     "give a player a rank",
                     [](const Words& w) { return API::Staff::setRank(w[0], w[1]); }),
                tool("queue", "", 0, "", "the tier-test queue",
                     [](const Words&) { return API::Staff::tierQueue(); }),
                std::move(tests),
                tool("testers", "", 0, "", "the testers",
                     [](const Words&) { return API::Staff::testers(); }),
                tool("reviews", "", 0, "", "the tests awaiting review",
                     [](const Words&) { return API::Staff::reviews(); }),
                tool("review", "ID approve|reject", 2, "a test's number and approve or reject",
                     "decide on a test awaiting review",
                     [](const Words& w) {
                         // The endpoint takes a yes or no, so the word is checked first: with the
                         // comparison below alone, a misspelt "aprove" would count as a rejection.
                         if (w[1] != "approve" && w[1] != "reject") {
                             throw app::UsageError("staff review takes approve or reject, not \"" +
                                                   w[1] + "\"");
                         }
                         // For example, the words "12 approve" become review(12, true), and "12
                         // reject" becomes review(12, false).
                         return API::Staff::review(idOf(w[0], "a test"), w[1] == "approve");
                     }),
                tool("place", "NAME BOARD pc|pe TIER", 4,
                     "a player's name, a board, a platform (pc or pe) and a tier",
                     "place a player in a tier (e.g. HT3) of a board",
                     [](const Words& w) {
                         // The platform is read with the same words the service's JSON uses, and
                         // an unknown one gives no value. The board and the tier are not checked
                         // here; they go into the call as typed.
                         const auto platform = json::fromWire<TierPlatform>(w[2]);
                         if (!platform) {
                             throw app::UsageError("the platform is pc or pe, not \"" + w[2] +
                                                   "\"");
                         }
                         return API::Staff::place(w[0], ModeKey(w[1]), *platform, w[3]);
                     }),
                tool("remove-placement", "ID", 1, "a placement's number", "remove a tier placement",
                     [](const Words& w) {
                         // The number follows idOf's rule, so "15x" is refused instead of removing
                         // placement 15.
                         return API::Staff::removePlacement(idOf(w[0], "a placement"));
                     }),
            },
        .subcommandNoun = "tool",
    };
}

} // namespace tovrin::tool
