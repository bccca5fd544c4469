#pragma once

#include "tovrin/ui/view.hpp"
#include "tovrin/widgets/play_control.hpp"

#include <functional>

#pragma GCC visibility push(default)

namespace tovrin::widgets {

/// The play control as the control surface shows it: one button labelled "Play Tovrin" with the
/// "play.fill" symbol, whose action performs `OpenTovrin` and hands its result to `open`.
class PlayControlView {
public:
    explicit PlayControlView(std::function<void(const OpenURLResult&)> open = {});

    ui::View body() const;
    operator ui::View() const { return body(); } // NOLINT: a view description is a view

private:
    std::function<void(const OpenURLResult&)> open_;
};

} // namespace tovrin::widgets

#pragma GCC visibility pop
