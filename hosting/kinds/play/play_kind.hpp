#pragma once

#include "kinds/widget_kind.hpp"
#include "tovrin/widgets/play_control.hpp"
#include "tovrin/widgets/widget_content.hpp"

namespace tovrin::host {

/// The play control's one state: the game link it opens. It has no data and never reloads.
struct PlayEntry {
    std::string link;
};

/// The play control: a button that opens the game; no timeline, no service.
struct PlayKind {
    using Entry = PlayEntry;
    static constexpr std::string_view name = widgets::PlayControl::kind;
    static const widgets::WidgetDescriptor& descriptor() {
        return widgets::PlayControl::descriptor();
    }
    static constexpr std::optional<NameConfiguration> configuration = std::nullopt;

    static constexpr bool hasTimeline = false;
    static Entry placeholder(const KindContext& context) { return PlayEntry{context.gameLink}; }

    static ui::View content(const Entry&, widgets::WidgetFamily) {
        return widgets::PlayControl::content();
    }
    static std::optional<std::string> tapLink(const Entry& entry) { return entry.link; }
    static std::optional<AnswerOrigin> origin(const Entry&) { return std::nullopt; }

    static StatusLine statusLine(const Entry& entry);
    static void encode(TransferWriter& out, const Entry& entry);
    static Entry decode(TransferReader& in);
    static GalleryPage galleryPage(const GalleryResources& resources);
};

} // namespace tovrin::host
