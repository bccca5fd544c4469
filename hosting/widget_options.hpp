#pragma once

#include "status_line.hpp"
#include "tovrin/app/choices.hpp"
#include "tovrin/app/colour_choice.hpp"
#include "tovrin/app/command_line.hpp"
#include "tovrin/instant.hpp"
#include "tovrin/ui/color.hpp"
#include "tovrin/ui/dynamic_type.hpp"
#include "tovrin/ui/environment.hpp"
#include "tovrin/widgets/family.hpp"
#include "tovrin/widgets/play_control.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace tovrin::host {

// The options of the widget commands, each declared once with the parser of its value.

/// --name NAME: the player the player widget follows.
const app::Valued<std::string>& nameOption();
/// --family F: one of the families.
const app::Valued<widgets::WidgetFamily>& familyOption();
/// The interface styles by name: light, dark.
const app::Choices<ui::InterfaceStyle>& schemes();
/// --scheme light|dark: the interface style.
const app::Valued<ui::InterfaceStyle>& schemeOption();
/// --text-size CATEGORY: a text-size category ("large", "AX1", …).
const app::Valued<ui::TextSizeCategory>& textSizeOption();
/// --scale S: pixels per point, 1, 2 or 3.
const app::Valued<ui::DisplayScale>& scaleOption();
/// -o, --output FILE: a .png or .svg file.
const app::Valued<std::filesystem::path>& drawingFileOption();
/// --format F: the status bar's format.
const app::Valued<BarFormat>& barFormatOption();
/// --follow: a new status line at every timeline.
const app::Flag& followOption();
/// --retry-after SECONDS: the first retry's delay after a timeline without a fresh answer.
const app::Valued<Seconds>& retryAfterOption();
/// -o, --output DIR: the gallery's folder.
const app::Valued<std::string>& galleryFolderOption();

/// What the widget commands (render, watch, bar, open) were asked: the command line's options, the
/// player's name from the settings when --name is not given, and the settings' game link.
struct WidgetOptions {
    std::string kind;
    std::optional<std::string> name = {}; ///< the player widget's configuration
    std::optional<widgets::WidgetFamily> family = {};
    ui::InterfaceStyle scheme = ui::InterfaceStyle::light;
    ui::TextSizeCategory textSize = ui::TextSizeCategory::large;
    ui::DisplayScale scale = ui::DisplayScale::x3;
    std::optional<std::filesystem::path> output =
        {};                             ///< FILE.png or FILE.svg; the terminal without
    BarFormat format = defaultBarFormat(); ///< the status bar's format
    /// Seconds before the first retry after a timeline without a fresh answer (watch, bar --follow)
    std::optional<Seconds> retryAfter = {};
    app::ColourChoice color = app::ColourChoice::automatic; ///< for the terminal
    bool follow = false;
    std::string gameLink = widgets::OpenTovrin::perform().url; ///< what the play control opens
};

} // namespace tovrin::host
