/*
 * Builds the link that adds the server to Minecraft and returns it as a result; the caller has to
 * open it.
 */
#include "tovrin/widgets/play_control.hpp"

#include "tovrin/build_settings.hpp"

namespace tovrin::widgets {

std::string OpenTovrin::gameLink(std::string_view gameServerHost, std::uint16_t port) {
    // "%7C" is an escaped "|", which parts the name from the address: port 1234 gives
    // "Tovrin%7C<host>:1234".
    std::string link = "minecraft://?addExternalServer=Tovrin%7C";
    link += gameServerHost;
    link += ":" + std::to_string(port);
    return link;
}

OpenURLResult OpenTovrin::perform() {
    return perform(build_settings::gameServerHost, build_settings::gameServerPort);
}

OpenURLResult OpenTovrin::perform(std::string_view gameServerHost, std::uint16_t port) {
    return {gameLink(gameServerHost, port)};
}

const WidgetDescriptor& PlayControl::descriptor() {
    return *TovrinWidgets::widget(kind);
}

} // namespace tovrin::widgets
