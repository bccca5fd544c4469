/*
 * Maps the first word of a staff command to one staff endpoint and sends it. The chain of tool
 * names checks the number of words for the chosen tool, converts identifiers, platforms and
 * decisions, and passes the endpoint to a shared sender that connects and prints the answer. Words
 * are checked before a connection is made, so mistakes caught here reach runServiceCommand as
 * usage errors with nothing sent.
 */
#include "service_call.hpp"
#include "service_commands.hpp"
#include "tovrin/api/staff.hpp"

#include <array>
#include <charconv>

namespace tovrin::tool {

namespace {

// The staff tools have no options of their own, so even --limit is refused here as unknown.
constexpr std::array<std::string_view, 0> noOptions{};

// Accepts the text only if the whole of it is a number that fits 64 bits; "7x" is refused rather
// than read as 7. `what` opens the error message, as in "a test is a number".
std::int64_t idOf(std::string_view text, std::string_view what) {
    std::int64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc{} || end != text.data() + text.size()) {
        throw UsageError{std::string(what) + " is a number, not \"" + std::string(text) + "\""};
    }
    return id;
}

int run(ServiceArguments& call) {
    const auto& words = call.words();
    if (words.empty()) {
        throw UsageError{"staff needs a tool"};
    }
    const std::string_view tool = words[0];
    // The tool's own name is left out of the count: "pardon NAME TYPE" has three words and a count
    // of 2, with the arguments at words[1] and words[2].
    const std::size_t count = words.size() - 1;
    // Has to run before a branch indexes words, since its exception is what keeps a short command
    // line from being read past its end.
    const auto expect = [&](std::size_t wanted, std::string_view arguments) {
        if (count != wanted) {
            throw UsageError{"staff " + std::string(tool) + " takes " + std::string(arguments)};
        }
    };
    // Generic because the endpoints carry different record types. The endpoint is built before
    // this is entered, so a number refused by idOf throws before connect() is called.
    const auto send = [&](const auto& endpoint) {
        return sendAndPrint(*call.connect(), endpoint, call);
    };
    if (tool == "me") {
        expect(0, "no arguments");
        return send(API::Staff::me());
    }
    if (tool == "overview") {
        expect(0, "no arguments");
        return send(API::Staff::overview());
    }
    if (tool == "team") {
        expect(0, "no arguments");
        return send(API::Staff::team());
    }
    if (tool == "ranks") {
        expect(0, "no arguments");
        return send(API::Staff::ranks());
    }
    if (tool == "players") {
        if (count > 1) {
            throw UsageError{"staff players takes at most the text to search for"};
        }
        // words[1] is read only when the text was given; the count check above has already ruled
        // out more than one argument.
        return send(API::Staff::players(count == 1 ? words[1] : ""));
    }
    if (tool == "player") {
        expect(1, "a player's name");
        return send(API::Staff::player(words[1]));
    }
    if (tool == "punish") {
        // The reason must arrive as a single word, so one with spaces needs quotes in the shell:
        // an unquoted two-word reason makes the count 5 and is refused.
        expect(4, "a player's name, a type, a duration and a reason");
        return send(API::Staff::punish(words[1], words[2], words[3], words[4]));
    }
    if (tool == "pardon") {
        expect(2, "a player's name and the type of punishment to lift");
        return send(API::Staff::pardon(words[1], words[2]));
    }
    if (tool == "set-rank") {
        expect(2, "a player's name and a rank");
        return send(API::Staff::setRank(words[1], words[2]));
    }
    if (tool == "queue") {
        expect(0, "no arguments");
        return send(API::Staff::tierQueue());
    }
    if (tool == "tests") {
        // The count is tested before words[1] is compared, so the command without an argument
        // passes without reading it.
        if (count > 1 || (count == 1 && words[1] != "mine" && words[1] != "all")) {
            throw UsageError{"staff tests takes mine or all"};
        }
        // The flag is true just for "mine"; "all" and no argument give the same request.
        return send(API::Staff::tests(count == 1 && words[1] == "mine"));
    }
    if (tool == "testers") {
        expect(0, "no arguments");
        return send(API::Staff::testers());
    }
    if (tool == "reviews") {
        expect(0, "no arguments");
        return send(API::Staff::reviews());
    }
    if (tool == "review") {
        expect(2, "a test's number and approve or reject");
        // The decision is sent as a boolean in which false means reject, so other words must be
        // stopped here; otherwise a misspelt "aprove" would be sent as a rejection.
        if (words[2] != "approve" && words[2] != "reject") {
            throw UsageError{"staff review takes approve or reject, not \"" +
                             std::string(words[2]) + "\""};
        }
        return send(API::Staff::review(idOf(words[1], "a test"), words[2] == "approve"));
    }
    if (tool == "place") {
        expect(4, "a player's name, a board, a platform (pc or pe) and a tier");
        // The platform is converted here and can fail as a usage error, while the board and the
        // tier are passed on as typed.
        const auto platform = json::fromWire<TierPlatform>(words[3]);
        if (!platform) {
            throw UsageError{"the platform is pc or pe, not \"" + std::string(words[3]) + "\""};
        }
        return send(
            API::Staff::place(words[1], ModeKey(std::string(words[2])), *platform, words[4]));
    }
    if (tool == "remove-placement") {
        expect(1, "a placement's number");
        return send(API::Staff::removePlacement(idOf(words[1], "a placement")));
    }
    // Reached when no name matched, because each branch above either returns or throws. A new tool
    // therefore needs its branch before this line and its own entry in the usage text.
    throw UsageError{"unknown staff tool \"" + std::string(tool) + "\""};
}

} // namespace

int staffCommand(std::span<const std::string_view> arguments) {
    const std::string usage = R"(Usage: tovrin staff TOOL [ARGUMENTS] [OPTIONS]

The staff tools, signed with your session; the service decides what your role may do.

  me | overview | team | ranks       your staff record, your overview, the team, the ranks
  players [TEXT]                     search players (every player without TEXT)
  player NAME                        a player's card: punishments, linked accounts, tiers
  punish NAME TYPE DURATION REASON   punish a player (e.g. ban 7d "griefing")
  pardon NAME TYPE                   lift a punishment
  set-rank NAME RANK                 give a player a rank
  queue | testers | reviews          the tier-test queue, the testers, tests awaiting review
  tests [mine|all]                   the latest tier tests (everyone's unless mine)
  review ID approve|reject           decide on a test awaiting review
  place NAME BOARD pc|pe TIER        place a player in a tier (e.g. HT3) of a board
  remove-placement ID                remove a tier placement

)" + std::string(serviceOptionsHelp);
    // The handler is a named function rather than a lambda as in the player commands;
    // runServiceCommand takes either, since the handler's type is a template parameter.
    return runServiceCommand(arguments, noOptions, usage, run);
}

} // namespace tovrin::tool
