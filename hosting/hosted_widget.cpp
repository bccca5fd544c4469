/*
 * Answers for a placed widget by visiting its kind: the variant hands each visitor a type tag, and
 * the visitor calls the static members of that type, so the kinds need no common base class. make
 * checks the kind and the name before a widget exists. A host can show placeholder first and then
 * call timeline, which blocks until the provider has answered. Both yield an AnyEntry, which the
 * static tapLink and cachedOrigin read without needing the widget.
 */
#include "hosted_widget.hpp"

#include <algorithm>

namespace tovrin::host {

std::expected<HostedWidget, std::string> HostedWidget::make(std::string_view kind,
                                                            std::optional<std::string> name,
                                                            std::shared_ptr<const APIClient> client,
                                                            std::string gameLink) {
    const auto known = kindNamed(kind);
    if (!known) {
        return std::unexpected("no widget of kind \"" + std::string(kind) + "\"; the kinds are " +
                               kindNames());
    }
    // An empty name still counts as given: for a kind without a configuration "" is refused, while
    // a missing name passes and is stored as "".
    if (name && !kindConfiguration(kind)) {
        return std::unexpected("--name configures the player widget only");
    }
    return HostedWidget(*known, name.value_or(""), std::move(client), std::move(gameLink));
}

// Needs no instance, so a host can find out whether a client is needed before it calls make.
bool HostedWidget::asksService(std::string_view kind) {
    const auto known = kindNamed(kind);
    return known &&
           std::visit([]<class Kind>(std::type_identity<Kind>) { return Kind::hasTimeline; },
                      *known);
}

std::string_view HostedWidget::kind() const {
    return std::visit([]<class Kind>(std::type_identity<Kind>) { return Kind::name; }, kind_);
}

std::vector<widgets::WidgetFamily> HostedWidget::families() const {
    return std::visit(
        []<class Kind>(std::type_identity<Kind>) { return Kind::descriptor().families; }, kind_);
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
    // A family that exists but is not offered by this kind gets the same error as an unknown name.
    if (family && std::ranges::find(offered, *family) != offered.end()) {
        return *family;
    }
    return std::unexpected("the \"" + std::string(kind()) + "\" widget has no family \"" +
                           std::string(name) + "\"; its families: " + familyNames());
}

HostedTimeline HostedWidget::placeholder() const {
    return std::visit(
        [&]<class Kind>(std::type_identity<Kind>) {
            // A kind with a timeline reloads its placeholder at once; one without never reloads.
            return HostedTimeline{Kind::placeholder(context()),
                                  Kind::hasTimeline ? std::optional(now()) : std::nullopt};
        },
        kind_);
}

std::optional<HostedTimeline>
HostedWidget::timeline(std::stop_token stop, std::optional<std::chrono::milliseconds> patience) {
    return std::visit(
        [&]<class Kind>(std::type_identity<Kind>) -> std::optional<HostedTimeline> {
            // The branch is chosen at compile time, so a kind without a timeline needs no timeline
            // or wantsRetry member.
            if constexpr (Kind::hasTimeline) {
                auto answer = Kind::timeline(context(), stop, patience);
                if (!answer) {
                    return std::nullopt;
                }
                std::optional<HostedTimeline> hosted(std::in_place);
                // Read before the entry is moved out below. Only the first entry is kept, so the
                // provider's timeline must hold at least one.
                hosted->wantsRetry = Kind::wantsRetry(answer->entries.front());
                hosted->entry.template emplace<typename Kind::Entry>(
                    std::move(answer->entries.front()));
                hosted->reloadAfter = answer->reloadAfter;
                return hosted;
            } else {
                // No request runs for such a kind, but a requested stop still yields nothing, as
                // it does for the kinds that ask the service.
                if (stop.stop_requested()) {
                    return std::nullopt;
                }
                return HostedTimeline{Kind::placeholder(context()), std::nullopt};
            }
        },
        kind_);
}

std::optional<std::string> HostedWidget::tapLink(const AnyEntry& entry) {
    return visitEntry(entry,
                      []<class Kind>(std::type_identity<Kind>, const typename Kind::Entry& one) {
                          return Kind::tapLink(one);
                      });
}

std::optional<AnswerOrigin> HostedWidget::cachedOrigin(const AnyEntry& entry) {
    const auto origin = visitEntry(
        entry, []<class Kind>(std::type_identity<Kind>, const typename Kind::Entry& one) {
            return Kind::origin(one);
        });
    // A fresh answer and an entry without an origin both come out as nullopt.
    return origin && origin->isCached() ? origin : std::nullopt;
}

} // namespace tovrin::host
