#include "tovrin/widgets/play_control.hpp"

#include "tovrin/build_settings.hpp"

namespace tovrin::widgets {

std::string OpenTovrin::gameLink(std::string_view gameServerHost) {
    std::string link = "minecraft://?addExternalServer=Tovrin%7C";
    link += gameServerHost;
    link += ":19132";
    return link;
}

OpenURLResult OpenTovrin::perform() {
    return {gameLink(build_settings::gameServerHost)};
}

const WidgetDescriptor& PlayControl::descriptor() {
    return *TovrinWidgets::widget(kind);
}

} // namespace tovrin::widgets
