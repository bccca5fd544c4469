#pragma once

#include "tovrin/build_settings.hpp"
#include "tovrin/widgets/bundle.hpp"

#include <cstdint>
#include <string>
#include <string_view>

#pragma GCC visibility push(default)

namespace tovrin::widgets {

/// What performing an intent asks the host to do: open this URL.
struct OpenURLResult {
    std::string url;
    bool operator==(const OpenURLResult&) const = default;
};

/// Opens the game with the community server added to its server list, ready to join.
namespace OpenTovrin {
inline constexpr std::string_view title = "Play Tovrin";
/// "minecraft://?addExternalServer=Tovrin%7C" + the game server's host + ":" + its port: name,
/// "|" (escaped), host and port, with only the "|" percent-encoded. The port is the build's
/// (19132 unless configured otherwise) when not given.
std::string gameLink(std::string_view gameServerHost,
                     std::uint16_t port = build_settings::gameServerPort);
/// The intent's result: open the game link for the build's game server. Needs no network.
OpenURLResult perform();
/// The intent's result for another game server (the host's settings).
OpenURLResult perform(std::string_view gameServerHost, std::uint16_t port);
} // namespace OpenTovrin

/// The control the user places among the system's controls: one button running OpenTovrin.
namespace PlayControl {
inline constexpr std::string_view kind = "play";
inline constexpr std::string_view buttonLabel = "Play Tovrin";
inline constexpr std::string_view buttonSymbol = "play.fill";
const WidgetDescriptor& descriptor();
} // namespace PlayControl

} // namespace tovrin::widgets

#pragma GCC visibility pop
