#pragma once

#include "tovrin/widgets/bundle.hpp"

#include <string>
#include <string_view>

namespace tovrin::widgets {

/// What performing an intent asks the host to do: open this URL.
struct OpenURLResult {
    std::string url;
    bool operator==(const OpenURLResult&) const = default;
};

/// Opens the game with the community server added to its server list, ready to join.
namespace OpenTovrin {
inline constexpr std::string_view title = "Play Tovrin";
/// "minecraft://?addExternalServer=Tovrin%7C" + the game server's host + ":19132": name, "|"
/// (escaped), host and port, with only the "|" percent-encoded.
std::string gameLink(std::string_view gameServerHost);
/// The intent's result: open the game link for the build's game server. Needs no network.
OpenURLResult perform();
} // namespace OpenTovrin

/// The control the user places among the system's controls: one button running OpenTovrin.
namespace PlayControl {
inline constexpr std::string_view kind = "play";
inline constexpr std::string_view buttonLabel = "Play Tovrin";
inline constexpr std::string_view buttonSymbol = "play.fill";
const WidgetDescriptor& descriptor();
} // namespace PlayControl

} // namespace tovrin::widgets
