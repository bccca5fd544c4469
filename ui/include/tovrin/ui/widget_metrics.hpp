#pragma once

#include "tovrin/ui/geometry.hpp"

#include <array>
#include <string_view>

#pragma GCC visibility push(default)

namespace tovrin::ui {

/// The widget families the kit lays out, in the host's terms.
enum class WidgetFamily {
    systemSmall,
    systemMedium,
    accessoryCircular,
    accessoryRectangular,
    accessoryInline,
};

/// The canvas of one family on the reference phone: its size in points and the content margins the
/// host applies inside it.
struct WidgetMetrics {
    Size size;
    EdgeInsets contentMargins;
    bool operator==(const WidgetMetrics&) const = default;
};

/// The reference phone all widget sizes are taken from: a 393 × 852-point screen, whose home-screen
/// widgets have the standard 16-point margins and whose lock-screen accessories have none.
inline constexpr Size referencePhoneScreen{393, 852};

constexpr WidgetMetrics widgetMetrics(WidgetFamily family) {
    constexpr EdgeInsets homeScreen = EdgeInsets::all(16);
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
    }
    return {{158, 158}, homeScreen};
}

} // namespace tovrin::ui

#pragma GCC visibility pop
