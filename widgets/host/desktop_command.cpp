/*
 * Carries out the `desktop` command: its subcommands edit the list of placements or an autostart
 * entry, and the bare command turns this process into the desktop host. Adding and removing share
 * one path: check the arguments, take the file's lock, read the whole list, change it in memory
 * and write it back. The helpers turn failures into exceptions, UsageError for a bad argument and
 * runtime_error for the file, while other failures are printed and end in status 1.
 */
#include "desktop_command.hpp"

#include "desktop_entry.hpp"
#include "desktop_placements.hpp"
#include "error_output.hpp"
#include "helper_program.hpp"
#include "tovrin/app/given_options.hpp"
#include "tovrin/app/replaced_file.hpp"
#include "tovrin/app/text_table.hpp"
#include "tovrin/app/writer_lock.hpp"
#include "tovrin/build_settings.hpp"
#include "tovrin/display_text.hpp"
#include "tovrin/installation.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <iostream>
#include <unistd.h>
#include <vector>

namespace tovrin::host {

namespace {

constexpr std::string_view hostProgramName = "tovrin-widgets-desktop";

/// A whole number of at least `least`, or a UsageError naming the option.
int wholeNumber(const app::Invocation& invocation, std::string_view option, int fallback,
                int least) {
    const auto text = invocation.value(option);
    // The fallback is returned as it is, without the range check.
    if (!text) {
        return fallback;
    }
    int value = 0;
    // from_chars stops at the first character that is no digit, so the end has to be checked too:
    // "24px" parses as 24 with `end` at the p and is refused. A number too large for int sets the
    // error, and "-1" parses but falls below `least`.
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc{} || end != text->data() + text->size() || value < least ||
        value > 100000) {
        throw app::UsageError(std::string(option) + " takes a whole number from " +
                              std::to_string(least) + " to 100000, not \"" + *text + "\"");
    }
    return value;
}

/// The lock of the placement file, held by a command that changes it from its read on.
app::WriterLock lockOrThrow(const std::filesystem::path& file) {
    auto lock = app::WriterLock::take(file);
    if (!lock) {
        throw std::runtime_error(lock.error());
    }
    return std::move(*lock);
}

// The placed widgets, or a runtime_error that also tells the user what to do with the file.
// Throwing here keeps add and remove from writing a new list over a file they could not read.
std::vector<Placement> placementsOrThrow(const std::filesystem::path& file) {
    auto placements = readPlacements(file);
    if (!placements) {
        throw std::runtime_error(placements.error() + " (mend or remove the file)");
    }
    return std::move(*placements);
}

// Writes the whole list, so the caller must pass every placement that is to stay, not just the
// changed one.
void write(const std::filesystem::path& file, const std::vector<Placement>& placements) {
    if (const auto written = writePlacements(file, placements); !written) {
        throw std::runtime_error(written.error());
    }
}

// Builds the placement from the options, then gives it an ID under the lock. The arguments are
// checked before the file is touched, so a usage error changes nothing.
int add(const app::Invocation& invocation) {
    Placement placement;
    placement.kind = invocation.words().at(0);
    const std::string familyName = invocation.value("--family").value_or("");
    const auto family = widgets::familyNamed(familyName);
    if (!family) {
        throw app::UsageError("--family F is needed: systemSmall, systemMedium, "
                              "accessoryCircular, accessoryRectangular, accessoryInline or "
                              "control");
    }
    placement.family = *family;
    placement.name = invocation.value("--name");
    if (const auto problem = problemWithWidget(placement.kind, placement.family, placement.name)) {
        throw app::UsageError(*problem);
    }
    if (const auto at = invocation.value("--at")) {
        const auto place = screenPlaceNamed(*at);
        if (!place) {
            throw app::UsageError("--at takes one of " + screenPlaceNames() + ", not \"" + *at +
                                  "\"");
        }
        placement.at = *place;
    }
    // One option sets both margins; the default Placement gave marginX serves as the fallback for
    // both.
    placement.marginX = placement.marginY =
        wholeNumber(invocation, "--margin", placement.marginX, 0);
    placement.monitor = wholeNumber(invocation, "--monitor", 0, 0);
    const std::filesystem::path file = placementFile();
    // Taken before the read and held until the function returns. Without it two adds at once could
    // both find 3 as the highest ID and both hand out 4, and the later write would drop the
    // earlier widget.
    const app::WriterLock lock = lockOrThrow(file);
    auto placements = placementsOrThrow(file);
    // The new ID is one above the highest: IDs 1, 2 and 5 give 6, so gaps are not filled, and an
    // empty list gives 1. Once the widget with the highest ID is removed, its number can be given
    // again.
    int highest = 0;
    for (const Placement& each : placements) {
        highest = std::max(highest, each.id);
    }
    placement.id = highest + 1;
    placements.push_back(placement);
    write(file, placements);
    std::cout << "placed widget " << placement.id << ": " << placement.kind << ' '
              << widgets::familyName(placement.family) << " at " << screenPlaceName(placement.at)
              << " of monitor " << placement.monitor << '\n';
    return 0;
}

// Prints the placements in the order they were read. It takes no lock, as it changes nothing.
int list() {
    const auto placements = placementsOrThrow(placementFile());
    if (placements.empty()) {
        // The hint is for a person at a terminal; a pipe or a file gets no output at all, so a
        // script reads zero rows.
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
        table.addRow({std::to_string(placement.id), placement.kind,
                      std::string(widgets::familyName(placement.family)),
                      placement.name.value_or(""), std::string(screenPlaceName(placement.at)),
                      std::to_string(placement.marginX) + "," + std::to_string(placement.marginY),
                      std::to_string(placement.monitor)});
    }
    table.write(std::cout, app::TableStyle::forDescriptor(STDOUT_FILENO));
    return 0;
}

int remove(const app::Invocation& invocation) {
    const std::string& word = invocation.words().at(0);
    int id = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), id);
    // IDs start at 1, so 0 and negative numbers are refused as usage errors, like "3x". A
    // well-formed number that no widget has is answered further down with status 1.
    if (error != std::errc{} || end != word.data() + word.size() || id <= 0) {
        throw app::UsageError("ID is a placed widget's number (`desktop list` shows them), not \"" +
                              word + "\"");
    }
    const std::filesystem::path file = placementFile();
    const app::WriterLock lock = lockOrThrow(file);
    auto placements = placementsOrThrow(file);
    const auto removed = std::erase_if(placements, [&](const Placement& p) { return p.id == id; });
    // Nothing matched, so the file is left unwritten.
    if (removed == 0) {
        printError("no widget " + std::to_string(id) + " is placed (`desktop list` shows them)");
        return 1;
    }
    write(file, placements);
    std::cout << "removed widget " << id << '\n';
    return 0;
}

// Writes or removes the entry that starts this program at login. Both ways use the same path, so
// --remove finds what an earlier run wrote as long as the configuration folder is the same.
int autostart(const app::Invocation& invocation) {
    const std::filesystem::path entry =
        app::userConfigHome() / "autostart" / (desktopApplicationId() + ".desktop");
    // Handled before the program's own path is looked up, so removal works even when that path
    // cannot be told.
    if (invocation.given("--remove")) {
        return removeDesktopEntry(entry, "autostart entry");
    }
    const std::filesystem::path program = installation::runningProgram();
    if (program.empty()) {
        printError(
            "cannot tell where this program lives (/proc/self/exe), so no entry can name it");
        return 1;
    }
    // The path goes through execArgument because it may hold spaces or other characters that an
    // Exec line reserves: a program in "/opt/my apps" is written in quotes. The word `desktop`
    // stays outside them as a separate argument.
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

// Replaces this process with the host, which keeps the process ID and the environment, so on
// success this function does not return. A return value therefore means that the program was not
// found or could not be started.
int runHost(const app::Invocation& invocation) {
    const auto program = desktopHostProgram();
    if (!program) {
        printError(std::string(hostProgramName) + " is not installed beside this program (in " +
                   helperFolders() +
                   "); build "
                   "with -DTOVRIN_DESKTOP=ON, which needs the Debian packages libgtk-3-dev and "
                   "libgtk-layer-shell-dev");
        return 1;
    }
    // Only what this command line gave: the host reads the settings and the placement file in
    // its own environment, which is this one.
    std::vector<std::string> arguments{std::string(hostProgramName)};
    for (std::string& word : app::givenProgramOptions(invocation)) {
        arguments.push_back(std::move(word));
    }
    // The command word comes after the options, as in `tovrin-widgets-desktop --demo show`.
    arguments.emplace_back(desktopHostCommand);
    // execv wants pointers to null-terminated strings. These point into `arguments`, so that
    // vector must be complete by now and stay unchanged: growing it could move the strings and
    // leave the pointers dangling.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    // A successful execv drops this process's memory, and output still buffered there would be
    // lost with it.
    std::cout.flush();
    ::execv(program->c_str(), argv.data());
    printError("cannot start " + program->string() + ": " + std::strerror(errno));
    return 1;
}

} // namespace

std::string desktopApplicationId() {
    return std::string(build_settings::applicationIdentifier) + ".Desktop";
}

std::optional<std::filesystem::path> desktopHostProgram() {
    return installation::helperProgram(hostProgramName);
}

// Describes the command tree and ties each entry to its function: `desktop` alone goes to runHost,
// the subcommands to the functions named like them. The help texts are put together on each call,
// as they name the placement file and the application identifier. Both add and remove read
// words().at(0), which relies on the minimum of one word set here.
app::Command desktopCommand() {
    // The options that runHost passes on. The host program declares the same three, so one added
    // here has to be added there too, or the host would be handed an option it does not know.
    const std::vector<std::string> network{"--service", "--demo", "--timeout"};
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
        .programOptions = network,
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
                    .options =
                        {
                            app::Option{"--family", "F",
                                        "the family: systemSmall, systemMedium, "
                                        "accessoryCircular, accessoryRectangular, "
                                        "accessoryInline or control"},
                            app::Option{"--name", "NAME",
                                        "the player the player widget follows (without it, the "
                                        "`player` setting)"},
                            app::Option{"--at", "PLACE",
                                        "where: " + screenPlaceNames() +
                                            " (top-right unless "
                                            "given)"},
                            app::Option{"--margin", "PX",
                                        "logical pixels from the monitor's edges (24 unless "
                                        "given)"},
                            app::Option{"--monitor", "N",
                                        "the monitor by index, 0 the first (0 unless given)"},
                        },
                    .run = add},
                app::Command{.name = "list",
                             .summary = "List the placed widgets.",
                             .description = "Lists the placed widgets with their IDs, as a table "
                                            "(tab-separated into a pipe or a file).",
                             .run = [](const app::Invocation&) { return list(); }},
                app::Command{.name = "remove",
                             .summary = "Take a placed widget off the desktop.",
                             .words = "ID",
                             .minimumWords = 1,
                             .maximumWords = 1,
                             .takes = "one widget's ID",
                             .run = remove},
                app::Command{.name = "autostart",
                             .summary = "Start the desktop host at login (an XDG autostart entry).",
                             .description =
                                 "Writes an autostart entry for `tovrin-widgets desktop`, naming "
                                 "this program, into $XDG_CONFIG_HOME/autostart/" +
                                 desktopApplicationId() +
                                 ".desktop; desktops that follow XDG autostart start it at "
                                 "login. With --remove, removes it.",
                             .options = {app::Option{"--remove", "", "remove the entry instead"}},
                             .run = autostart},
            },
        .run = runHost};
}

} // namespace tovrin::host
