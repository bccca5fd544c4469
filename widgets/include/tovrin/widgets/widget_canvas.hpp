#pragma once

#include "tovrin/ui/geometry.hpp"
#include "tovrin/ui/widget_metrics.hpp"
#include "tovrin/widgets/family.hpp"

#pragma GCC visibility push(default)

namespace tovrin::widgets {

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

/// The canvas and content margins a family is drawn with on the reference phone: home-screen
/// widgets have the standard 16-point margins, lock-screen accessories none, and the control (a
/// two-cell-wide control of the system's control surfaces) an 8-point inset around its button.
constexpr ui::WidgetMetrics canvasOf(WidgetFamily family) {
    constexpr ui::EdgeInsets homeScreen = ui::EdgeInsets::all(16);
    switch (family) {
    case WidgetFamily::systemSmall:
        return {{158, 158}, homeScreen};
    case WidgetFamily::systemMedium:
        return {{338, 158}, homeScreen};
    case WidgetFamily::accessoryCircular:
        return {{72, 72}, {}};
    case WidgetFamily::accessoryRectangular:
        return {{160, 72}, {}};
    case WidgetFamily::accessoryInline:
        return {{234, 26}, {}};
    case WidgetFamily::control:
        return {{160, 72}, ui::EdgeInsets::all(8)};
    }
    return {{158, 158}, homeScreen};
}

} // namespace tovrin::widgets

#pragma GCC visibility pop
