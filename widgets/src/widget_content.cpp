#include "tovrin/widgets/widget_content.hpp"

#include "tovrin/ui/palette.hpp"
#include "tovrin/ui/view_query.hpp"
#include "tovrin/widgets/play_control_view.hpp"
#include "tovrin/widgets/player_widget_view.hpp"
#include "tovrin/widgets/server_widget_view.hpp"
#include "tovrin/widgets/widget_canvas.hpp"

#include <algorithm>
#include <memory>
#include <type_traits>

namespace tovrin::widgets {

namespace {

using namespace tovrin::ui;

/// The grey of the colour's luminance (Rec. 709 weights), its alpha kept.
RGBA luminanceGrey(RGBA colour) {
    const double grey = 0.2126 * colour.red + 0.7152 * colour.green + 0.0722 * colour.blue;
    return {grey, grey, grey, colour.alpha};
}

std::shared_ptr<const ImageBuffer> luminanceGrey(const ImageBuffer& image) {
    auto grey = std::make_shared<ImageBuffer>(image);
    for (std::size_t at = 0; at + 3 < grey->rgba.size(); at += 4) {
        const RGBA pixel = luminanceGrey(
            {grey->rgba[at] / 255.0, grey->rgba[at + 1] / 255.0, grey->rgba[at + 2] / 255.0});
        const auto channel =
            static_cast<std::uint8_t>(std::clamp(pixel.red * 255 + 0.5, 0.0, 255.0));
        grey->rgba[at] = grey->rgba[at + 1] = grey->rgba[at + 2] = channel;
    }
    return grey;
}

/// The lock screen's monochrome style: what the widget draws, in greys, over the wallpaper.
void makeVibrant(DrawList& commands) {
    for (draw::Command& command : commands) {
        std::visit(
            [](auto& drawn) {
                using Drawn = std::decay_t<decltype(drawn)>;
                if constexpr (std::is_same_v<Drawn, draw::Image>) {
                    if (drawn.pixels) {
                        drawn.pixels = luminanceGrey(*drawn.pixels);
                    }
                } else if constexpr (requires { drawn.color; }) {
                    drawn.color = luminanceGrey(drawn.color);
                }
            },
            command);
    }
}

} // namespace

View ServerWidget::content(const ServerEntry& entry, WidgetFamily family) {
    return View(ServerWidgetView(entry, family))
        .containerBackground(Palette::background)
        .widgetURL(std::string(tapLink));
}

View PlayerWidget::content(const PlayerEntry& entry, WidgetFamily family) {
    View view = View(PlayerWidgetView(entry, family)).containerBackground(Palette::background);
    if (auto link = tapLink(entry)) {
        view = view.widgetURL(std::move(*link));
    }
    return view;
}

View PlayControl::content(std::function<void(const OpenURLResult&)> open) {
    return View(PlayControlView(std::move(open))).buttonStyle(ButtonStyle::bordered());
}

LayoutResult layoutContent(const View& content, WidgetFamily family, const Environment& environment,
                           const TextMeasurer& measurer) {
    if (family == WidgetFamily::control) {
        // The control surface: the button centred inside its inset, on the widget background.
        const WidgetMetrics metrics = canvasOf(family);
        const View placed = content.padding(metrics.contentMargins)
                                .frame({.maxWidth = infinity, .maxHeight = infinity})
                                .background(Shape::rectangle().fill(Palette::background));
        return layout(placed, metrics.size, environment, measurer);
    }
    if (renderingMode(family) == RenderingMode::fullColor) {
        return layoutWidget(content, canvasOf(family), environment, measurer);
    }
    // The lock screen shows light content over its wallpaper in either style: its colours
    // resolve as in the dark style. It removes the container background and shows the rest in
    // greys.
    Environment lockScreen = environment;
    lockScreen.interfaceStyle = InterfaceStyle::dark;
    LayoutResult laidOut = layoutWidget(content, canvasOf(family), lockScreen, measurer);
    // layoutWidget draws the container background first, when the view sets one.
    if (!nodesOf<nodes::ContainerBackground>(content).empty() && !laidOut.commands.empty()) {
        laidOut.commands.erase(laidOut.commands.begin());
    }
    makeVibrant(laidOut.commands);
    return laidOut;
}

} // namespace tovrin::widgets
