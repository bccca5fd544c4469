#pragma once

#include "tovrin/instant.hpp"

#include <vector>

#pragma GCC visibility push(default)

namespace tovrin::widgets {

/// What a widget shows and when the host should ask again: the entries, and a reload policy of
/// "after this date" (the host asks for a new timeline at or after `reloadAfter`).
template <class Entry>
struct Timeline {
    std::vector<Entry> entries;
    Instant reloadAfter;
};

/// What the host tells a provider about the widget it asks for.
struct TimelineContext {
    bool isPreview = false; ///< the widget gallery's preview
};

} // namespace tovrin::widgets

#pragma GCC visibility pop
