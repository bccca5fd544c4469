#pragma once

#include "tovrin/ui/environment.hpp"
#include "tovrin/ui/layout.hpp"
#include "tovrin/ui/text_measurer.hpp"
#include "tovrin/ui/view.hpp"
#include "tovrin/widgets/family.hpp"
#include "tovrin/widgets/play_control.hpp"
#include "tovrin/widgets/player_widget.hpp"
#include "tovrin/widgets/server_widget.hpp"

#include <functional>

#pragma GCC visibility push(default)

namespace tovrin::widgets {

// What each descriptor shows for an entry (`ServerWidget::content`, `PlayerWidget::content`,
// `PlayControl::content`: the widget's view with the container background filled by
// `Palette.background`, and its tap link) is defined with the views, which this header brings.

/// Lays out a descriptor's content as the host draws `family` on the reference phone: its canvas
/// and content margins, and its rendering mode (`renderingMode`): vibrant families lose their
/// container background and show every colour as the grey of its luminance, resolved in the dark
/// style whatever the environment's, since the lock screen shows light content in both.
ui::LayoutResult layoutContent(const ui::View& content, WidgetFamily family,
                               const ui::Environment& environment,
                               const ui::TextMeasurer& measurer);

} // namespace tovrin::widgets

#pragma GCC visibility pop
