#pragma once

// The widget kinds every host knows, in the bundle's order. Hosts reach a kind only through here:
// by its name (kindNamed, visited with std::visit) or by its entry (visitEntry).
// Adding a kind: its folder under kinds/ and one line in WidgetKinds.

#include "kinds/play/play_kind.hpp"
#include "kinds/player/player_kind.hpp"
#include "kinds/server/server_kind.hpp"
#include "kinds/widget_kind.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace tovrin::host {

/// The place of `Type` among `Types`: the first, or past the last when it is not there.
template <class Type, class... Types>
constexpr std::size_t indexOf() {
    constexpr bool same[] = {std::is_same_v<Type, Types>...};
    for (std::size_t i = 0; i < sizeof...(Types); ++i) {
        if (same[i]) {
            return i;
        }
    }
    return sizeof...(Types);
}

/// A checked list of kinds: each satisfies WidgetKind, and no two share a name or an entry type.
template <WidgetKind... Kinds>
struct KindList {
    /// One of the kinds, as a value: visit it for the type.
    using Any = std::variant<std::type_identity<Kinds>...>;
    /// An entry of one of the kinds.
    using Entry = std::variant<typename Kinds::Entry...>;
    static constexpr std::size_t size = sizeof...(Kinds);
    static constexpr std::array<std::string_view, size> names{Kinds::name...};
    /// The kind whose entries are `KindEntry`.
    template <class KindEntry>
    using Of = std::variant_alternative_t<indexOf<KindEntry, typename Kinds::Entry...>(),
                                          std::variant<Kinds...>>;

    static_assert(
        [] {
            for (std::size_t i = 0; i < size; ++i) {
                for (std::size_t j = i + 1; j < size; ++j) {
                    if (names[i] == names[j]) {
                        return false;
                    }
                }
            }
            return true;
        }(),
        "two kinds share a name");
    // Each entry type's first place is its own (the places sum to 0 + 1 + … only then).
    static_assert((indexOf<typename Kinds::Entry, typename Kinds::Entry...>() + ... + 0) ==
                      size * (size - 1) / 2,
                  "two kinds share an entry type");
};

using WidgetKinds = KindList<ServerKind, PlayerKind, PlayKind>;

using AnyKind = WidgetKinds::Any;
using AnyEntry = WidgetKinds::Entry;

/// The kind whose entries are `Entry`.
template <class Entry>
using KindOf = WidgetKinds::Of<Entry>;

/// The kind named `name`, if there is one.
std::optional<AnyKind> kindNamed(std::string_view name);

/// How the kind named `name` is configured: by a name, with its editor's words; nothing for a
/// kind configured by nothing and for no such kind.
std::optional<NameConfiguration> kindConfiguration(std::string_view name);

/// The kinds' names for messages: "server, player and play", or with `last` ", " between the
/// last two too.
std::string kindNames(std::string_view last = " and ");
/// The names of the kinds with a timeline: "server, player".
std::string timelineKindNames();

/// Calls `visitor` with each kind's std::type_identity, in order.
template <class Visitor>
void forEachKind(Visitor&& visitor) {
    [&]<class... Kinds>(std::variant<std::type_identity<Kinds>...>*) {
        (visitor(std::type_identity<Kinds>{}), ...);
    }(static_cast<AnyKind*>(nullptr));
}

/// Calls `visitor` with the entry's kind (std::type_identity) and the entry.
template <class Visitor>
decltype(auto) visitEntry(const AnyEntry& entry, Visitor&& visitor) {
    return std::visit(
        [&]<class Entry>(const Entry& one) -> decltype(auto) {
            return visitor(std::type_identity<KindOf<Entry>>{}, one);
        },
        entry);
}

} // namespace tovrin::host
