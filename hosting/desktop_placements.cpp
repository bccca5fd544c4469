/*
 * Converts the desktop's widget list between TOML text and Placement values, and computes where
 * the widgets stand on the monitors. Reading goes from readPlacements to parsePlacements, which
 * checks each widget with problemWithWidget and stops at the first fault, so a caller gets the
 * whole list or one message. Writing goes through placementsText, which uses the keys and place
 * names the parser accepts. arrange works on the values alone and needs one size per placement, in
 * the same order. The lookup tables are constant, so nothing is carried from one call to the next.
 */
#include "desktop_placements.hpp"

#include "tovrin/app/configuration_file.hpp"
#include "tovrin/app/json_text.hpp"
#include "tovrin/app/replaced_file.hpp"
#include "widget_kinds.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <toml++/toml.h>
#include <utility>

namespace tovrin::host {

namespace {

// Both directions of the name lookup and the list in error messages read this one table, and its
// order is the order in which the names are listed.
constexpr std::array<std::pair<ScreenPlace, std::string_view>, 8> placeNames{{
    {ScreenPlace::topLeft, "top-left"},
    {ScreenPlace::top, "top"},
    {ScreenPlace::topRight, "top-right"},
    {ScreenPlace::left, "left"},
    {ScreenPlace::right, "right"},
    {ScreenPlace::bottomLeft, "bottom-left"},
    {ScreenPlace::bottom, "bottom"},
    {ScreenPlace::bottomRight, "bottom-right"},
}};

std::string where(const std::filesystem::path& path, const toml::source_region& region) {
    return path.string() + ":" + std::to_string(region.begin.line) + ":" +
           std::to_string(region.begin.column) + ": ";
}

// A new key has to be added here, to the message that lists the keys, and to the reading and
// writing code; otherwise the parser refuses a file that holds it.
const std::set<std::string_view> keys{"id", "kind",     "family",   "name",
                                      "at", "margin-x", "margin-y", "monitor"};

} // namespace

std::span<const std::pair<ScreenPlace, std::string_view>> screenPlaces() {
    return placeNames;
}

// The result of the search is dereferenced without a check for the end, so every ScreenPlace
// passed in must have a row in placeNames.
std::string_view screenPlaceName(ScreenPlace place) {
    return std::ranges::find(placeNames, place, &std::pair<ScreenPlace, std::string_view>::first)
        ->second;
}

std::optional<ScreenPlace> screenPlaceNamed(std::string_view name) {
    const auto found =
        std::ranges::find(placeNames, name, &std::pair<ScreenPlace, std::string_view>::second);
    return found == placeNames.end() ? std::nullopt : std::optional(found->first);
}

std::string screenPlaceNames() {
    std::string names;
    for (const auto& [place, name] : placeNames) {
        names += (names.empty() ? "" : ", ") + std::string(name);
    }
    return names;
}

std::filesystem::path placementFile(const app::EnvironmentLookup& environment) {
    return app::userConfigFolder(environment) / "desktop.toml";
}

// Checks in order the kind, the family and then the name, and returns the first problem, or
// nothing when the combination is valid. The family is checked against what the kind's own
// descriptor offers, so a family that exists can still be refused for this kind.
std::optional<std::string> problemWithWidget(std::string_view kind, widgets::WidgetFamily family,
                                             const std::optional<std::string>& name) {
    const auto known = kindNamed(kind);
    if (!known) {
        return "no widget of kind \"" + std::string(kind) + "\"; the kinds are " + kindNames();
    }
    // The kind is known only at run time, while its descriptor and configuration belong to a type;
    // the visit passes that type in as an empty type_identity, so no widget is constructed.
    return std::visit(
        [&]<class Kind>(std::type_identity<Kind>) -> std::optional<std::string> {
            const auto& families = Kind::descriptor().families;
            if (std::ranges::find(families, family) == families.end()) {
                std::string offered;
                for (const auto each : families) {
                    offered +=
                        (offered.empty() ? "" : ", ") + std::string(widgets::familyName(each));
                }
                return "the \"" + std::string(kind) + "\" widget has no family \"" +
                       std::string(widgets::familyName(family)) + "\"; its families: " + offered;
            }
            if (name && !Kind::configuration) {
                return "a name configures the player widget only";
            }
            return std::nullopt;
        },
        *known);
}

// One fault refuses the whole text, and no partial list is returned. The placements keep the order
// of the tables, which arrange later uses as the stacking order within a column.
std::expected<std::vector<Placement>, std::string>
parsePlacements(std::string_view text, const std::filesystem::path& path) {
    toml::table table;
    try {
        table = toml::parse(text, path.string());
    } catch (const toml::parse_error& error) {
        return std::unexpected(where(path, error.source()) + std::string(error.description()));
    }
    std::vector<Placement> placements;
    for (const auto& [key, node] : table) {
        if (key.str() != "widget" || !node.is_array_of_tables()) {
            return std::unexpected(where(path, key.source()) + "unknown key \"" +
                                   std::string(key.str()) + "\"; the file holds [[widget]] tables");
        }
    }
    // After the loop above, "widget" is either absent, which means an empty list, or an array
    // holding only tables, so as_table below cannot give null.
    const toml::array* widgetTables = table["widget"].as_array();
    if (widgetTables == nullptr) {
        return placements;
    }
    std::set<int> ids;
    for (const toml::node& node : *widgetTables) {
        const toml::table& widget = *node.as_table();
        // Faults of the widget as a whole point to its table; a value of the wrong type or range
        // points to the value itself.
        const std::string at = where(path, widget.source());
        for (const auto& [key, value] : widget) {
            if (!keys.contains(key.str())) {
                return std::unexpected(where(path, key.source()) + "unknown key \"" +
                                       std::string(key.str()) +
                                       "\"; a widget has id, kind, family, name, at, margin-x, "
                                       "margin-y and monitor");
            }
        }
        // Returns the fallback for an absent key without checking it against least. The upper
        // limit of 100000 also keeps the narrowing from TOML's 64-bit integer to int free of loss.
        const auto integer = [&](std::string_view name, int fallback,
                                 int least) -> std::expected<int, std::string> {
            const toml::node* value = widget.get(name);
            if (value == nullptr) {
                return fallback;
            }
            const auto* number = value->as_integer();
            if (number == nullptr || number->get() < least || number->get() > 100000) {
                return std::unexpected(where(path, value->source()) + std::string(name) +
                                       " is a whole number from " + std::to_string(least) +
                                       " to 100000");
            }
            return static_cast<int>(number->get());
        };
        const auto string =
            [&](std::string_view name) -> std::expected<std::optional<std::string>, std::string> {
            const toml::node* value = widget.get(name);
            if (value == nullptr) {
                return std::nullopt;
            }
            if (const auto* written = value->as_string()) {
                return std::optional(written->get());
            }
            return std::unexpected(where(path, value->source()) + std::string(name) +
                                   " is a quoted string");
        };
        Placement placement;
        const auto id = integer("id", 0, 1);
        const auto kind = string("kind");
        const auto family = string("family");
        const auto name = string("name");
        const auto place = string("at");
        const auto marginX = integer("margin-x", placement.marginX, 0);
        const auto marginY = integer("margin-y", placement.marginY, 0);
        const auto monitor = integer("monitor", 0, 0);
        // Every value is read before any is checked, and these loops must come before the
        // dereferences below. With several bad values the numbers are reported ahead of the
        // strings, whatever their order in the file.
        for (const auto* failed : {&id, &marginX, &marginY, &monitor}) {
            if (!*failed) {
                return std::unexpected(failed->error());
            }
        }
        for (const auto* failed : {&kind, &family, &name, &place}) {
            if (!*failed) {
                return std::unexpected(failed->error());
            }
        }
        // An id of 0 can only be the fallback for a missing key, because a written 0 is below the
        // least value of 1 and has already failed.
        if (*id == 0 || !*kind || !*family) {
            return std::unexpected(at + "a widget needs an id, a kind and a family");
        }
        // insert reports false when the id is already in the set, so of two tables with id = 3 the
        // second is the one named in the message.
        if (!ids.insert(*id).second) {
            return std::unexpected(at + "the id " + std::to_string(*id) + " is taken twice");
        }
        const auto familyValue = widgets::familyNamed(**family);
        if (!familyValue) {
            return std::unexpected(at + "no family \"" + **family + "\"");
        }
        if (const auto problem = problemWithWidget(**kind, *familyValue, *name)) {
            return std::unexpected(at + *problem);
        }
        placement.id = *id;
        placement.kind = **kind;
        placement.family = *familyValue;
        placement.name = *name;
        // Without an "at" key the placement keeps the default place of Placement, just as absent
        // margins keep its default margins.
        if (*place) {
            const auto screenPlace = screenPlaceNamed(**place);
            if (!screenPlace) {
                return std::unexpected(at + "at is one of " + screenPlaceNames() + ", not \"" +
                                       **place + "\"");
            }
            placement.at = *screenPlace;
        }
        placement.marginX = *marginX;
        placement.marginY = *marginY;
        placement.monitor = *monitor;
        placements.push_back(std::move(placement));
    }
    return placements;
}

std::expected<std::vector<Placement>, std::string>
readPlacements(const std::filesystem::path& path) {
    const auto text = app::readConfigurationFile(path);
    if (!text) {
        return std::unexpected(text.error());
    }
    // Having no text to read is not a failure: it gives an empty list, while a read error is
    // passed on unchanged.
    if (!*text) {
        return std::vector<Placement>{};
    }
    return parsePlacements(**text, path);
}

// Every field is written out, defaults included, except an absent name, which has to stay absent
// because a kind without a configuration refuses one. An empty list gives the heading comment
// alone, which parses back to no widgets.
std::string placementsText(std::span<const Placement> placements) {
    std::string text =
        "# The widgets on the desktop (`tovrin-widgets desktop add|remove|list` edit "
        "it; the desktop host follows it).\n";
    for (const Placement& placement : placements) {
        text += "\n[[widget]]\nid = " + std::to_string(placement.id) +
                "\nkind = " + app::jsonString(placement.kind) +
                "\nfamily = " + app::jsonString(widgets::familyName(placement.family)) + '\n';
        if (placement.name) {
            text += "name = " + app::jsonString(*placement.name) + '\n';
        }
        text += "at = " + app::jsonString(screenPlaceName(placement.at)) +
                "\nmargin-x = " + std::to_string(placement.marginX) +
                "\nmargin-y = " + std::to_string(placement.marginY) +
                "\nmonitor = " + std::to_string(placement.monitor) + '\n';
    }
    return text;
}

// The text is generated afresh, so comments and layout added by hand are not kept. Nothing is
// validated here: a widget that problemWithWidget refuses, or an id used twice, would make the
// next readPlacements fail for the whole file.
std::expected<void, std::string> writePlacements(const std::filesystem::path& path,
                                                 std::span<const Placement> placements) {
    return app::replaceFileWhole(path, placementsText(placements));
}

std::vector<ArrangedFrame> arrange(std::span<const Placement> placements,
                                   std::span<const ui::Size> sizes,
                                   std::span<const ui::Size> monitors) {
    // Frames are stored by the index of their placement, so the result matches the input order
    // although the columns are visited in map order.
    std::vector<ArrangedFrame> frames(placements.size());
    // The widgets of each column, by monitor and place, in file order.
    std::map<std::pair<int, ScreenPlace>, std::vector<std::size_t>> columns;
    for (std::size_t i = 0; i < placements.size(); ++i) {
        // A widget whose monitor is not present moves to monitor 0 and joins the column at the
        // same place there, below or above that column's own widgets according to file order.
        const int monitor =
            placements[i].monitor < static_cast<int>(monitors.size()) ? placements[i].monitor : 0;
        frames[i].monitor = monitor;
        columns[{monitor, placements[i].at}].push_back(i);
    }
    for (const auto& [column, members] : columns) {
        const auto [monitorIndex, place] = column;
        const ui::Size monitor = monitors.empty() ? ui::Size{} : monitors[monitorIndex];
        double height = 0;
        for (const std::size_t i : members) {
            // Spacing goes between widgets and not before the first: heights of 100 and 200 with a
            // stackSpacing of 10 make 310.
            height += sizes[i].height + (height > 0 ? stackSpacing : 0);
        }
        const bool top = place == ScreenPlace::topLeft || place == ScreenPlace::top ||
                         place == ScreenPlace::topRight;
        const bool bottom = place == ScreenPlace::bottomLeft || place == ScreenPlace::bottom ||
                            place == ScreenPlace::bottomRight;
        const bool left = place == ScreenPlace::topLeft || place == ScreenPlace::left ||
                          place == ScreenPlace::bottomLeft;
        const bool right = place == ScreenPlace::topRight || place == ScreenPlace::right ||
                           place == ScreenPlace::bottomRight;
        // From the top of the column down, whichever edge it keeps to.
        const Placement& first = placements[members.front()];
        // Only the first widget's vertical margin counts, and none does for a vertically centred
        // column. With a height of 310, a margin of 20 and a monitor 1080 high, a bottom column
        // starts at 750; its widgets of 100 and 200 then end at 850 and 1060, leaving the 20
        // below. The same column centred starts at 385.
        double y = top      ? first.marginY
                   : bottom ? monitor.height - first.marginY - height
                            : (monitor.height - height) / 2;
        for (const std::size_t i : members) {
            const Placement& placement = placements[i];
            const ui::Size size = sizes[i];
            // Unlike the vertical margin, each widget's own marginX applies, so members of one
            // column may be indented differently. At the right edge, a width of 300 and a margin
            // of 16 on a monitor 1920 wide give x = 1604; top and bottom centre the widget and
            // ignore marginX.
            const double x = left    ? placement.marginX
                             : right ? monitor.width - placement.marginX - size.width
                                     : (monitor.width - size.width) / 2;
            frames[i].frame = ui::Rect{x, y, size.width, size.height};
            y += size.height + stackSpacing;
        }
    }
    return frames;
}

} // namespace tovrin::host
