// tovrin-widgets: hosts the Tovrin widgets on a Linux desktop. It asks the widgets' providers for
// their timelines and shows what they answer.

#include "bar_command.hpp"
#include "error_output.hpp"
#include "gallery_command.hpp"
#include "hosted_widget.hpp"
#include "open_command.hpp"
#include "render_command.hpp"
#include "service_choice.hpp"
#include "timeline_printer.hpp"
#include "tovrin/display_text.hpp"
#include "tovrin/widgets/bundle.hpp"
#include "tovrin/widgets/play_control.hpp"
#include "tovrin/widgets/player_widget.hpp"
#include "tovrin/widgets/server_widget.hpp"
#include "tovrin/widgets/stop_signals.hpp"
#include "url_opener.hpp"
#include "watch_command.hpp"
#include "widget_options.hpp"

#include <clocale>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using namespace tovrin;

constexpr std::string_view usage = R"(Usage: tovrin-widgets [OPTIONS] COMMAND [ARGUMENTS]

Hosts the Tovrin widgets: asks their providers for timelines and shows what they answer.

Commands:
  list             List the widgets of the bundle with their families.
  timeline KIND    Ask the widget's provider for a timeline and print it (KIND: server,
                   or player with --name NAME).
  play [--open]    Press the play control: print the game link it opens (and open it).
  render KIND      Draw one entry of the widget for a family (--family F), in the terminal or
                   into -o FILE.png|FILE.svg.
  watch KIND       Keep the widget's timeline and draw every new entry, as render does.
  bar KIND         The widget's line for a status bar (--format waybar|i3blocks|polybar|text).
  open KIND        Open the widget's tap link, as a touch would (open play presses the control).
  gallery [-o DIR] Draw every widget in every family and every component and surface of the UI
                   kit, light and dark, as PNG files and an index.html in DIR (default ./gallery).

Options:
  --service URL    Use the community service at URL (its API base, e.g. http://127.0.0.1:8080/api/v1/)
                   instead of the production service, signing requests with the token stored for
                   that service (`tovrin token set --service URL`).
  --demo           Start the demo service in this process and use it, with no stored token.
  -h, --help       Show this help; after a command, that command's help.
)";

constexpr std::string_view listUsage = R"(Usage: tovrin-widgets list

Lists the widgets of the bundle: kind, display name, description, families and configuration.
)";

constexpr std::string_view timelineUsage =
    R"(Usage: tovrin-widgets [--service URL | --demo] timeline server
       tovrin-widgets [--service URL | --demo] timeline player [--name NAME]

Asks the provider of the widget for a timeline, as the widget host does, and prints each entry's
date and data and the date after which the host asks again. The player widget follows the player
--name configures (as its widget editor would; without it, no player is configured). SIGINT or
SIGTERM cancels the request and prints nothing.
)";

constexpr std::string_view playUsage = R"(Usage: tovrin-widgets play [--open]

Presses the "Play Tovrin" control: prints the game link that it asks the system to open, which
starts the game with the Tovrin server added to its server list. With --open, the link is handed
to the desktop's opener (xdg-open). Needs no network and no stored token.
)";

constexpr std::string_view galleryUsage = R"(Usage: tovrin-widgets gallery [-o DIR]

Draws the gallery: every widget in every family with the timeline data it shows, with and without
data, and every component and surface of the UI kit in its states, in the light and the dark style
at 2x, as PNG files under DIR/<page>/ and an index.html in DIR that shows them side by side (DIR:
./gallery unless given). Its data and player heads come from a demo service started in this
process; nothing goes to the network.
)";

constexpr std::string_view renderUsage =
    R"(Usage: tovrin-widgets [--service URL | --demo] render KIND [--name N] --family F
           [--scheme light|dark] [--text-size CATEGORY] [--scale S] [-o FILE.png|FILE.svg]
           [--color auto|always|never]

Asks the widget's provider for a timeline and draws its entry as the widget host shows it in
family F, at that family's size on the reference phone with its content margins: home-screen
families (systemSmall, systemMedium) in full colour, lock-screen accessories (accessoryCircular,
accessoryRectangular, accessoryInline) in the lock screen's monochrome style, the play control
(family control) as its button. KIND: server, player (configured with --name) or play.

  --scheme light|dark    the interface style (light unless given)
  --text-size CATEGORY   the text-size setting: xSmall, small, medium, large (the default),
                         xLarge, xxLarge, xxxLarge, AX1 … AX5
  --scale S              pixels per point of a PNG or SVG: 1, 2 or 3 (3 unless given)
  -o FILE                write a .png or .svg file; without it, draw in the terminal
  --color WHEN           colour the terminal drawing: auto (the default: when standard output is
                         a terminal, TERM is set and not dumb, and NO_COLOR is unset or empty),
                         always or never

In the terminal the drawing takes at most the terminal's columns (COLUMNS when standard output
is not a terminal, else 80), keeping its aspect. Without colour its shapes are drawn in block and
shade characters (in ASCII under TERM=dumb) and no escape sequence is written.

SIGINT or SIGTERM cancels the request and draws nothing.
)";

constexpr std::string_view watchUsage =
    R"(Usage: tovrin-widgets [--service URL | --demo] watch KIND [--name N] --family F
           [--scheme light|dark] [--text-size CATEGORY] [--scale S] [-o FILE.png|FILE.svg]
           [--color auto|always|never]

Keeps the widget's timeline as the widget host does: draws its entry (as render does, into FILE or
the terminal), asks the provider again at or after the timeline's reload date and draws every new
timeline. SIGUSR1 asks for a new timeline at once; SIGINT or SIGTERM stops it.

On a terminal each drawing replaces the last on the alternate screen, with the cursor hidden; the
terminal is given back as it was when watching ends. When standard output is not a terminal (or
TERM is dumb), the drawings are written one after another.
)";

constexpr std::string_view barUsage =
    R"(Usage: tovrin-widgets [--service URL | --demo] bar KIND [--name N]
           [--format waybar|i3blocks|polybar|text] [--follow]

Prints the widget's line for a status bar ("Tovrin · 37 online"): for waybar one JSON object per
line with "text", "tooltip" (the medium family's details) and "class" (online, offline or
unconfigured); for i3blocks the full text, the short text and a colour on three lines; for polybar
one line with the dot in its colour; text (the default) the line alone. With --follow it prints a
new line for every timeline, at its reload dates, until SIGINT or SIGTERM; SIGUSR1 asks again at
once. docs/status-bars.md shows each bar's configuration.
)";

constexpr std::string_view openUsage =
    R"(Usage: tovrin-widgets [--service URL | --demo] open KIND [--name N]

Opens the widget's tap link as a touch would, with the desktop's opener (xdg-open): the server
widget opens tovrinmc://home, the player widget tovrinmc://player/NAME; open play presses the play
control, which opens the game with the Tovrin server added (minecraft://…). The link is printed
first. Only tovrinmc:// and minecraft:// links are opened.
)";

struct Invocation {
    std::vector<std::string_view> words; ///< the command and its arguments
    std::optional<std::string> service;
    bool demo = false;
    bool help = false;
    bool open = false;
    std::optional<std::string> output;
    std::optional<std::string> name; ///< the player widget's configuration
    host::WidgetOptions widget;      ///< the widget commands' options
    std::vector<std::string> given;  ///< the command's options given, by name
};

struct UsageError {
    std::string message;
    std::string_view help;
};

/// Where a widget command's option with a value goes, or nullptr for another word.
std::optional<std::string>* widgetOption(host::WidgetOptions& options, std::string_view word) {
    if (word == "--family") {
        return &options.family;
    }
    if (word == "--scheme") {
        return &options.scheme;
    }
    if (word == "--text-size") {
        return &options.textSize;
    }
    if (word == "--scale") {
        return &options.scale;
    }
    if (word == "--format") {
        return &options.format;
    }
    if (word == "--color") {
        return &options.color;
    }
    return nullptr;
}

std::variant<Invocation, UsageError> parse(int argc, char** argv) {
    Invocation invocation;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "-h" || word == "--help") {
            invocation.help = true;
        } else if (word == "--demo") {
            invocation.demo = true;
        } else if (word == "--open") {
            invocation.open = true;
        } else if (word == "--service" || word.starts_with("--service=")) {
            std::string_view url;
            if (word == "--service") {
                if (++i == argc) {
                    return UsageError{"--service needs the service's API base URL", usage};
                }
                url = argv[i];
            } else {
                url = word.substr(std::string_view("--service=").size());
            }
            if (!Credentials::serviceFor(url)) {
                return UsageError{"--service takes an http:// or https:// URL with a host, not \"" +
                                      std::string(url) + "\"",
                                  usage};
            }
            invocation.service = std::string(url);
        } else if (word == "--name" || word.starts_with("--name=")) {
            if (word == "--name") {
                if (++i == argc) {
                    return UsageError{"--name needs the player's name", timelineUsage};
                }
                invocation.name = std::string(argv[i]);
            } else {
                invocation.name = std::string(word.substr(std::string_view("--name=").size()));
            }
            invocation.given.emplace_back("--name");
        } else if (word == "-o" || word == "--output") {
            if (++i == argc) {
                return UsageError{std::string(word) + " needs a file or folder", usage};
            }
            invocation.output = std::string(argv[i]);
            invocation.given.emplace_back("-o");
        } else if (word == "--follow") {
            invocation.widget.follow = true;
            invocation.given.emplace_back("--follow");
        } else if (std::optional<std::string>* value = widgetOption(invocation.widget, word)) {
            if (++i == argc) {
                return UsageError{std::string(word) + " needs a value", usage};
            }
            *value = std::string(argv[i]);
            invocation.given.emplace_back(word);
        } else if (word.starts_with("-") && word.size() > 1) {
            return UsageError{"unknown option " + std::string(word), usage};
        } else {
            invocation.words.push_back(word);
        }
    }
    if (invocation.demo && invocation.service) {
        return UsageError{"--demo and --service exclude each other", usage};
    }
    if (invocation.words.size() > 1) {
        invocation.widget.kind = std::string(invocation.words[1]);
    }
    invocation.widget.name = invocation.name;
    invocation.widget.output = invocation.output;
    return invocation;
}

std::string joined(const std::vector<widgets::WidgetFamily>& families) {
    std::string text;
    for (const auto family : families) {
        text += text.empty() ? "" : ", ";
        text += widgets::familyName(family);
    }
    return text;
}

int list() {
    for (const auto& widget : widgets::TovrinWidgets::widgets()) {
        std::cout << widget.kind << "  \"" << widget.displayName << "\"\n  " << widget.description
                  << "\n  families: " << joined(widget.families) << '\n';
        if (widget.configuration.intent.empty()) {
            std::cout << "  configuration: none\n";
        } else {
            std::cout << "  configuration: " << widget.configuration.intent;
            for (const auto& parameter : widget.configuration.parameters) {
                std::cout << " (" << parameter.name << ": text, default \""
                          << parameter.defaultValue << "\")";
            }
            std::cout << '\n';
        }
    }
    return 0;
}

host::ServiceChoice chooseService(const Invocation& invocation) {
    if (invocation.demo) {
        return host::ServiceChoice::demo();
    }
    if (invocation.service) {
        return host::ServiceChoice(*invocation.service);
    }
    return host::ServiceChoice();
}

/// Asks a provider for its timeline (`ask` starts the request) and prints it whole, after the
/// heading, once it has arrived; prints nothing when `signals` stopped it first.
template <class Entry, class Ask>
int printAnsweredTimeline(Ask&& ask, std::string_view kind, const std::string& baseURL,
                          double reloadInterval, const widgets::StopSignals& signals) {
    const auto timeline = host::awaitAnswer<widgets::Timeline<Entry>>(
        std::forward<Ask>(ask), signals.token(), std::chrono::milliseconds(700), baseURL);
    if (!timeline) {
        return signals.exitStatus();
    }
    std::cout << "Timeline of the \"" << kind << "\" widget (" << displayText(baseURL) << ")\n";
    host::printTimeline(std::cout, *timeline, timeline->reloadAfter - Seconds{reloadInterval});
    return 0;
}

int timeline(const Invocation& invocation, std::string_view kind,
             const widgets::StopSignals& signals) {
    const bool server = kind == widgets::ServerWidget::kind;
    const bool player = kind == widgets::PlayerWidget::kind;
    if (!server && !player) {
        const bool known = widgets::TovrinWidgets::widget(kind) != nullptr;
        host::printError((known ? "the widget \"" + std::string(kind) + "\" has no timeline"
                                : "no widget of kind \"" + std::string(kind) + "\"") +
                         "; kinds with a timeline: server, player");
        return 2;
    }
    if (server && invocation.name) {
        host::printError("--name configures the player widget only");
        return 2;
    }
    const host::ServiceChoice service = chooseService(invocation);
    const std::string& baseURL = service.client()->baseURL();
    widgets::TaskRunner tasks;
    if (server) {
        const widgets::ServerProvider provider(service.client(), tasks);
        return printAnsweredTimeline<widgets::ServerEntry>(
            [&](auto completion) { return provider.getTimeline({}, completion); }, kind, baseURL,
            widgets::ServerProvider::reloadInterval, signals);
    }
    const widgets::PlayerProvider provider(service.client(), tasks);
    const widgets::PlayerIntent configuration{invocation.name.value_or("")};
    return printAnsweredTimeline<widgets::PlayerEntry>(
        [&](auto completion) { return provider.timeline(configuration, {}, completion); }, kind,
        baseURL, widgets::PlayerProvider::reloadInterval, signals);
}

int play(bool open) {
    const widgets::OpenURLResult result = widgets::OpenTovrin::perform();
    std::cout << result.url << '\n';
    if (!open) {
        return 0;
    }
    constexpr std::string_view schemes[] = {"minecraft"};
    if (const auto opened = host::openURL(result.url, schemes); !opened) {
        host::printError(opened.error());
        return 1;
    }
    return 0;
}

/// A command of the host: its help, how many arguments it takes, the options it accepts (by name,
/// space-separated) and what it runs. A command that waits for the service runs with
/// StopSignals, so that SIGINT and SIGTERM cancel what it waits for and end it at once.
struct HostCommand {
    std::string_view name;
    std::string_view usage;
    std::size_t arguments;
    std::string_view argumentsText;
    int (*run)(const Invocation&);
    std::string_view options = "";
    int (*runStoppable)(const Invocation&, const widgets::StopSignals&) = nullptr;
};

constexpr std::string_view drawingOptions =
    "--name --family --scheme --text-size --scale -o --color";

const HostCommand* findCommand(std::string_view name) {
    static constexpr HostCommand commands[] = {
        {"list", listUsage, 0, "no arguments", [](const Invocation&) { return list(); }},
        {"timeline", timelineUsage, 1, "one widget kind", nullptr, "--name",
         [](const Invocation& invocation, const widgets::StopSignals& signals) {
             return timeline(invocation, invocation.words[1], signals);
         }},
        {"play", playUsage, 0, "no arguments",
         [](const Invocation& invocation) { return play(invocation.open); }},
        {"gallery", galleryUsage, 0, "no arguments but -o DIR",
         [](const Invocation& invocation) {
             return host::runGallery(invocation.output.value_or("gallery"));
         },
         "-o"},
        {"render", renderUsage, 1, "one widget kind", nullptr, drawingOptions,
         [](const Invocation& invocation, const widgets::StopSignals& signals) {
             return host::runRender(
                 invocation.widget, [&] { return chooseService(invocation); }, signals);
         }},
        {"watch", watchUsage, 1, "one widget kind", nullptr, drawingOptions,
         [](const Invocation& invocation, const widgets::StopSignals& signals) {
             return host::runWatch(
                 invocation.widget, [&] { return chooseService(invocation); }, signals);
         }},
        {"bar", barUsage, 1, "one widget kind", nullptr, "--name --format --follow",
         [](const Invocation& invocation, const widgets::StopSignals& signals) {
             return host::runBar(
                 invocation.widget, [&] { return chooseService(invocation); }, signals);
         }},
        {"open", openUsage, 1, "one widget kind",
         [](const Invocation& invocation) {
             return host::runOpen(invocation.widget, [&] { return chooseService(invocation); });
         },
         "--name"},
    };
    for (const HostCommand& command : commands) {
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    // Texts of the string tables in the user's language; numbers keep the C locale's form.
    std::setlocale(LC_MESSAGES, "");
    const auto parsed = parse(argc, argv);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        host::printError(error->message);
        std::cerr << '\n' << error->help;
        return 2;
    }
    const auto& invocation = std::get<Invocation>(parsed);
    const auto& words = invocation.words;
    const std::string_view command = words.empty() ? "" : words[0];

    if (const HostCommand* found = findCommand(command)) {
        if (invocation.help) {
            std::cout << found->usage;
            return 0;
        }
        const std::size_t arguments = words.size() - 1;
        if (arguments != found->arguments) {
            std::cerr << "tovrin-widgets: " << command << " takes " << found->argumentsText
                      << "\n\n"
                      << found->usage;
            return 2;
        }
        if (invocation.open && command != "play") {
            std::cerr << "tovrin-widgets: --open goes with the play command\n\n" << usage;
            return 2;
        }
        for (const std::string& option : invocation.given) {
            const std::string_view accepted = found->options;
            bool known = false;
            for (std::size_t at = 0; at < accepted.size();) {
                const std::size_t end = std::min(accepted.find(' ', at), accepted.size());
                known = known || accepted.substr(at, end - at) == option;
                at = end + 1;
            }
            if (!known) {
                std::cerr << "tovrin-widgets: " << command << " takes no " << option
                          << " option\n\n"
                          << found->usage;
                return 2;
            }
        }
        try {
            if (found->runStoppable != nullptr) {
                // Before any other thread starts, so that only its own reads the two signals.
                const widgets::StopSignals signals;
                return found->runStoppable(invocation, signals);
            }
            return found->run(invocation);
        } catch (const std::exception& failure) {
            host::printError(failure.what());
            return 1;
        }
    }
    if (invocation.open) {
        std::cerr << "tovrin-widgets: --open goes with the play command\n\n" << usage;
        return 2;
    }
    if (invocation.help || command.empty()) {
        (invocation.help ? std::cout : std::cerr) << usage;
        return invocation.help ? 0 : 2;
    }
    host::printError("unknown command \"" + std::string(command) + "\"");
    std::cerr << '\n' << usage;
    return 2;
}
