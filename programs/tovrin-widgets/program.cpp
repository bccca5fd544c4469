#include "program.hpp"

#include "bar_command.hpp"
#include "desktop_command.hpp"
#include "error_output.hpp"
#include "handler_registration.hpp"
#include "hosted_widget.hpp"
#include "link_handler.hpp"
#include "open_command.hpp"
#include "service_choice.hpp"
#include "timeline_printer.hpp"
#include "tovrin/app/app_link.hpp"
#include "tovrin/app/command_line.hpp"
#include "tovrin/app/given_options.hpp"
#include "tovrin/app/manual_page.hpp"
#include "tovrin/app/settings_command.hpp"
#include "tovrin/app/shell_completion.hpp"
#include "tovrin/app/standard_options.hpp"
#include "tovrin/app/url_opener.hpp"
#include "tovrin/build_settings.hpp"
#include "tovrin/display_text.hpp"
#include "tovrin/json/codec.hpp"
#include "tovrin/widgets/family.hpp"
#include "tovrin/widgets/play_control.hpp"
#include "tovrin/widgets/stop_signals.hpp"
#include "widget_kinds.hpp"
#include "widget_options.hpp"

#include <clocale>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::host {

namespace {

std::string joined(const std::vector<widgets::WidgetFamily>& families) {
    std::string text;
    for (const auto family : families) {
        text += text.empty() ? "" : ", ";
        text += widgets::familyName(family);
    }
    return text;
}

/// The kinds' widgets, in order.
std::vector<widgets::WidgetDescriptor> kindDescriptors() {
    std::vector<widgets::WidgetDescriptor> descriptors;
    forEachKind(
        [&]<class Kind>(std::type_identity<Kind>) { descriptors.push_back(Kind::descriptor()); });
    return descriptors;
}

/// The bundle's widgets as one JSON array (docs/json-output.md).
std::string widgetsJSON() {
    // Every text here is the bundle's own, so each one encodes.
    const auto text = [](std::string_view value) { return *json::encodeText(value); };
    std::string out = "[";
    for (const auto& widget : kindDescriptors()) {
        out += (out.size() > 1 ? "," : "");
        out += "{\"kind\":" + text(widget.kind) + ",\"displayName\":" + text(widget.displayName) +
               ",\"description\":" + text(widget.description) + ",\"families\":[";
        for (std::size_t i = 0; i < widget.families.size(); ++i) {
            out += (i > 0 ? "," : "") + text(widgets::familyName(widget.families[i]));
        }
        out += ']';
        if (!widget.configuration.intent.empty()) {
            out += ",\"configuration\":{\"intent\":" + text(widget.configuration.intent) +
                   ",\"parameters\":[";
            for (std::size_t i = 0; i < widget.configuration.parameters.size(); ++i) {
                const auto& parameter = widget.configuration.parameters[i];
                out += std::string(i > 0 ? "," : "") + "{\"name\":" + text(parameter.name) +
                       ",\"type\":\"text\",\"default\":" + text(parameter.defaultValue) + '}';
            }
            out += "]}";
        }
        out += '}';
    }
    return out + ']';
}

int list(bool asJSON) {
    if (asJSON) {
        std::cout << widgetsJSON() << '\n';
        return 0;
    }
    for (const auto& widget : kindDescriptors()) {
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

/// The configuration of a kind configured by a name (the player widget): --name, else the
/// `player` setting.
std::optional<std::string> playerName(const std::string& kind,
                                      const std::optional<std::string>& name,
                                      const app::Settings& settings) {
    if (name) {
        return name;
    }
    if (kindConfiguration(kind)) {
        return settings.get(app::setting::player);
    }
    return std::nullopt;
}

/// The link the play control opens, to the game server of the settings.
std::string gameLink(const app::Settings& settings) {
    return widgets::OpenTovrin::perform(settings.get(app::setting::gameHost),
                                        settings.get(app::setting::gamePort))
        .url;
}

/// Asks the kind's provider for its timeline and prints it whole, after the heading, once it has
/// arrived; prints nothing when `signals` stopped it first.
template <TimelineKind Kind>
int printAnsweredTimeline(const KindContext& context, bool asJSON,
                          const widgets::StopSignals& signals) {
    const std::string& baseURL = context.client->baseURL();
    const auto timeline = Kind::timeline(context, signals.token(), app::waitingPatience());
    if (!timeline) {
        return signals.exitStatus();
    }
    if (asJSON) {
        const auto document = timelineJSON<Kind>(*timeline, baseURL);
        if (!document) {
            printError("the timeline cannot be written as JSON");
            return 1;
        }
        std::cout << *document << '\n';
        return 0;
    }
    std::cout << "Timeline of the \"" << Kind::name << "\" widget (" << displayText(baseURL)
              << ")\n";
    printTimeline<Kind>(std::cout, *timeline,
                        timeline->reloadAfter - Seconds{Kind::reloadInterval});
    return 0;
}

/// What `timeline` was asked.
struct TimelineRequest {
    std::string kind;
    std::optional<std::string> name;
    bool asJSON;
};

int timeline(const TimelineRequest& request, const NetworkChoice& network,
             const app::Settings& settings, const widgets::StopSignals& signals) {
    const std::string& name = request.kind;
    const auto refused = [&](std::string problem) {
        printError(problem + "; kinds with a timeline: " + timelineKindNames());
        return 2;
    };
    const auto kind = kindNamed(name);
    if (!kind) {
        return refused("no widget of kind \"" + name + "\"");
    }
    return std::visit(
        [&]<class Kind>(std::type_identity<Kind>) {
            if constexpr (!Kind::hasTimeline) {
                return refused("the widget \"" + name + "\" has no timeline");
            } else {
                if (!Kind::configuration && request.name) {
                    printError("--name configures the player widget only");
                    return 2;
                }
                const ServiceChoice service = chooseService(network, settings);
                widgets::TaskRunner tasks;
                const KindContext context{
                    service.client(), tasks, HttpSession::shared(),
                    playerName(request.kind, request.name, settings).value_or(""),
                    gameLink(settings)};
                return printAnsweredTimeline<Kind>(context, request.asJSON, signals);
            }
        },
        *kind);
}

int play(const std::string& link, bool open) {
    const widgets::OpenURLResult result{link};
    std::cout << result.url << '\n';
    if (!open) {
        return 0;
    }
    constexpr std::string_view schemes[] = {"minecraft"};
    if (const auto opened = app::openURL(result.url, schemes); !opened) {
        printError(opened.error());
        return 1;
    }
    return 0;
}

/// A command that asks the service: it takes the network options, and `run` runs it.
app::Command networkCommand(app::Command command, decltype(app::Command::run) run) {
    command.programOptions = app::networkOptions().names();
    command.run = std::move(run);
    return command;
}

/// `timeline`, which waits for the service: it runs with StopSignals, so that the stop signals
/// cancel what it waits for and end it at once.
app::Action timelineCommand(const app::Invocation& invocation) {
    return [request = TimelineRequest{.kind = invocation.words().at(0),
                                      .name = invocation.get(nameOption()),
                                      .asJSON = invocation.given(jsonFlag())},
            network = NetworkChoice::of(invocation)] {
        // The settings are read before the two signals are blocked (see withStopSignals).
        const app::Settings settings = settingsOf(network.service);
        // Before any other thread starts, so that only its own reads the two signals.
        const widgets::StopSignals signals;
        return timeline(request, network, settings, signals);
    };
}

/// A command that draws or shows one widget: its kind is its one word.
app::Command widgetCommand(std::string name, std::string summary, std::string description,
                           std::vector<app::Option> options) {
    const std::vector<std::string> kinds(WidgetKinds::names.begin(), WidgetKinds::names.end());
    return app::Command{.name = std::move(name),
                        .summary = std::move(summary),
                        .words = "KIND",
                        .wordChoices = std::move(kinds),
                        .minimumWords = 1,
                        .maximumWords = 1,
                        .takes = "one widget kind",
                        .description = std::move(description),
                        .options = std::move(options)};
}

const app::Flag& registerOption() {
    static const app::Flag option("--register",
                                  "write a handler entry naming this program into "
                                  "$XDG_DATA_HOME/applications/ and make it your default for "
                                  "tovrinmc:// links (xdg-mime default)");
    return option;
}

const app::Flag& unregisterOption() {
    static const app::Flag option(
        "--unregister", "remove that entry again; links then open with the installed handler, if "
                        "any");
    return option;
}

app::Action openCommand(const app::Invocation& invocation) {
    const bool registering = invocation.given(registerOption());
    const bool unregistering = invocation.given(unregisterOption());
    const auto name = invocation.get(nameOption());
    const NetworkChoice network = NetworkChoice::of(invocation);
    if (registering || unregistering) {
        if (registering && unregistering) {
            throw app::UsageError("--register and --unregister go alone");
        }
        if (!invocation.words().empty() || name) {
            throw app::UsageError(std::string(registering ? "--register" : "--unregister") +
                                  " takes no kind, link or --name");
        }
        return [registering] { return registering ? registerHandler() : unregisterHandler(); };
    }
    if (invocation.words().empty()) {
        throw app::UsageError("open takes one widget kind or tovrinmc:// link");
    }
    const std::string& word = invocation.words().at(0);
    if (!kindNamed(word)) {
        if (!app::hasScheme(word)) {
            throw app::UsageError("no widget of kind \"" + word + "\" (kinds: " + kindNames(", ") +
                                  "), and no tovrinmc:// link");
        }
        if (name) {
            throw app::UsageError("--name configures the player widget, not a link");
        }
        // The companion reads the settings itself: only what this command line gave goes to it.
        return [word, given = app::givenProgramOptions(invocation)] {
            return openAppLink(word, given);
        };
    }
    WidgetOptions options{.kind = word, .name = name};
    return [options, network]() mutable {
        const app::Settings settings = settingsOf(network.service);
        completeFromSettings(options, settings);
        return runOpen(options, [&] { return chooseService(network, settings); });
    };
}

/// What the man page says beyond the commands: where the programs look, how they end, examples.
app::ManualSections manual() {
    const std::string name(programName);
    app::ManualSections manual{
        .environment = app::sharedEnvironment(name),
        .files = app::sharedFiles(name),
        .exitStatus =
            {
                {"0", "the command did what it was asked; watch and bar --follow also when "
                      "SIGINT, SIGTERM or SIGHUP ended them"},
                {"1", "it failed: the service could not be reached or refused, a file could "
                      "not be written, a setting cannot be used (the reason on standard error)"},
                {"2", "bad usage: the message and the command's usage on standard error"},
                {"128 + N", "timeline, render or a single bar line was ended by signal N "
                            "(SIGINT, SIGTERM, SIGHUP) before it printed anything"},
            },
        .examples =
            {
                {name + " --demo render server --family systemSmall",
                 "Draw the server widget in the terminal, from a demo service started in the "
                 "process."},
                {name + " render player --name Steve --family systemMedium --scheme dark -o "
                        "steve.png",
                 "Draw the player widget for Steve into a PNG file."},
                {name + " watch server --family systemSmall -o server.png",
                 "Keep server.png up to date with the server widget until stopped."},
                {name + " bar server --format waybar --follow",
                 "A line for waybar at every new timeline (see its configuration in "
                 "docs/status-bars.md)."},
                {"systemctl --user enable --now " + name + "-watch@server.service",
                 "Keep $XDG_RUNTIME_DIR/tovrin-widgets/server.png drawn while you are logged in, "
                 "through the systemd user unit installed with the program; " +
                     name + "-desktop.service shows the widgets on the desktop."},
            },
        .seeAlso = {"tovrin(1)", "systemctl(1)", "systemd.unit(5)"},
    };
    manual.environment.insert(
        manual.environment.end(),
        {
            {"NO_COLOR", "when set and not empty, the terminal drawing has no colour (unless "
                         "--color always)"},
            {"TERM", "unset or dumb: no colour, and the drawing in ASCII under dumb"},
            {"LANGUAGE", "with LC_ALL, LC_MESSAGES and LANG: the language of the widgets' texts"},
            {"TOVRIN_COMPANION", "the companion window's program that `open LINK` runs, instead "
                                 "of the tovrin-companion installed with this program"},
            {"XDG_RUNTIME_DIR", "the folder (the user's own, 0700) whose tovrin/sign-in.socket "
                                "`open tovrinmc://sign-in?ticket=…` hands the ticket to"},
        });
    return manual;
}

} // namespace

const app::Flag& jsonFlag() {
    static const app::Flag option("--json", "print it as JSON (docs/json-output.md)");
    return option;
}

NetworkChoice NetworkChoice::of(const app::Invocation& invocation) {
    return NetworkChoice{.demo = invocation.given(app::networkOptions().demo),
                         .service = invocation.get(app::networkOptions().service)};
}

app::Settings settingsOf(const std::optional<std::string>& service) {
    app::SettingOptions options;
    if (service) {
        options.emplace(&app::setting::service, *service);
    }
    auto settings = app::Settings::load(options);
    settings.requireUsable();
    return settings;
}

ServiceChoice chooseService(const NetworkChoice& network, const app::Settings& settings) {
    if (network.demo) {
        return ServiceChoice::demo();
    }
    return ServiceChoice::fromSettings(settings);
}

void completeFromSettings(WidgetOptions& options, const app::Settings& settings) {
    options.name = playerName(options.kind, options.name, settings);
    options.gameLink = gameLink(settings);
}

WidgetOptions drawingOptions(const app::Invocation& invocation) {
    WidgetOptions options{.kind = invocation.words().at(0),
                          .name = invocation.get(nameOption()),
                          .family = invocation.get(familyOption())};
    options.scheme = invocation.get(schemeOption()).value_or(options.scheme);
    options.textSize = invocation.get(textSizeOption()).value_or(options.textSize);
    options.scale = invocation.get(scaleOption()).value_or(options.scale);
    options.output = invocation.get(drawingFileOption());
    options.color = invocation.get(app::colourOption()).value_or(options.color);
    return options;
}

WidgetOptions watchingOptions(const app::Invocation& invocation) {
    WidgetOptions options = drawingOptions(invocation);
    options.retryAfter = invocation.get(retryAfterOption());
    return options;
}

WidgetOptions barOptions(const app::Invocation& invocation) {
    WidgetOptions options{.kind = invocation.words().at(0), .name = invocation.get(nameOption())};
    options.format = invocation.get(barFormatOption()).value_or(options.format);
    options.follow = invocation.given(followOption());
    options.retryAfter = invocation.get(retryAfterOption());
    return options;
}

app::Program program(const Drawing& drawing) {
    const std::vector<app::Option> drawnOptions{
        nameOption(),  familyOption(),      schemeOption(),      textSizeOption(),
        scaleOption(), drawingFileOption(), app::colourOption(),
    };
    const app::Flag openFlag("--open", "hand the link to the desktop's opener (xdg-open)");
    return app::Program{
        .name = std::string(programName),
        .version = std::string(build_settings::version),
        .summary = "Hosts the Tovrin widgets: asks their providers for timelines and shows what "
                   "they answer.",
        .options = app::networkOptions().entries(
            "use the community service at URL (its API base, e.g. http://127.0.0.1:8080/api/v1/) "
            "instead of the `service` setting (the production service unless set), signing "
            "requests with the token stored for that service (`tovrin token set --service URL`)",
            "start the demo service in this process and use it, with no stored token"),
        .commands =
            {
                app::Command{.name = "list",
                             .summary = "List the widgets of the bundle with their families.",
                             .description = "Lists the widgets of the bundle: kind, display "
                                            "name, description, families and configuration. "
                                            "With --json, prints them as one JSON array instead "
                                            "(docs/json-output.md).",
                             .options = {jsonFlag()},
                             .run = [](const app::Invocation& invocation) -> app::Action {
                                 return [asJSON = invocation.given(jsonFlag())] {
                                     return list(asJSON);
                                 };
                             }},
                networkCommand(
                    widgetCommand("timeline",
                                  "Ask the widget's provider for a timeline and print it "
                                  "(KIND: server, or player with --name NAME).",
                                  "Asks the provider of the widget for a timeline, as the "
                                  "widget host does, and prints each entry's date and data "
                                  "and the date after which the host asks again, dates in "
                                  "local time. With --json, prints the timeline as one JSON "
                                  "document instead, its dates as ISO-8601 text "
                                  "(docs/json-output.md). SIGINT, SIGTERM or SIGHUP cancels the "
                                  "request and prints nothing.",
                                  {nameOption(), jsonFlag()}),
                    timelineCommand),
                app::Command{
                    .name = "play",
                    .summary = "Press the play control: print the game link it opens (and open "
                               "it).",
                    .description =
                        "Presses the \"Play Tovrin\" control: prints the game link that it asks "
                        "the system to open, which starts the game with the Tovrin server added "
                        "to its server list. Needs no network and no stored token.",
                    .options = {openFlag},
                    .run = [openFlag](const app::Invocation& invocation) -> app::Action {
                        return [open = invocation.given(openFlag)] {
                            return play(gameLink(settingsOf(std::nullopt)), open);
                        };
                    }},
                networkCommand(
                    widgetCommand(
                        "render",
                        "Draw one entry of the widget for a family (--family F), in the "
                        "terminal or into -o FILE.png|FILE.svg.",
                        "Asks the widget's provider for a timeline and draws its entry as "
                        "the widget host shows it in family F, at that family's size on the "
                        "reference phone with its content margins: home-screen families "
                        "(systemSmall, systemMedium) in full colour, lock-screen "
                        "accessories (accessoryCircular, accessoryRectangular, "
                        "accessoryInline) in the lock screen's monochrome style, the play "
                        "control (family control) as its button. KIND: server, player "
                        "(configured with --name) or play.\n\nIn the terminal the drawing "
                        "takes at most the terminal's columns (COLUMNS when standard output is "
                        "not a terminal, else 80), keeping its aspect. Without colour its shapes "
                        "are drawn in block and shade characters (in ASCII under TERM=dumb) and "
                        "no escape sequence is written.\n\nSIGINT, SIGTERM or SIGHUP cancels the "
                        "request and draws nothing.",
                        drawnOptions),
                    drawing.render),
                networkCommand(
                    widgetCommand("watch",
                                  "Keep the widget's timeline and draw every new entry, as "
                                  "render does.",
                                  "Keeps the widget's timeline as the widget host does: "
                                  "draws its entry (as render does, into FILE or the "
                                  "terminal), asks the provider again at or after the "
                                  "timeline's reload date and draws every new timeline. "
                                  "While the service does not answer (and while only the "
                                  "cache answers for it) it asks sooner: SECONDS after such a "
                                  "timeline (15 unless given), then twice as long each time, "
                                  "never later than the reload date. SIGUSR1 asks for a new "
                                  "timeline at once; SIGINT, SIGTERM or SIGHUP stops it.\n\nOn a "
                                  "terminal each drawing replaces the last on the alternate "
                                  "screen, with the cursor hidden; the terminal is given back "
                                  "as it was when watching ends. When standard output is not a "
                                  "terminal (or TERM is dumb), the drawings are written one "
                                  "after another.",
                                  [&] {
                                      auto options = drawnOptions;
                                      options.push_back(retryAfterOption());
                                      return options;
                                  }()),
                    drawing.watch),
                networkCommand(
                    widgetCommand(
                        "bar", "The widget's line for a status bar (--format F).",
                        "Prints the widget's line for a status bar (\"Tovrin · 37 online\"): " +
                            barFormatsHelp() +
                            ". Figures that the cache answered with because the service did not "
                            "are stale: class \"stale\", a dimmed colour, \" (cached)\" after "
                            "the text. docs/status-bars.md shows each bar's configuration.",
                        {nameOption(), barFormatOption(), followOption(), retryAfterOption()}),
                    withStopSignals<barOptions, runBar>),
                [&] {
                    app::Command open = widgetCommand(
                        "open",
                        "Open the widget's tap link, as a touch would, or a tovrinmc:// link (the "
                        "desktop's handler of those links).",
                        "Opens the widget's tap link as a touch would, with the desktop's opener "
                        "(xdg-open): the server widget opens tovrinmc://home, the player widget "
                        "tovrinmc://player/NAME; open play presses the play control, which opens "
                        "the game with the Tovrin server added (minecraft://…). The link is "
                        "printed first. Only tovrinmc:// and minecraft:// links are opened.\n\n"
                        "Given a tovrinmc:// link instead of a kind, it handles the link as the "
                        "companion application does: tovrinmc://home and tovrinmc://player/NAME "
                        "open the companion window (tovrin-companion) on that screen; the sign-in "
                        "page's tovrinmc://sign-in?ticket=… hands the ticket to the waiting "
                        "`tovrin sign-in`, and the window says how the sign-in went. Any other "
                        "link is refused. The desktop entry " +
                            handlerEntryName() +
                            " (installed into share/applications) runs this for every "
                            "tovrinmc:// link; --register writes one for you alone.",
                        {nameOption(), registerOption(), unregisterOption()});
                    open.words = "KIND|LINK";
                    open.minimumWords = 0;
                    open.takes = "one widget kind or tovrinmc:// link";
                    // A sign-in link holds a ticket, which no error repeats.
                    open.secretWords = true;
                    return networkCommand(std::move(open), openCommand);
                }(),
                desktopCommand(),
                app::settingsCommand(),
                app::Command{
                    .name = "gallery",
                    .summary = "Draw every widget in every family and every component and "
                               "surface of the UI kit, light and dark, as PNG files and an "
                               "index.html in DIR (default ./gallery).",
                    .description =
                        "Draws the gallery: every widget in every family with the timeline data "
                        "it shows, with and without data, and every component and surface of the "
                        "UI kit in its states, in the light and the dark style at 2x, as PNG "
                        "files under DIR/<page>/ and an index.html in DIR that shows them side by "
                        "side. Its data and player heads come from a demo service started in this "
                        "process; nothing goes to the network.",
                    .options = {galleryFolderOption()},
                    .run = drawing.gallery},
                app::completionCommand(std::string(programName)),
                app::manualPageCommand(),
                app::checkOptionsCommand(),
            },
        .footer = "Every command answers --help, and `tovrin-widgets help COMMAND` shows its help.",
        .prepare = app::prepareNetwork,
        .manual = manual(),
    };
}

} // namespace tovrin::host
