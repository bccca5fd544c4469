/*
 * Holds the one table of widget descriptors and finds entries in it by kind. The table is built on
 * the first call and then stays in place until the program ends, so the span and the pointers
 * handed out need no owner.
 */
#include "tovrin/widgets/bundle.hpp"

#include <algorithm>

namespace tovrin::widgets {

namespace {

using enum WidgetFamily;

const std::vector<WidgetDescriptor>& descriptors() {
    static const std::vector<WidgetDescriptor> all{
        {"server",
         "Tovrin online",
         "Players on the server right now.",
         {systemSmall, systemMedium, accessoryCircular, accessoryRectangular, accessoryInline},
         {}},
        {"player",
         "Player",
         "A player's global Elo and place.",
         {systemSmall, systemMedium, accessoryRectangular},
         {"PlayerIntent", {{"name", "Player name", ""}}}},
        {"play", "Play Tovrin", "Opens Minecraft with the Tovrin server.", {control}, {}},
    };
    return all;
}

} // namespace

std::span<const WidgetDescriptor> TovrinWidgets::widgets() {
    return descriptors();
}

// Compares the whole kind, case included; an unknown one gives null.
const WidgetDescriptor* TovrinWidgets::widget(std::string_view kind) {
    const auto& all = descriptors();
    const auto found = std::ranges::find(all, kind, &WidgetDescriptor::kind);
    return found != all.end() ? &*found : nullptr;
}

} // namespace tovrin::widgets
