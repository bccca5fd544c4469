/*
 * Builds the table that describes the whole command line: each command with its words, options,
 * help texts and the function that runs it, together with the manual's sections. Two helpers layer
 * the common parts: one shapes a command around a widget kind, the other adds the network options
 * and the runner. The runners for drawing come in from the caller, so this table does not itself
 * decide which process draws. Nothing is run here; the caller hands the finished value to the
 * command-line code, which parses against it.
 */
#include "program.hpp"

#include "bar_command.hpp"
#include "desktop_command.hpp"
#include "handler_registration.hpp"
#include "list_command.hpp"
#include "open_command.hpp"
#include "play_command.hpp"
#include "timeline_command.hpp"
#include "tovrin/app/manual_page.hpp"
#include "tovrin/app/settings_command.hpp"
#include "tovrin/app/shell_completion.hpp"
#include "tovrin/app/standard_options.hpp"
#include "tovrin/build_settings.hpp"
#include "widget_kinds.hpp"

#include <string>
#include <vector>

namespace tovrin::host {

namespace {

/// A command that asks the service: it takes the network options, and `run` runs it.
app::Command networkCommand(app::Command command, decltype(app::Command::run) run) {
    // These are names of options that stand before the command, as --demo does in `tovrin-widgets
    // --demo render server`. The program's own table below takes its entries from the same
    // networkOptions(), so the names here and the options declared there come from one source. A
    // command built without this helper, such as list, play or gallery, gets no such names here.
    command.programOptions = app::networkOptions().names();
    // This replaces whatever runner the command had; widgetCommand sets none, so its result can be
    // run only after passing through here.
    command.run = std::move(run);
    return command;
}

/// A command that draws or shows one widget: its kind is its one word.
app::Command widgetCommand(std::string name, std::string summary, std::string description,
                           std::vector<app::Option> options) {
    // The choices come from the list of compiled-in kinds, so a kind added there reaches every
    // command built here without a change to this table. The help texts that spell out kinds, such
    // as "KIND: server, or player", are written by hand and do not follow it.
    const std::vector<std::string> kinds(WidgetKinds::names.begin(), WidgetKinds::names.end());
    // Equal minimum and maximum mean exactly one word: `render server` fits, while `render` and
    // `render server player` do not. A command that needs something else changes the fields
    // afterwards, as open does. The runner and the network options are left unset for
    // networkCommand to fill in.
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

/// What the man page says beyond the commands: where the programs look, how they end, examples.
app::ManualSections manual() {
    // A std::string is needed because the examples join the name to literals with +. Taking it
    // from programName keeps the examples and the unit names in step with the program's name.
    const std::string name(programName);
    // The shared sections come from the application library, and what is written out here is
    // particular to this program. The exit statuses describe what the commands return, so a change
    // there has to be carried over: registerHandler, for instance, returns 1 when the entry cannot
    // be written, and openAppLink returns 2 for a link it cannot parse. The examples are plain
    // text that nothing here checks against the options, so a renamed option must be changed in
    // them too.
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
    // These rows are added at the end, so the variables shared with the other programs stay first
    // and in their own order. TOVRIN_COMPANION is the variable that companionProgram reads, where
    // set but empty counts as unset.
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

// The drawing runners are copied into the table, so the argument need not outlive this call. They
// fill three places, render, watch and gallery; the other commands have the same runners whatever
// the caller passes. A caller that hands a command on to another program relies on that program
// reading the same command line by the same table, so options belong here and not in one caller.
app::Program program(const Drawing& drawing) {
    // Render and watch share this list, so an option added here reaches both and their drawings
    // can be asked for in the same way. Its order is kept in both commands. Options that suit just
    // one of them are added at that command, as watch does below.
    const std::vector<app::Option> drawnOptions{
        nameOption(),  familyOption(),      schemeOption(),      textSizeOption(),
        scaleOption(), drawingFileOption(), app::colourOption(),
    };
    // The two long texts given to entries() are the help for choosing a service by URL and for the
    // demo service. Commands that ask the service are wrapped in networkCommand, usually around
    // widgetCommand; the others are written out or come from functions of their own. A new command
    // that uses the network needs that wrapper, or it lacks the option names that go with it. Play
    // reads the settings but asks no service, so it stands without the wrapper.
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
                             .run = listCommand},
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
                    .options = {openFlag()},
                    .run = playCommand},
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
                                      // The shared list is const and is captured by reference, so
                                      // watch extends a copy; render's options stay as they were.
                                      auto options = drawnOptions;
                                      // The wait before asking again has a meaning only for a
                                      // command that keeps asking, so render does not take it.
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
                    // Open starts as a command for one widget kind and then has the fields changed
                    // that a link or a registration needs. Its wordChoices still hold just the
                    // kinds, which is why openCommand itself tests a word first against the kinds
                    // and then for the scheme. The entry's file name in the description comes from
                    // handlerEntryName(), the function that registration uses for the file it
                    // writes, so the two cannot differ.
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
                    // The placeholder for the word in the usage now names both forms, in place of
                    // the KIND set by widgetCommand.
                    open.words = "KIND|LINK";
                    // No word is needed with --register or --unregister, and a count cannot
                    // express that. The limit is therefore lowered to 0 and openCommand checks the
                    // rest: it refuses an empty command line without either flag, and a word given
                    // with one. The maximum stays at 1 from widgetCommand, which matters because
                    // openCommand reads the first word and no other.
                    open.minimumWords = 0;
                    // This wording matches the message that openCommand throws when neither a word
                    // nor a flag is given.
                    open.takes = "one widget kind or tovrinmc:// link";
                    // A sign-in link holds a ticket, which no error repeats.
                    open.secretWords = true;
                    // The network options serve both forms of the word. For a kind, openCommand
                    // makes a NetworkChoice of them and asks the service itself if the widget
                    // needs it; for a link, it passes on what was given, and openAppLink puts that
                    // first on the companion's command line.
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
