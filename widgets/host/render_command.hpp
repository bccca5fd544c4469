#pragma once

#include "hosted_widget.hpp"
#include "service_choice.hpp"
#include "tovrin/ui/environment.hpp"
#include "tovrin/ui/font_library.hpp"
#include "widget_options.hpp"

#include <expected>
#include <filesystem>
#include <optional>
#include <string>

namespace tovrin::host {

/// How and where to draw a widget's entries.
struct RenderTarget {
    widgets::WidgetFamily family = widgets::WidgetFamily::systemSmall;
    ui::Environment environment;
    /// A .png or .svg file; the terminal without one.
    std::optional<std::filesystem::path> output;
};

/// The target the options describe, or what is wrong with them.
std::expected<RenderTarget, std::string> renderTarget(const WidgetOptions& options,
                                                      const HostedWidget& widget);

/// Draws `timeline`'s entry for `target`: into its file (replaced whole, so a viewer never reads
/// half a picture) or on standard output. The error says what could not be drawn or written.
std::expected<void, std::string> renderEntry(const HostedTimeline& timeline,
                                             const RenderTarget& target,
                                             const ui::FontLibrary& fonts);

/// `tovrin-widgets render KIND …`
int runRender(const WidgetOptions& options, const ServiceChoice& service);

} // namespace tovrin::host
