/*
 * Describes the player widget to the host as a type with static members only, which HostedWidget
 * reaches through a type tag instead of an object. An entry comes from placeholder, timeline or
 * decode, and the other members turn it into a view, a link, a status line, text, JSON or transfer
 * fields. Nothing is kept between calls: what a provider needs arrives in the context, and what is
 * shown comes from the entry.
 */
#pragma once

#include "kinds/widget_kind.hpp"
#include "tovrin/widgets/player_widget.hpp"
#include "tovrin/widgets/refresh_schedule.hpp"
#include "tovrin/widgets/widget_content.hpp"

namespace tovrin::host {

/// The player widget: one player's rank, Elo, place and head, from the service; configured with
/// the player's name.
struct PlayerKind {
    using Entry = widgets::PlayerEntry;
    static constexpr std::string_view name = widgets::PlayerWidget::kind;
    static const widgets::WidgetDescriptor& descriptor() {
        return widgets::PlayerWidget::descriptor();
    }
    static constexpr std::optional<NameConfiguration> configuration = NameConfiguration{
        .menuItem = "Edit name…",
        .dialogTitle = "Player name",
        .prompt = "The player this widget follows:",
        .emptyHint = "the `player` setting's player",
    };

    // Makes HostedWidget::timeline call this kind's timeline and wantsRetry, and gives the
    // placeholder a reload time of now.
    static constexpr bool hasTimeline = true;
    static constexpr double reloadInterval = widgets::PlayerProvider::reloadInterval;
    static Entry placeholder(const KindContext& context);
    static std::optional<widgets::Timeline<Entry>>
    timeline(const KindContext& context, std::stop_token stop,
             std::optional<std::chrono::milliseconds> patience);
    static bool wantsRetry(const Entry& entry) { return widgets::wantsRetry(entry); }

    static ui::View content(const Entry& entry, widgets::WidgetFamily family) {
        return widgets::PlayerWidget::content(entry, family);
    }
    static std::optional<std::string> tapLink(const Entry& entry) {
        return widgets::PlayerWidget::tapLink(entry);
    }
    // May be empty: when there is no profile, the status line uses this to tell a service that did
    // not answer from one that does not know the player.
    static std::optional<AnswerOrigin> origin(const Entry& entry) { return entry.origin; }

    static StatusLine statusLine(const Entry& entry);
    static void describe(std::ostream& out, const Entry& entry, Instant answeredAt);
    static std::optional<std::string> entryJSON(const Entry& entry);
    static void encode(TransferWriter& out, const Entry& entry);
    static Entry decode(TransferReader& in);
    static GalleryPage galleryPage(const GalleryResources& resources);
};

} // namespace tovrin::host
