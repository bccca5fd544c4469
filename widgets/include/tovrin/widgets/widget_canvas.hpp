#pragma once

#include "tovrin/ui/geometry.hpp"
#include "tovrin/ui/widget_metrics.hpp"
#include "tovrin/widgets/family.hpp"

#include <optional>

#pragma GCC visibility push(default)

namespace tovrin::widgets {

/// The UI kit's family for a widget family; the control surface is not a widget family.
constexpr std::optional<ui::WidgetFamily> uiFamily(WidgetFamily family) {
    switch (family) {
    case WidgetFamily::systemSmall:
        return ui::WidgetFamily::systemSmall;
    case WidgetFamily::systemMedium:
        return ui::WidgetFamily::systemMedium;
    case WidgetFamily::accessoryCircular:
        return ui::WidgetFamily::accessoryCircular;
    case WidgetFamily::accessoryRectangular:
        return ui::WidgetFamily::accessoryRectangular;
    case WidgetFamily::accessoryInline:
        return ui::WidgetFamily::accessoryInline;
    case WidgetFamily::control:
        return std::nullopt;
    }
    return std::nullopt;
}

/// How the host draws a family: home-screen widgets in full colour, lock-screen accessories
/// "vibrant" (the container background removed and every colour, as the dark style resolves it,
/// reduced to the grey of its luminance: the lock screen's light monochrome content over the
/// wallpaper, in the light style as in the dark).
enum class RenderingMode { fullColor, vibrant };

constexpr RenderingMode renderingMode(WidgetFamily family) {
    switch (family) {
    case WidgetFamily::accessoryCircular:
    case WidgetFamily::accessoryRectangular:
    case WidgetFamily::accessoryInline:
        return RenderingMode::vibrant;
    case WidgetFamily::systemSmall:
    case WidgetFamily::systemMedium:
    case WidgetFamily::control:
        return RenderingMode::fullColor;
    }
    return RenderingMode::fullColor;
}

/// The control's place in the system's control surfaces: a two-cell-wide control of the reference
/// phone, 160 × 72 points, with an 8-point inset around its button.
inline constexpr ui::WidgetMetrics controlMetrics{{160, 72}, ui::EdgeInsets::all(8)};

/// The canvas and content margins a family is drawn with on the reference phone.
constexpr ui::WidgetMetrics canvasOf(WidgetFamily family) {
    const auto widget = uiFamily(family);
    return widget ? ui::widgetMetrics(*widget) : controlMetrics;
}

} // namespace tovrin::widgets

#pragma GCC visibility pop
