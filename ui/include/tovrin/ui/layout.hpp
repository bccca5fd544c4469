#pragma once

#include "tovrin/ui/draw_list.hpp"
#include "tovrin/ui/environment.hpp"
#include "tovrin/ui/text_measurer.hpp"
#include "tovrin/ui/view.hpp"
#include "tovrin/ui/widget_metrics.hpp"

#include <optional>
#include <vector>

#pragma GCC visibility push(default)

namespace tovrin::ui {

/// The frame one node of the tree was placed in, in points from the canvas's top leading corner.
struct PlacedFrame {
    const Node* node = nullptr;
    Rect frame;
};

/// A button as it was placed: where a tap reaches it (its frame, narrowed to its content shape when
/// its label sets one).
struct PlacedButton {
    const Node* node = nullptr;
    Rect frame;
    std::optional<draw::Outline> contentShape;
};

/// A laid-out tree: the canvas, every node's frame in the order they were placed, and what to draw.
struct LayoutResult {
    Size canvas;
    std::vector<PlacedFrame> frames;
    DrawList commands;
    /// The trees controls were drawn as (a button in its style, …), kept alive with the frames
    /// that point into them.
    std::vector<View> derivedViews;
    /// Every button, in the order they were placed (a button inside another after it).
    std::vector<PlacedButton> buttons;

    /// Where `view` was placed (its first place, when it appears more than once).
    std::optional<Rect> frameOf(const View& view) const;
};

/// Lays out `view` on a canvas of `canvas` points: the canvas size is proposed to it and it is
/// centred in the canvas, the way a window holds its content. The parent proposes a size and the
/// child chooses its own; texts are measured by `measurer`.
LayoutResult layout(const View& view, Size canvas, const Environment& environment,
                    const TextMeasurer& measurer);

/// Lays out a widget's content on a family's canvas: the canvas size less its content margins is
/// proposed, the content is centred inside the margins, and the container background, when the
/// view sets one, fills the whole canvas first.
LayoutResult layoutWidget(const View& view, const WidgetMetrics& canvas,
                          const Environment& environment, const TextMeasurer& measurer);

} // namespace tovrin::ui

#pragma GCC visibility pop
