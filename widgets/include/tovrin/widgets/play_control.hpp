#pragma once

#include "tovrin/build_settings.hpp"
#include "tovrin/ui/view.hpp"
#include "tovrin/widgets/bundle.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#pragma GCC visibility push(default)

namespace tovrin::widgets {

/// What performing an intent asks the host to do: open this URL.
struct OpenURLResult {
    std::string url;
    bool operator==(const OpenURLResult&) const = default;
};

/// The intent that opens the game with the community server added to its server list, ready to
/// join. It has no parameters and no instances.
struct OpenTovrin {
    OpenTovrin() = delete;
    static constexpr std::string_view title = "Play Tovrin";
    /// "minecraft://?addExternalServer=Tovrin%7C" + the game server's host + ":" + its port:
    /// name, "|" (escaped), host and port, with only the "|" percent-encoded. The port is the
    /// build's (19132 unless configured otherwise) when not given.
    static std::string gameLink(std::string_view gameServerHost,
                                std::uint16_t port = build_settings::gameServerPort);
    /// The intent's result: open the game link for the build's game server. Needs no network.
    static OpenURLResult perform();
    /// The intent's result for another game server (the host's settings).
    static OpenURLResult perform(std::string_view gameServerHost, std::uint16_t port);
};

/// The control the user places among the system's controls: one button running OpenTovrin. It
/// has no instances.
struct PlayControl {
    PlayControl() = delete;
    static constexpr std::string_view kind = "play";
    static constexpr std::string_view buttonLabel = "Play Tovrin";
    static constexpr std::string_view buttonSymbol = "play.fill";
    static const WidgetDescriptor& descriptor();
    /// The control's button; pressing it performs `OpenTovrin` and hands the result to `open`
    /// (widget_content.hpp).
    static ui::View content(std::function<void(const OpenURLResult&)> open = {});
};

} // namespace tovrin::widgets

#pragma GCC visibility pop
