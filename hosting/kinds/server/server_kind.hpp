/*
 * Gives the host the server widget as a set of static members that templates call on the type
 * itself. The context supplies the client and the task runner for placeholder and timeline. The
 * entry they return, or one that decode has rebuilt, is what the display and output members work
 * from. No state is kept between calls, so an entry can be shown without the provider that made
 * it.
 */
#pragma once

#include "kinds/widget_kind.hpp"
#include "tovrin/widgets/refresh_schedule.hpp"
#include "tovrin/widgets/server_widget.hpp"
#include "tovrin/widgets/widget_content.hpp"

namespace tovrin::host {

/// The server widget: the game server's status, from the service.
struct ServerKind {
    using Entry = widgets::ServerEntry;
    static constexpr std::string_view name = widgets::ServerWidget::kind;
    static const widgets::WidgetDescriptor& descriptor() {
        return widgets::ServerWidget::descriptor();
    }
    // The widget has no name to configure, and neither placeholder nor timeline reads the one in
    // the context.
    static constexpr std::optional<NameConfiguration> configuration = std::nullopt;

    // With false, HostedWidget::timeline would answer with the placeholder and no reload time
    // instead of asking the service.
    static constexpr bool hasTimeline = true;
    static constexpr double reloadInterval = widgets::ServerProvider::reloadInterval;
    static Entry placeholder(const KindContext& context);
    static std::optional<widgets::Timeline<Entry>>
    timeline(const KindContext& context, std::stop_token stop,
             std::optional<std::chrono::milliseconds> patience);
    static bool wantsRetry(const Entry& entry) { return widgets::wantsRetry(entry); }

    static ui::View content(const Entry& entry, widgets::WidgetFamily family) {
        return widgets::ServerWidget::content(entry, family);
    }
    // The entry is ignored, so a touch opens the same link with or without a status.
    static std::optional<std::string> tapLink(const Entry&) {
        return std::string(widgets::ServerWidget::tapLink);
    }
    static std::optional<AnswerOrigin> origin(const Entry& entry) { return entry.origin; }

    static StatusLine statusLine(const Entry& entry);
    static void describe(std::ostream& out, const Entry& entry, Instant answeredAt);
    static std::optional<std::string> entryJSON(const Entry& entry);
    static void encode(TransferWriter& out, const Entry& entry);
    static Entry decode(TransferReader& in);
    static GalleryPage galleryPage(const GalleryResources& resources);
};

} // namespace tovrin::host
