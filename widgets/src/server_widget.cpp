/*
 * Fetches the server's status and makes it the widget's entry, with a reload date when a timeline
 * is asked for. Both requests run the static `entry` in a task that shares ownership of the client
 * and uses nothing else of the provider. A failure reaches the completion as an entry without a
 * status, not as an error.
 */
#include "tovrin/widgets/server_widget.hpp"

#include "tovrin/api.hpp"

namespace tovrin::widgets {

const WidgetDescriptor& ServerWidget::descriptor() {
    return *TovrinWidgets::widget(kind);
}

// The runner is not owned: it must outlive the provider.
ServerProvider::ServerProvider(std::shared_ptr<const APIClient> client, TaskRunner& tasks)
    : client_(std::move(client)), tasks_(tasks) {}

ServerEntry ServerProvider::placeholder(const TimelineContext&) const {
    return ServerEntry{now(), std::nullopt};
}

TaskHandle ServerProvider::getSnapshot(const TimelineContext&,
                                       std::function<void(ServerEntry)> completion) const {
    return tasks_.start([client = client_, completion = std::move(completion)](
                            std::stop_token stop) { completion(entry(*client, stop)); });
}

TaskHandle
ServerProvider::getTimeline(const TimelineContext&,
                            std::function<void(Timeline<ServerEntry>)> completion) const {
    return tasks_.start(
        [client = client_, completion = std::move(completion)](std::stop_token stop) {
            ServerEntry built = entry(*client, stop);
            const Instant reload = now() + Seconds{reloadInterval};
            // Called on the task's own thread, not on the caller's.
            completion(Timeline<ServerEntry>{{std::move(built)}, reload});
        });
}

ServerEntry ServerProvider::entry(const APIClient& client, std::stop_token stop) {
    // The date is taken before the request, so it does not include the time the answer took.
    ServerEntry built{now(), std::nullopt};
    try {
        // An error leaves status and origin empty, and `wantsRetry` then asks for another try.
        if (auto answer = client.sendReportingOrigin(API::networkStatus(), std::move(stop))) {
            built.status = std::move(answer->record);
            built.origin = answer->origin;
        }
    } catch (...) {
        built.status.reset();
        built.origin.reset();
        // Memory ran out while the answer was read, say: the entry shows no status, as after any
        // failed request, and the next reload asks again.
    }
    return built;
}

} // namespace tovrin::widgets
