#pragma once

#include "service_choice.hpp"
#include "tovrin/ui/view.hpp"
#include "tovrin/widgets/family.hpp"
#include "tovrin/widgets/player_widget.hpp"
#include "tovrin/widgets/server_widget.hpp"
#include "tovrin/widgets/task_runner.hpp"

#include <chrono>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tovrin::host {

/// The play control's one state: it has no data and never reloads.
struct PlayEntry {};

using AnyEntry = std::variant<widgets::ServerEntry, widgets::PlayerEntry, PlayEntry>;

/// What a provider answered: its entry and when to ask again (never, for the play control).
struct HostedTimeline {
    AnyEntry entry;
    std::optional<Instant> reloadAfter;
};

/// One placed widget: its kind and configuration, and the providers it asks.
class HostedWidget {
public:
    /// The widget of `kind` configured with `name` (the player widget's only), or what is wrong.
    static std::expected<HostedWidget, std::string>
    make(std::string_view kind, std::optional<std::string> name, const ServiceChoice& service);

    std::string_view kind() const { return kind_; }
    /// The families it is offered in; `--family` must name one of them.
    std::vector<widgets::WidgetFamily> families() const;
    /// "systemSmall, systemMedium, …"
    std::string familyNames() const;
    /// `family` by name, if the widget is offered in it; else what is wrong.
    std::expected<widgets::WidgetFamily, std::string> family(std::string_view name) const;

    /// Asks the provider for a timeline and waits for it; after `patience` without an answer it
    /// says on standard error what it is waiting for.
    HostedTimeline timeline(std::chrono::milliseconds patience = std::chrono::milliseconds(700));

    /// The content the descriptor shows for `entry` in `family`.
    static ui::View content(const AnyEntry& entry, widgets::WidgetFamily family);
    /// The link a touch opens, if any.
    static std::optional<std::string> tapLink(const AnyEntry& entry);

private:
    HostedWidget(std::string kind, std::string name, std::shared_ptr<const APIClient> client)
        : kind_(std::move(kind)), name_(std::move(name)), client_(std::move(client)) {}

    std::string kind_;
    std::string name_;
    std::shared_ptr<const APIClient> client_;
    std::unique_ptr<widgets::TaskRunner> tasks_ = std::make_unique<widgets::TaskRunner>();
};

} // namespace tovrin::host
