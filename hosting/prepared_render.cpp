/*
 * Gathers the widget, target and faces for a drawing, and turns failures into a message and an
 * exit status. The options are checked before the faces load, so a bad option gives status 2 even
 * where loading would have failed with 1.
 */
#include "error_output.hpp"
#include "render_command.hpp"

namespace tovrin::host {

std::expected<PreparedRender, UnpreparedRender> prepareRender(const WidgetOptions& options,
                                                              const ServiceChoice& service) {
    auto chosen = widgetTarget(options, service);
    if (!chosen) {
        return std::unexpected(UnpreparedRender{std::move(chosen.error()), 2});
    }
    auto fonts = ui::FontLibrary::load(ui::FontLibrary::defaultFaceFolder());
    if (!fonts) {
        return std::unexpected(UnpreparedRender{std::move(fonts.error()), 1});
    }
    return PreparedRender{std::move(chosen->widget), std::move(chosen->target), std::move(*fonts)};
}

int drawEntry(const HostedTimeline& timeline, const PreparedRender& prepared,
              const TerminalOutput& terminal) {
    if (const auto drawn = renderEntry(timeline, prepared.target, prepared.fonts, terminal);
        !drawn) {
        printError(drawn.error());
        return 1;
    }
    return 0;
}

} // namespace tovrin::host
