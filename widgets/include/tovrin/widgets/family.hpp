#pragma once

#include "tovrin/json/record.hpp"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#pragma GCC visibility push(default)

namespace tovrin::widgets {

/// Where and how large a widget is shown.
enum class WidgetFamily {
    systemSmall,
    systemMedium,
    accessoryCircular,
    accessoryRectangular,
    accessoryInline,
    control, ///< a button in the system's control surfaces
};

} // namespace tovrin::widgets

template <>
struct tovrin::json::WireNames<tovrin::widgets::WidgetFamily> {
    using enum tovrin::widgets::WidgetFamily;
    static constexpr std::array table{
        std::pair{systemSmall, std::string_view{"systemSmall"}},
        std::pair{systemMedium, std::string_view{"systemMedium"}},
        std::pair{accessoryCircular, std::string_view{"accessoryCircular"}},
        std::pair{accessoryRectangular, std::string_view{"accessoryRectangular"}},
        std::pair{accessoryInline, std::string_view{"accessoryInline"}},
        std::pair{control, std::string_view{"control"}},
    };
};

namespace tovrin::widgets {

/// The family's name as the host and its users write it ("systemSmall", …).
constexpr std::string_view familyName(WidgetFamily family) {
    return json::toWire(family);
}
/// The family called `name`, or nothing.
constexpr std::optional<WidgetFamily> familyNamed(std::string_view name) {
    return json::fromWire<WidgetFamily>(name);
}

} // namespace tovrin::widgets

#pragma GCC visibility pop
