#pragma once

// The widgets placed on the desktop: a file of their own in the user's folder of the programs'
// files, which `tovrin-widgets desktop add|remove` edit and the desktop host follows.

#include "tovrin/app/settings.hpp"
#include "tovrin/ui/geometry.hpp"
#include "tovrin/widgets/family.hpp"

#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tovrin::host {

/// Where on its monitor a widget sits: a corner, or the middle of an edge.
enum class ScreenPlace { topLeft, top, topRight, left, right, bottomLeft, bottom, bottomRight };

/// Every place with its name, in the order people read them.
std::span<const std::pair<ScreenPlace, std::string_view>> screenPlaces();
/// "top-left", "top", "top-right", "left", "right", "bottom-left", "bottom", "bottom-right"
std::string_view screenPlaceName(ScreenPlace place);
std::optional<ScreenPlace> screenPlaceNamed(std::string_view name);
/// The names, comma-separated, for messages.
std::string screenPlaceNames();

/// One widget on the desktop.
struct Placement {
    int id = 0; ///< unique in the file, above 0; what `desktop remove` names
    std::string kind;
    widgets::WidgetFamily family = widgets::WidgetFamily::systemSmall;
    std::optional<std::string> name; ///< the player widget's configuration
    ScreenPlace at = ScreenPlace::topRight;
    /// Logical pixels between the widget and the monitor's edges it keeps to.
    int marginX = 24;
    int marginY = 24;
    int monitor = 0; ///< the monitor by index, as the display system counts them

    bool operator==(const Placement&) const = default;
};

/// $XDG_CONFIG_HOME/tovrin/desktop.toml
std::filesystem::path
placementFile(const app::EnvironmentLookup& environment = app::processEnvironment);

/// The placements written in `text` (the file at `path`, named in problems), or the first thing
/// wrong: "PATH:LINE:COLUMN: what". Kinds, families and configuration are checked as
/// `desktop add` checks them.
[[nodiscard]] std::expected<std::vector<Placement>, std::string>
parsePlacements(std::string_view text, const std::filesystem::path& path);
/// The file's placements: none when there is no file; what is wrong when it cannot be read
/// (app::readConfigurationFile: never waiting, a regular file of at most 1 MiB) or parsed.
[[nodiscard]] std::expected<std::vector<Placement>, std::string>
readPlacements(const std::filesystem::path& path);
/// The file's text for `placements`, which parsePlacements reads back as they are.
std::string placementsText(std::span<const Placement> placements);
/// Replaces the file whole with `placements` (app::replaceFileWhole). A writer that read the
/// placements it changes holds the file's app::WriterLock from before that read.
[[nodiscard]] std::expected<void, std::string>
writePlacements(const std::filesystem::path& path, std::span<const Placement> placements);

/// What is wrong with a widget of `kind` in `family` configured with `name`, if anything.
std::optional<std::string> problemWithWidget(std::string_view kind, widgets::WidgetFamily family,
                                             const std::optional<std::string>& name);

/// Logical pixels between widgets stacked at one place.
inline constexpr double stackSpacing = 12;

/// Where a placed widget goes: its monitor (the placement's, or the first when that one is not
/// there) and its frame there, in the monitor's logical pixels.
struct ArrangedFrame {
    int monitor = 0;
    ui::Rect frame;
};

/// Frames for `placements` (in file order) of `sizes` on monitors of `monitors` (logical sizes):
/// each keeps to its place's edges at its margins, and widgets at one place on one monitor stack
/// in a column, in file order from the edge they keep to (top places down, bottom places up,
/// middle places centred as a whole), `stackSpacing` apart.
std::vector<ArrangedFrame> arrange(std::span<const Placement> placements,
                                   std::span<const ui::Size> sizes,
                                   std::span<const ui::Size> monitors);

} // namespace tovrin::host
