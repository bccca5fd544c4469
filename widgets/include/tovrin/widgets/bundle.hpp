#pragma once

#include "tovrin/widgets/family.hpp"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#pragma GCC visibility push(default)

namespace tovrin::widgets {

/// A text parameter the user sets when configuring a widget.
struct IntentParameter {
    std::string_view name;
    std::string_view title;
    std::string_view defaultValue;
};

/// How the user configures a widget: by an intent with parameters, or not at all.
struct WidgetConfiguration {
    std::string_view intent; ///< empty = not configurable
    std::vector<IntentParameter> parameters;
};

/// One widget the bundle offers, as the host registers it.
struct WidgetDescriptor {
    std::string_view kind; ///< stable identifier under which the host stores placed widgets
    std::string_view displayName;
    std::string_view description;
    std::vector<WidgetFamily> families;
    WidgetConfiguration configuration;
};

/// The widget bundle: the widgets it offers, in order ("server", "player", "play"). It has no
/// instances.
struct TovrinWidgets {
    TovrinWidgets() = delete;
    static std::span<const WidgetDescriptor> widgets();
    /// The widget of that kind, or nullptr.
    static const WidgetDescriptor* widget(std::string_view kind);
};

} // namespace tovrin::widgets

#pragma GCC visibility pop
