#pragma once

// What every host needs of a widget kind. Each kind is one type in a folder of its own under
// kinds/; widget_kinds.hpp lists them, and a type that leaves out anything here is refused there.

#include "tovrin/api_client.hpp"
#include "tovrin/http_session.hpp"
#include "tovrin/ui/view.hpp"
#include "tovrin/widgets/bundle.hpp"
#include "tovrin/widgets/family.hpp"
#include "tovrin/widgets/task_runner.hpp"
#include "tovrin/widgets/timeline.hpp"

#include <chrono>
#include <concepts>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace tovrin::host {

struct StatusLine;
struct GalleryPage;
struct GalleryResources;
class TransferWriter;
class TransferReader;

/// What a kind's provider is asked with: the service, the configuration and the game link.
struct KindContext {
    std::shared_ptr<const APIClient> client;
    widgets::TaskRunner& tasks;
    /// The session pictures are downloaded through; none for hosts that show none.
    std::shared_ptr<HttpSession> pictures;
    /// The configured name, for a kind configured by one; else empty.
    std::string name;
    std::string gameLink;
};

/// A kind configured by a name (the player it follows), and the words its desktop editor shows.
struct NameConfiguration {
    std::string_view menuItem;    ///< the desktop menu's item that edits it
    std::string_view dialogTitle; ///< the editor's title
    std::string_view prompt;      ///< the label over the text field
    std::string_view emptyHint;   ///< the empty field's placeholder: what an empty name means
};

/// The timeline part of a kind that has one: its provider answers with timelines it reloads.
template <class Kind>
concept TimelineKind = requires(const typename Kind::Entry& entry) {
    { Kind::reloadInterval } -> std::convertible_to<double>;
    /// Asks the provider and waits, as awaitAnswer does: nothing when stopped first.
    {
        &Kind::timeline
        } -> std::same_as<std::optional<widgets::Timeline<typename Kind::Entry>> (*)(
            const KindContext&, std::stop_token, std::optional<std::chrono::milliseconds>)>;
    /// The entry holds no fresh answer of the service: ask again sooner.
    { Kind::wantsRetry(entry) } -> std::same_as<bool>;
    /// One entry's data for people, as `timeline` prints it (dates relative to the answer).
    {
        &Kind::describe
        } -> std::same_as<void (*)(std::ostream&, const typename Kind::Entry&, Instant)>;
    /// One entry as a JSON object, as `timeline --json` prints it; nothing when a value cannot
    /// be written as JSON.
    {
        &Kind::entryJSON
        } -> std::same_as<std::optional<std::string> (*)(const typename Kind::Entry&)>;
};

template <class Kind>
concept WidgetKind = requires(const typename Kind::Entry& entry, const KindContext& context,
                              widgets::WidgetFamily family) {
    /// The stable name placed widgets are stored under, the bundle's widget's kind.
    { Kind::name } -> std::convertible_to<std::string_view>;
    /// The bundle's widget: display name, description, families, configuration.
    { &Kind::descriptor } -> std::same_as<const widgets::WidgetDescriptor& (*)()>;
    /// A name configures it (with the words of its editor), or nothing does.
    { Kind::configuration } -> std::convertible_to<std::optional<NameConfiguration>>;
    /// Whether it asks a provider for timelines (TimelineKind) or has one state, asked of nobody.
    { Kind::hasTimeline } -> std::convertible_to<bool>;
    /// What it shows at once, before any request.
    { Kind::placeholder(context) } -> std::same_as<typename Kind::Entry>;
    { Kind::content(entry, family) } -> std::same_as<ui::View>;
    /// The link a touch opens, if any.
    { Kind::tapLink(entry) } -> std::same_as<std::optional<std::string>>;
    /// Where the entry's figures came from; nothing when no answer of the service is in it.
    { Kind::origin(entry) } -> std::same_as<std::optional<AnswerOrigin>>;
    /// The entry as a status bar shows it (status_line.hpp).
    { &Kind::statusLine } -> std::same_as<StatusLine (*)(const typename Kind::Entry&)>;
    /// The entry handed to the drawing helpers, after its "entry NAME" line (entry_transfer.hpp).
    { &Kind::encode } -> std::same_as<void (*)(TransferWriter&, const typename Kind::Entry&)>;
    { &Kind::decode } -> std::same_as<typename Kind::Entry (*)(TransferReader&)>;
    /// Its page of the gallery: each family, with data and in the states without.
    { &Kind::galleryPage } -> std::same_as<GalleryPage (*)(const GalleryResources&)>;
}
&&(!Kind::hasTimeline || TimelineKind<Kind>);

} // namespace tovrin::host
