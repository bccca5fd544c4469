#include "hosted_widget.hpp"

#include "tovrin/widgets/bundle.hpp"
#include "tovrin/widgets/play_control.hpp"
#include "tovrin/widgets/refresh_schedule.hpp"
#include "tovrin/widgets/widget_content.hpp"

#include <algorithm>

namespace tovrin::host {

std::expected<HostedWidget, std::string> HostedWidget::make(std::string_view kind,
                                                            std::optional<std::string> name,
                                                            const ServiceChoice& service,
                                                            std::string gameLink) {
    if (widgets::TovrinWidgets::widget(kind) == nullptr) {
        return std::unexpected("no widget of kind \"" + std::string(kind) +
                               "\"; the kinds are server, player and play");
    }
    if (name && kind != widgets::PlayerWidget::kind) {
        return std::unexpected("--name configures the player widget only");
    }
    return HostedWidget(std::string(kind), name.value_or(""), service.client(),
                        std::move(gameLink));
}

std::vector<widgets::WidgetFamily> HostedWidget::families() const {
    return widgets::TovrinWidgets::widget(kind_)->families;
}

std::string HostedWidget::familyNames() const {
    std::string names;
    for (const auto each : families()) {
        names += names.empty() ? "" : ", ";
        names += widgets::familyName(each);
    }
    return names;
}

std::expected<widgets::WidgetFamily, std::string>
HostedWidget::family(std::string_view name) const {
    const auto offered = families();
    const auto family = widgets::familyNamed(name);
    if (family && std::ranges::find(offered, *family) != offered.end()) {
        return *family;
    }
    return std::unexpected("the \"" + kind_ + "\" widget has no family \"" + std::string(name) +
                           "\"; its families: " + familyNames());
}

HostedTimeline HostedWidget::placeholder() const {
    if (kind_ == widgets::ServerWidget::kind) {
        const widgets::ServerProvider provider(client_, *tasks_);
        return HostedTimeline{provider.placeholder({}), now()};
    }
    if (kind_ == widgets::PlayerWidget::kind) {
        const widgets::PlayerProvider provider(client_, *tasks_, pictures());
        return HostedTimeline{provider.placeholder({}), now()};
    }
    return HostedTimeline{PlayEntry{gameLink_}, std::nullopt};
}

std::optional<HostedTimeline>
HostedWidget::timeline(std::stop_token stop, std::optional<std::chrono::milliseconds> patience) {
    const std::string from = client_->baseURL();
    if (kind_ == widgets::ServerWidget::kind) {
        const widgets::ServerProvider provider(client_, *tasks_);
        auto answer = awaitAnswer<widgets::Timeline<widgets::ServerEntry>>(
            [&](auto completion) { return provider.getTimeline({}, completion); }, stop, patience,
            from);
        if (!answer) {
            return std::nullopt;
        }
        std::optional<HostedTimeline> hosted(std::in_place);
        hosted->wantsRetry = widgets::wantsRetry(answer->entries.front());
        hosted->entry.emplace<widgets::ServerEntry>(std::move(answer->entries.front()));
        hosted->reloadAfter = answer->reloadAfter;
        return hosted;
    }
    if (kind_ == widgets::PlayerWidget::kind) {
        const widgets::PlayerProvider provider(client_, *tasks_, pictures());
        const widgets::PlayerIntent configuration{name_};
        auto answer = awaitAnswer<widgets::Timeline<widgets::PlayerEntry>>(
            [&](auto completion) { return provider.timeline(configuration, {}, completion); }, stop,
            patience, from);
        if (!answer) {
            return std::nullopt;
        }
        std::optional<HostedTimeline> hosted(std::in_place);
        hosted->wantsRetry = widgets::wantsRetry(answer->entries.front());
        hosted->entry.emplace<widgets::PlayerEntry>(std::move(answer->entries.front()));
        hosted->reloadAfter = answer->reloadAfter;
        return hosted;
    }
    if (stop.stop_requested()) {
        return std::nullopt;
    }
    return HostedTimeline{PlayEntry{gameLink_}, std::nullopt};
}

std::optional<std::string> HostedWidget::tapLink(const AnyEntry& entry) {
    if (std::holds_alternative<widgets::ServerEntry>(entry)) {
        return std::string(widgets::ServerWidget::tapLink);
    }
    if (const auto* player = std::get_if<widgets::PlayerEntry>(&entry)) {
        return widgets::PlayerWidget::tapLink(*player);
    }
    return std::get<PlayEntry>(entry).link;
}

std::optional<AnswerOrigin> HostedWidget::cachedOrigin(const AnyEntry& entry) {
    std::optional<AnswerOrigin> origin;
    if (const auto* server = std::get_if<widgets::ServerEntry>(&entry)) {
        origin = server->origin;
    } else if (const auto* player = std::get_if<widgets::PlayerEntry>(&entry)) {
        origin = player->origin;
    }
    return origin && origin->isCached() ? origin : std::nullopt;
}

} // namespace tovrin::host
