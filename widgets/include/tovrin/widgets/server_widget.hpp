#pragma once

#include "tovrin/api_client.hpp"
#include "tovrin/models/network_status.hpp"
#include "tovrin/ui/view.hpp"
#include "tovrin/widgets/bundle.hpp"
#include "tovrin/widgets/task_runner.hpp"
#include "tovrin/widgets/timeline.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#pragma GCC visibility push(default)

namespace tovrin::widgets {

/// One entry of the server widget's timeline.
struct ServerEntry {
    Instant date;                        ///< when the host should show it
    std::optional<NetworkStatus> status; ///< absent while loading and whenever the request failed
    /// Where the status came from: the service just now, or the response cache (the network
    /// failed) and when that copy was written. Absent with the status.
    std::optional<AnswerOrigin> origin = std::nullopt;
};

/// The server widget: how many players are on the server right now. It has no instances.
struct ServerWidget {
    ServerWidget() = delete;
    static constexpr std::string_view kind = "server";
    /// Opens the companion application's home screen, in every family.
    static constexpr std::string_view tapLink = "tovrinmc://home";
    static const WidgetDescriptor& descriptor();
    /// The server widget view of `entry` on the widget background, linked to `tapLink` in every
    /// family (widget_content.hpp).
    static ui::View content(const ServerEntry& entry, WidgetFamily family);
};

/// Answers the host's requests for the server widget. It holds no state between calls.
class ServerProvider {
public:
    /// Seconds from the answer to the next reload, whether the request succeeded or not.
    static constexpr double reloadInterval = 900;

    ServerProvider(std::shared_ptr<const APIClient> client, TaskRunner& tasks);

    /// At once, without a request: an entry dated now without status.
    ServerEntry placeholder(const TimelineContext& context) const;
    /// Builds one entry in a task of its own and hands it to `completion`, exactly once.
    TaskHandle getSnapshot(const TimelineContext& context,
                           std::function<void(ServerEntry)> completion) const;
    /// Builds one entry in a task of its own and hands `completion` a timeline of it that reloads
    /// 900 seconds after the answer, exactly once.
    TaskHandle getTimeline(const TimelineContext& context,
                           std::function<void(Timeline<ServerEntry>)> completion) const;

private:
    /// The time before the request, then the status or nothing after any failure (an exception
    /// included).
    static ServerEntry entry(const APIClient& client, std::stop_token stop);

    std::shared_ptr<const APIClient> client_;
    TaskRunner& tasks_;
};

} // namespace tovrin::widgets

#pragma GCC visibility pop
