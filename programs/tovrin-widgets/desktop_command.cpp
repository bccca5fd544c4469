/*
 * Implements `desktop` and its subcommands: add, list and remove work on the placement file,
 * autostart writes or removes a login entry, and the bare command replaces this process with the
 * desktop host. The changing commands take the file's lock, read the whole list, alter it in
 * memory and write it back. Helpers throw when the file cannot be locked, read or written, so a
 * success message is printed only after the write. The command tree at the end binds each command
 * line to an action that runs later.
 */
#include "desktop_command.hpp"

#include "desktop_entry.hpp"
#include "desktop_identity.hpp"
#include "desktop_placements.hpp"
#include "error_output.hpp"
#include "helper_program.hpp"
#include "tovrin/app/choices.hpp"
#include "tovrin/app/given_options.hpp"
#include "tovrin/app/replaced_file.hpp"
#include "tovrin/app/standard_options.hpp"
#include "tovrin/app/text_table.hpp"
#include "tovrin/app/writer_lock.hpp"
#include "tovrin/display_text.hpp"
#include "tovrin/installation.hpp"
#include "widget_options.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <iostream>
#include <unistd.h>
#include <vector>

namespace tovrin::host {

namespace {

/// An option whose value is a whole number from `least` to 100000.
app::Valued<int> wholeNumberOption(std::string names, std::string valueName, std::string help,
                                   int least) {
    app::Option entry{std::move(names), std::move(valueName), std::move(help)};
    // Copied before the entry is moved into the option, because the parser's message needs the
    // name afterwards.
    std::string name(entry.longName());
    return app::Valued<int>(
        std::move(entry),
        [name = std::move(name), least](std::string_view text) -> std::expected<int, std::string> {
            int value = 0;
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), value);
            // from_chars stops at the first character that is no digit, so the end is compared
            // too: "24px" yields 24 but stops at the p and is refused. Empty text and numbers too
            // big for an int come back as errors, and "-1" parses but falls below a least of 0.
            if (error != std::errc{} || end != text.data() + text.size() || value < least ||
                value > 100000) {
                return std::unexpected(name + " takes a whole number from " +
                                       std::to_string(least) + " to 100000, not \"" +
                                       std::string(text) + "\"");
            }
            return value;
        });
}

const app::Valued<ScreenPlace>& placeOption() {
    static const app::Valued<ScreenPlace> option = [] {
        // The accepted words come from screenPlaces(), so a place added there is accepted here and
        // named in the help without another change.
        const app::Choices<ScreenPlace> places = [] {
            std::vector<std::pair<std::string, ScreenPlace>> named;
            for (const auto& [place, name] : screenPlaces()) {
                named.emplace_back(std::string(name), place);
            }
            return app::Choices<ScreenPlace>(std::move(named));
        }();
        return app::choiceOption("--at", places,
                                 "where: " + places.list() + " (top-right unless given)", "PLACE",
                                 "one of " + places.list());
    }();
    return option;
}

const app::Valued<int>& marginOption() {
    static const app::Valued<int> option = wholeNumberOption(
        "--margin", "PX", "logical pixels from the monitor's edges (24 unless given)", 0);
    return option;
}

const app::Valued<int>& monitorOption() {
    static const app::Valued<int> option = wholeNumberOption(
        "--monitor", "N", "the monitor by index, 0 the first (0 unless given)", 0);
    return option;
}

const app::Flag& removeOption() {
    static const app::Flag option("--remove", "remove the entry instead");
    return option;
}

/// The lock of the placement file, held by a command that changes it from its read on.
app::WriterLock lockOrThrow(const std::filesystem::path& file) {
    // The lock lives in the returned object. A caller has to keep it in a named variable until its
    // write is done; a discarded result would release it at once.
    auto lock = app::WriterLock::take(file);
    if (!lock) {
        throw std::runtime_error(lock.error());
    }
    return std::move(*lock);
}

std::vector<Placement> placementsOrThrow(const std::filesystem::path& file) {
    auto placements = readPlacements(file);
    // A file that cannot be read must not pass for an empty list: add and remove write back what
    // they read, and would replace every placement in it.
    if (!placements) {
        throw std::runtime_error(placements.error() + " (mend or remove the file)");
    }
    return std::move(*placements);
}

void write(const std::filesystem::path& file, const std::vector<Placement>& placements) {
    if (const auto written = writePlacements(file, placements); !written) {
        throw std::runtime_error(written.error());
    }
}

/// The placement `desktop add` asks for, or a UsageError saying what is wrong with it.
Placement placementOf(const app::Invocation& invocation) {
    Placement placement;
    const auto family = invocation.get(familyOption());
    placement.kind = invocation.words().at(0);
    placement.name = invocation.get(nameOption());
    placement.at = invocation.get(placeOption()).value_or(placement.at);
    // One margin serves both axes: `--margin 40` gives 40 across and 40 down. Without the option
    // both take the initial horizontal margin.
    placement.marginX = placement.marginY =
        invocation.get(marginOption()).value_or(placement.marginX);
    placement.monitor = invocation.get(monitorOption()).value_or(0);
    // The option parser accepts a command line without a family, so the requirement is enforced
    // here.
    if (!family) {
        throw app::UsageError("--family F is needed: " +
                              app::Choices<widgets::WidgetFamily>::ofWireNames().alternatives());
    }
    placement.family = *family;
    // Kind, family and name are checked together, since each may be valid alone and still not fit
    // the others. This happens before the placement file is locked or read.
    if (const auto problem = problemWithWidget(placement.kind, placement.family, placement.name)) {
        throw app::UsageError(*problem);
    }
    return placement;
}

int add(Placement placement) {
    const std::filesystem::path file = placementFile();
    // Held until the function returns. Two adds running at once would otherwise read the same
    // list, choose the same ID, and the later write would drop the earlier widget.
    const app::WriterLock lock = lockOrThrow(file);
    auto placements = placementsOrThrow(file);
    int highest = 0;
    for (const Placement& each : placements) {
        highest = std::max(highest, each.id);
    }
    // One above the highest ID in use, so gaps are not filled: with 1 and 4 placed the next is 5,
    // and an empty list gives 1. Removing the widget with the highest ID makes that number
    // available again.
    placement.id = highest + 1;
    placements.push_back(placement);
    write(file, placements);
    std::cout << "placed widget " << placement.id << ": " << placement.kind << ' '
              << widgets::familyName(placement.family) << " at " << screenPlaceName(placement.at)
              << " of monitor " << placement.monitor << '\n';
    return 0;
}

int list() {
    // Reads without the lock, as nothing is written back.
    const auto placements = placementsOrThrow(placementFile());
    if (placements.empty()) {
        // The hint is for a person at a terminal. A pipe or file gets no output at all, so a
        // script does not take the sentence for a row; the status is 0 either way.
        if (::isatty(STDOUT_FILENO)) {
            std::cout << "No widget is placed; `tovrin-widgets desktop add KIND --family F` "
                         "places one\n";
        }
        return 0;
    }
    using Align = app::TextTable::Align;
    app::TextTable table({{"ID", Align::right},
                          {"Kind"},
                          {"Family"},
                          {"Name", Align::left, true},
                          {"At"},
                          {"Margins"},
                          {"Monitor", Align::right}});
    for (const Placement& placement : placements) {
        // The cells follow the order of the columns above. A widget without a name gets an empty
        // cell, which keeps the later cells under their headings.
        table.addRow({std::to_string(placement.id), placement.kind,
                      std::string(widgets::familyName(placement.family)),
                      placement.name.value_or(""), std::string(screenPlaceName(placement.at)),
                      std::to_string(placement.marginX) + "," + std::to_string(placement.marginY),
                      std::to_string(placement.monitor)});
    }
    table.write(std::cout, app::TableStyle::forDescriptor(STDOUT_FILENO));
    return 0;
}

int remove(const std::string& word) {
    int id = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), id);
    // "7x", "0" and "-3" are all usage errors: the whole word has to be a number, and IDs start at
    // 1. A well-formed ID that is not placed is instead reported below with status 1.
    if (error != std::errc{} || end != word.data() + word.size() || id <= 0) {
        throw app::UsageError("ID is a placed widget's number (`desktop list` shows them), not \"" +
                              word + "\"");
    }
    const std::filesystem::path file = placementFile();
    const app::WriterLock lock = lockOrThrow(file);
    auto placements = placementsOrThrow(file);
    const auto removed = std::erase_if(placements, [&](const Placement& p) { return p.id == id; });
    // Returns before the write, so an unknown ID leaves the file untouched.
    if (removed == 0) {
        printError("no widget " + std::to_string(id) + " is placed (`desktop list` shows them)");
        return 1;
    }
    // The remaining widgets keep their IDs; nothing is renumbered.
    write(file, placements);
    std::cout << "removed widget " << id << '\n';
    return 0;
}

int autostart(bool remove) {
    // Writing and removing build the same path from the application ID, so --remove finds the
    // entry an earlier run wrote, provided the configuration folder is the same.
    const std::filesystem::path entry =
        app::userConfigHome() / "autostart" / (desktopApplicationId() + ".desktop");
    // Handled before the program's path is looked up, so an entry can be removed even when that
    // path is unknown.
    if (remove) {
        return removeDesktopEntry(entry, "autostart entry");
    }
    const std::filesystem::path program = installation::runningProgram();
    if (program.empty()) {
        printError(
            "cannot tell where this program lives (/proc/self/exe), so no entry can name it");
        return 1;
    }
    // The entry names this program by its path, so it does not depend on the PATH of the login
    // session, and moving the program means writing the entry again. It runs plain `desktop` with
    // no network options, which leaves the service at login to the settings. NoDisplay keeps the
    // entry out of application menus.
    const std::string text = "[Desktop Entry]\nType=Application\nName=Tovrin widgets\n"
                             "Comment=The Tovrin widgets on the desktop\nExec=" +
                             execArgument(program.string()) +
                             " desktop\nTerminal=false\nNoDisplay=true\n"
                             "X-GNOME-Autostart-enabled=true\n";
    if (const auto written = app::replaceFileWhole(entry, text); !written) {
        printError(written.error());
        return 1;
    }
    std::cout << "wrote " << displayText(entry.string()) << '\n';
    return 0;
}

// On success this does not return: execv puts the host in place of this process, which keeps its
// process ID, environment and open standard streams. Signals sent to the command therefore reach
// the host directly. A return value means that the host did not start.
int runHost(const std::vector<std::string>& given) {
    const auto program = desktopHostProgram();
    if (!program) {
        printError(std::string(desktopHostProgramName) +
                   " is not installed beside this program (in " + helperFolders() +
                   "); build "
                   "with -DTOVRIN_DESKTOP=ON, which needs the Debian packages libgtk-3-dev and "
                   "libgtk-layer-shell-dev");
        return 1;
    }
    // Only what this command line gave: the host reads the settings and the placement file in
    // its own environment, which is this one.
    std::vector<std::string> arguments{std::string(desktopHostProgramName)};
    // The options go between the program name and the command word: given `--demo`, the host gets
    // its own name, `--demo`, then desktopHostCommand.
    arguments.insert(arguments.end(), given.begin(), given.end());
    arguments.emplace_back(desktopHostCommand);
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        // These pointers refer to the strings' own buffers, so `arguments` must not grow or change
        // between this loop and execv. A reallocation would leave them dangling.
        argv.push_back(argument.data());
    }
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    // Text still in the stream's buffer would be lost when the process image is replaced.
    std::cout.flush();
    ::execv(program->c_str(), argv.data());
    // Reached only when execv failed, for instance because the file is not executable.
    printError("cannot start " + program->string() + ": " + std::strerror(errno));
    return 1;
}

} // namespace

// Each run function takes what it needs from the invocation and returns an action holding its own
// copies, so the action does not depend on the invocation still existing. The placement file's
// path and the application ID are put into the descriptions while the tree is built.
app::Command desktopCommand() {
    return app::Command{
        .name = "desktop",
        .summary = "Show the placed widgets on the desktop, live and clickable (add, list and "
                   "remove place them).",
        .description =
            "Runs the desktop host: every widget placed with `desktop add` is shown on the "
            "desktop in a window of its own (on Wayland a layer surface below the windows, on X11 "
            "a desktop window on every workspace), drawn at the monitor's scale in the desktop's "
            "light or dark style, and kept live: its placeholder at once, then its timeline, asked "
            "again at its reload date and sooner after a failure. A left click opens the widget's "
            "tap link; a right click opens its menu (Refresh now, Edit name, Size, Remove). The "
            "host follows changes to the placement file (" +
            displayText(placementFile().string()) +
            ") and runs once per session. SIGINT, SIGTERM or SIGHUP ends it. docs/desktop.md says "
            "what "
            "each desktop supports.",
        .programOptions = app::networkOptions().names(),
        .subcommands =
            {
                app::Command{
                    .name = "add",
                    .summary = "Place a widget on the desktop.",
                    .words = "KIND",
                    .minimumWords = 1,
                    .maximumWords = 1,
                    .takes = "one widget kind",
                    .description = "Places a widget of KIND (server, player or play) in family F "
                                   "at a corner or edge of a monitor; widgets at one place stack "
                                   "in a column. Prints the widget's ID.",
                    .options = {familyOption().withHelp(
                                    "the family: systemSmall, systemMedium, accessoryCircular, "
                                    "accessoryRectangular, accessoryInline or control"),
                                nameOption().withHelp("the player the player widget follows "
                                                      "(without it, the `player` setting)"),
                                placeOption(), marginOption(), monitorOption()},
                    .run = [](const app::Invocation& invocation) -> app::Action {
                        // placementOf runs while the action is being made, so a wrong kind, family
                        // or name is reported before any action starts. The lambda then carries a
                        // complete placement except for its ID, which add assigns under the lock.
                        return [placement = placementOf(invocation)] { return add(placement); };
                    }},
                app::Command{.name = "list",
                             .summary = "List the placed widgets.",
                             .description = "Lists the placed widgets with their IDs, as a table "
                                            "(tab-separated into a pipe or a file).",
                             .run = [](const app::Invocation&) -> app::Action { return list; }},
                app::Command{.name = "remove",
                             .summary = "Take a placed widget off the desktop.",
                             .words = "ID",
                             .minimumWords = 1,
                             .maximumWords = 1,
                             .takes = "one widget's ID",
                             .run = [](const app::Invocation& invocation) -> app::Action {
                                 // Only the word is captured here; whether it is a valid ID is
                                 // decided when the action runs.
                                 return [word = invocation.words().at(0)] { return remove(word); };
                             }},
                app::Command{.name = "autostart",
                             .summary = "Start the desktop host at login (an XDG autostart entry).",
                             .description =
                                 "Writes an autostart entry for `tovrin-widgets desktop`, naming "
                                 "this program, into $XDG_CONFIG_HOME/autostart/" +
                                 desktopApplicationId() +
                                 ".desktop; desktops that follow XDG autostart start it at "
                                 "login. With --remove, removes it.",
                             .options = {removeOption()},
                             .run = [](const app::Invocation& invocation) -> app::Action {
                                 // Inside this lambda `remove` is the captured flag and hides the
                                 // function of that name.
                                 return [remove = invocation.given(removeOption())] {
                                     return autostart(remove);
                                 };
                             }},
            },
        .run = [](const app::Invocation& invocation) -> app::Action {
            // Runs when no subcommand is named. It passes on the program options that were given
            // and not their defaults, so the host can still tell an absent option from a given
            // one.
            return [given = app::givenProgramOptions(invocation)] { return runHost(given); };
        }};
}

} // namespace tovrin::host
