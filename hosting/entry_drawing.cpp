/*
 * Turns a timeline's entry into a finished drawing. The entry becomes a view, the view is laid out
 * for the target's family, and the target's output path decides the rest: no path sends terminal
 * text to the callback, while a path gets an SVG or PNG file. Rendering and writing failures come
 * back as the error text.
 */
#include "error_output.hpp"
#include "output_file.hpp"
#include "render_command.hpp"
#include "tovrin/app/terminal.hpp"
#include "tovrin/ui/png_svg_renderer.hpp"
#include "tovrin/ui/terminal_renderer.hpp"
#include "tovrin/widgets/widget_content.hpp"

#include <iostream>
#include <unistd.h>

namespace tovrin::host {

// The visitor hands over the entry together with its kind as a type, so the matching content
// function is chosen at compile time for each kind.
ui::View HostedWidget::content(const AnyEntry& entry, widgets::WidgetFamily family) {
    return visitEntry(entry,
                      [&]<class Kind>(std::type_identity<Kind>, const typename Kind::Entry& one) {
                          return Kind::content(one, family);
                      });
}

// Flushed because standard output may be buffered, and a drawing must appear when it is made, not
// when the buffer fills.
void appendToStandardOutput(std::string_view drawing) {
    std::cout << drawing << std::flush;
}

std::expected<void, std::string> renderEntry(const HostedTimeline& timeline,
                                             const RenderTarget& target,
                                             const ui::FontLibrary& fonts,
                                             const TerminalOutput& terminal) {
    const ui::View content = HostedWidget::content(timeline.entry, target.family);
    const ui::LayoutResult laidOut =
        widgets::layoutContent(content, target.family, target.environment, fonts);
    if (!target.output) {
        // Asked at every drawing, so that a watched drawing follows the terminal's resizing.
        ui::TerminalOptions options = target.terminal;
        // Set on a copy, since the target is constant and may be drawn again at another width.
        options.maxColumns = app::terminalColumns(STDOUT_FILENO);
        terminal(ui::renderTerminal(laidOut, options));
        return {};
    }
    // The comparison is exact, so a path ending in ".SVG" or without an extension gets a PNG.
    if (target.output->extension() == ".svg") {
        const auto svg = ui::renderSVG(laidOut, target.environment.displayScale, fonts);
        if (!svg) {
            return std::unexpected(svg.error());
        }
        return replaceOutputFile(*target.output, *svg);
    }
    const auto png = ui::renderPNG(laidOut, target.environment.displayScale, fonts);
    if (!png) {
        return std::unexpected(png.error());
    }
    return replaceOutputFile(
        *target.output, std::string_view(reinterpret_cast<const char*>(png->data()), png->size()));
}

} // namespace tovrin::host
