/*
 * Defines the command line once and uses it on both sides of a hand-over. program() builds the
 * table from screenCommands, requestOf() turns a parsed invocation into a Request, handOver()
 * writes an invocation back out as words, and readHandOver() parses such words with the same
 * table. Because both sides share the table, a new screen needs its row there and its ScreenKind
 * value.
 */
#include "companion_request.hpp"

#include "tovrin/app/given_options.hpp"
#include "tovrin/app/standard_options.hpp"
#include "tovrin/build_settings.hpp"
#include "widget_options.hpp"

#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace tovrin::companion {

namespace {

struct ScreenCommand {
    ScreenKind screen;
    std::string_view name;
    std::string_view summary;
    std::string_view words;
    std::string_view takes;
};

// An empty third text means the command takes no word; program() derives the word limits from it.
constexpr ScreenCommand screenCommands[] = {
    {ScreenKind::home, "home", "The server's status and the leaderboards of the ladder modes.", "",
     ""},
    {ScreenKind::player, "player", "A player's figures, ladders and latest matches.", "NAME",
     "one player's name"},
    {ScreenKind::notice, "notice", "A window with one message.", "TEXT", "one message"},
};

const app::Valued<ui::InterfaceStyle>& schemeOption() {
    static const app::Valued<ui::InterfaceStyle> option =
        host::schemeOption().withHelp("the interface style (the desktop's unless given)");
    return option;
}

// Matches by name, so it throws for a command that is not in screenCommands, such as the option
// check that program() adds.
const ScreenCommand& screenCommandOf(const app::Invocation& invocation) {
    for (const ScreenCommand& command : screenCommands) {
        if (command.name == invocation.command().name) {
            return command;
        }
    }
    throw std::logic_error("tovrin-companion has no screen " + invocation.command().name);
}

/// std::cout and std::cerr written into one text while it lives.
class CapturedOutput {
public:
    // text_ is declared before the two saved buffers, so it already exists when the streams are
    // pointed at it.
    CapturedOutput()
        : out_(std::cout.rdbuf(text_.rdbuf())), error_(std::cerr.rdbuf(text_.rdbuf())) {}
    ~CapturedOutput() {
        // The streams must get their old buffers back before text_ is destroyed, or later output
        // would go to a dead buffer.
        std::cout.rdbuf(out_);
        std::cerr.rdbuf(error_);
    }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    std::string text() const { return text_.str(); }

private:
    std::ostringstream text_;
    std::streambuf* out_;
    std::streambuf* error_;
};

} // namespace

app::Program program(std::function<app::Action(const app::Invocation&)> run) {
    std::vector<std::string> optionNames = app::networkOptions().names();
    optionNames.emplace_back(schemeOption().entry().longName());
    std::vector<app::Command> commands;
    for (const ScreenCommand& screen : screenCommands) {
        // Minimum and maximum are equal: home takes exactly 0 words, player and notice exactly 1.
        const bool takesWord = !screen.words.empty();
        commands.push_back(app::Command{.name = std::string(screen.name),
                                        .summary = std::string(screen.summary),
                                        .words = std::string(screen.words),
                                        .minimumWords = takesWord ? 1U : 0U,
                                        .maximumWords = takesWord ? 1U : 0U,
                                        .takes = std::string(screen.takes),
                                        .programOptions = optionNames,
                                        .run = run});
    }
    commands.push_back(app::checkOptionsCommand());
    std::vector<app::Option> options = app::networkOptions().entries(
        "the community service's API base URL (the `service` setting unless given)",
        "use a demo service started in the window's process");
    options.push_back(schemeOption());
    return app::Program{
        .name = "tovrin-companion",
        .version = std::string(build_settings::version),
        .summary = "The Tovrin companion window: the server's status and leaderboards, a "
                   "player's figures, and the notices of the tovrinmc:// links. One window per "
                   "session: a later invocation shows its screen in it.",
        .options = std::move(options),
        .commands = std::move(commands),
        .prepare = app::prepareNetwork};
}

Request requestOf(const app::Invocation& invocation) {
    return Request{.screen = screenCommandOf(invocation).screen,
                   .subject = invocation.words().empty() ? "" : invocation.words().front(),
                   .service = invocation.get(app::networkOptions().service),
                   .demo = invocation.given(app::networkOptions().demo),
                   .scheme = invocation.get(schemeOption()).transform([](ui::InterfaceStyle style) {
                       return std::string(host::schemes().nameOf(style));
                   })};
}

std::vector<std::string> handOver(const app::Invocation& invocation) {
    std::vector<std::string> words = app::givenProgramOptions(invocation);
    words.push_back(invocation.command().name);
    if (!invocation.words().empty()) {
        // A player named "--demo" is sent as player, --, --demo, so the reader takes the name as a
        // word and not as the option.
        words.emplace_back("--");
        words.insert(words.end(), invocation.words().begin(), invocation.words().end());
    }
    return words;
}

std::expected<Request, Refusal> readHandOver(const std::vector<std::string>& words) {
    std::optional<Request> request;
    app::Program table = program([&](const app::Invocation& invocation) -> app::Action {
        // The request is built while the invocation is at hand and copied into the action; the
        // outer variable is filled only when that action runs. It therefore stays empty after a
        // usage error, a help request or the option check, and this is how the code below tells a
        // refusal.
        return [&request, read = requestOf(invocation)] {
            request = read;
            return 0;
        };
    });
    // Drops the network preparation, so reading another invocation's words does not apply its
    // options to this running process.
    table.prepare = {};
    std::vector<const char*> argv{"tovrin-companion"};
    for (const std::string& word : words) {
        // These pointers borrow from words, which outlives the call that reads them.
        argv.push_back(word.c_str());
    }
    // What the table says goes back to the invocation that handed the words over.
    const CapturedOutput output;
    const int status = app::runCommandLine(table, static_cast<int>(argv.size()), argv.data());
    if (!request) {
        // The text is copied into the refusal before output is destroyed and the streams are
        // restored.
        return std::unexpected(Refusal{status, output.text()});
    }
    return std::move(*request);
}

} // namespace tovrin::companion
