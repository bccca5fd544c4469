#pragma once

#include "tovrin/ui/view_node.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#pragma GCC visibility push(default)

namespace tovrin::ui {

/// A text of a tree as it will show: its words (cased as inherited), whether they are a
/// localisation key, and what it inherits from the nodes around it.
struct TextFacts {
    std::string text;
    bool localizable = false;
    std::string table; ///< the string table of a key (empty: the default table)
    Font font;
    Color color;
    std::optional<int> lineLimit;
    double minimumScaleFactor = 1;
    /// Set when its digits roll on a change (a numeric-text transition): whether they count down.
    std::optional<bool> numericTransitionCountsDown;
};

/// Every text of the tree in reading order (a view before its backgrounds and overlays). Of the
/// views chosen by system version, those `environment`'s system shows.
std::vector<TextFacts> textsOf(const View& view, const Environment& environment = {});

/// Calls `visit` for every node, depth first, a modifier before what it wraps, in reading order;
/// of the views chosen by system version, those `environment`'s system shows.
void forEachNode(const View& view, const std::function<void(const Node&)>& visit,
                 const Environment& environment = {});

/// Every node of kind `T` (one of `nodes::…`) in the order of `forEachNode`.
template <class T>
std::vector<const T*> nodesOf(const View& view, const Environment& environment = {}) {
    std::vector<const T*> found;
    forEachNode(
        view,
        [&](const Node& node) {
            if (const auto* match = std::get_if<T>(&node.kind)) {
                found.push_back(match);
            }
        },
        environment);
    return found;
}

} // namespace tovrin::ui

#pragma GCC visibility pop
