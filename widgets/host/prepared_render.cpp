/*
 * Gathers what a drawing needs and draws single entries with it. drawEntry takes the
 * PreparedRender that prepareRender answers, so preparation has to succeed first. Errors are
 * printed here, and callers get just an exit status.
 */
#include "error_output.hpp"
#include "render_command.hpp"

namespace tovrin::host {

std::expected<PreparedRender, int> prepareRender(const WidgetOptions& options,
                                                 const ServiceChoice& service) {
    auto widget = HostedWidget::make(options.kind, options.name, service, options.gameLink);
    if (!widget) {
        printError(widget.error());
        return std::unexpected(2);
    }
    auto target = renderTarget(options, *widget);
    if (!target) {
        printError(target.error());
        return std::unexpected(2);
    }
    // The fonts come last, so a mistake in the options is reported without loading them.
    auto fonts = ui::FontLibrary::load(ui::FontLibrary::defaultFaceFolder());
    if (!fonts) {
        printError(fonts.error());
        return std::unexpected(1);
    }
    // The widget has to be moved: it owns its task runner through a unique_ptr and cannot be
    // copied.
    return PreparedRender{std::move(*widget), std::move(*target), std::move(*fonts)};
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
