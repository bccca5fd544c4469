/*
 * Checks the drawing options, asks the widget for its timeline and draws the entry as terminal
 * text, SVG or PNG. runRender leads the way: prepareRender builds the widget, the target and the
 * fonts, the widget answers a timeline, and drawEntry passes it on to renderEntry. Errors travel
 * up as texts until prepareRender or drawEntry prints them and turns them into an exit status: 2
 * for a widget or options that do not fit, 1 for fonts, drawing or writing.
 */
#include "render_command.hpp"

#include "error_output.hpp"
#include "tovrin/app/colour_choice.hpp"
#include "tovrin/app/terminal.hpp"
#include "tovrin/ui/png_svg_renderer.hpp"
#include "tovrin/ui/terminal_renderer.hpp"
#include "tovrin/widgets/widget_content.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <iostream>
#include <unistd.h>
#include <utility>

namespace tovrin::host {

namespace {

using ui::TextSizeCategory;

// The AX names are second spellings: AX3 and accessibility3 find the same value. The length is
// written out, so a new row needs the 17 raised too.
constexpr std::array<std::pair<std::string_view, TextSizeCategory>, 17> textSizes{{
    {"xSmall", TextSizeCategory::xSmall},
    {"small", TextSizeCategory::small},
    {"medium", TextSizeCategory::medium},
    {"large", TextSizeCategory::large},
    {"xLarge", TextSizeCategory::xLarge},
    {"xxLarge", TextSizeCategory::xxLarge},
    {"xxxLarge", TextSizeCategory::xxxLarge},
    {"accessibility1", TextSizeCategory::accessibility1},
    {"accessibility2", TextSizeCategory::accessibility2},
    {"accessibility3", TextSizeCategory::accessibility3},
    {"accessibility4", TextSizeCategory::accessibility4},
    {"accessibility5", TextSizeCategory::accessibility5},
    {"AX1", TextSizeCategory::accessibility1},
    {"AX2", TextSizeCategory::accessibility2},
    {"AX3", TextSizeCategory::accessibility3},
    {"AX4", TextSizeCategory::accessibility4},
    {"AX5", TextSizeCategory::accessibility5},
}};

/// Writes `bytes` to a temporary file beside `path`, then renames it over `path`.
std::expected<void, std::string> replaceFile(const std::filesystem::path& path,
                                             std::string_view bytes) {
    // A sibling keeps both names in one folder, where rename can replace the target in one step;
    // from a folder on another file system it would fail.
    std::filesystem::path temporary = path;
    // The process id keeps two processes that write the same picture from sharing a temporary
    // file: process 4321 writes card.png by way of card.png.part-4321.
    temporary += ".part-" + std::to_string(::getpid());
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so the test below also catches an error that shows up only
        // then, such as a full disk.
        file.close();
        if (!file) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return std::unexpected("cannot write " + path.string());
        }
    }
    std::error_code failure;
    std::filesystem::rename(temporary, path, failure);
    if (failure) {
        std::filesystem::remove(temporary, failure);
        return std::unexpected("cannot write " + path.string() + ": " + failure.message());
    }
    return {};
}

} // namespace

// The options are checked in order and the first wrong one ends the call, so the user hears of one
// mistake at a time. A missing family is an error; a missing scheme, scale or colour choice falls
// back to light, 3 or auto.
std::expected<RenderTarget, std::string> renderTarget(const WidgetOptions& options,
                                                      const HostedWidget& widget) {
    RenderTarget target;
    if (!options.family) {
        return std::unexpected("--family F is needed; the \"" + std::string(widget.kind()) +
                               "\" widget's families: " + widget.familyNames());
    }
    auto family = widget.family(*options.family);
    if (!family) {
        return std::unexpected(family.error());
    }
    target.family = *family;
    const std::string scheme = options.scheme.value_or("light");
    if (scheme != "light" && scheme != "dark") {
        return std::unexpected("--scheme takes light or dark, not \"" + scheme + "\"");
    }
    target.environment.interfaceStyle =
        scheme == "light" ? ui::InterfaceStyle::light : ui::InterfaceStyle::dark;
    if (options.textSize) {
        // The match is exact and case-sensitive: AX2 is found, ax2 is refused. Without the option
        // the environment keeps its default size.
        const auto found = std::ranges::find(textSizes, *options.textSize,
                                             &std::pair<std::string_view, TextSizeCategory>::first);
        if (found == textSizes.end()) {
            return std::unexpected("--text-size takes a category: xSmall, small, medium, large, "
                                   "xLarge, xxLarge, xxxLarge, AX1 … AX5; not \"" +
                                   *options.textSize + "\"");
        }
        target.environment.textSize = found->second;
    }
    const std::string scale = options.scale.value_or("3");
    if (scale != "1" && scale != "2" && scale != "3") {
        return std::unexpected("--scale takes 1, 2 or 3 (pixels per point), not \"" + scale + "\"");
    }
    // The check above leaves a single digit, so "2" gives '2' - '0' = 2. The cast needs the
    // DisplayScale enumerators to equal their pixels per point.
    target.environment.displayScale = static_cast<ui::DisplayScale>(scale[0] - '0');
    if (options.output) {
        const std::filesystem::path output(*options.output);
        // The comparison is case-sensitive, so card.PNG is refused.
        if (output.extension() != ".png" && output.extension() != ".svg") {
            return std::unexpected("-o takes a file ending in .png or .svg, not \"" +
                                   *options.output + "\"");
        }
        target.output = output;
    }
    const auto colour = app::parseColourChoice(options.color.value_or("auto"));
    if (!colour) {
        return std::unexpected(colour.error());
    }
    target.terminal.color = app::useColour(*colour, STDOUT_FILENO);
    target.terminal.characters = app::terminalType() == app::TerminalType::dumb
                                     ? ui::CellCharacters::ascii
                                     : ui::CellCharacters::blocks;
    return target;
}

// The flush puts the drawing out at once, even when standard output is a pipe and would otherwise
// keep it in the buffer.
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
        options.maxColumns = app::terminalColumns(STDOUT_FILENO);
        terminal(ui::renderTerminal(laidOut, options));
        return {};
    }
    // Whatever is not .svg is drawn as PNG below, which holds because renderTarget admits no third
    // ending.
    if (target.output->extension() == ".svg") {
        const auto svg = ui::renderSVG(laidOut, target.environment.displayScale, fonts);
        if (!svg) {
            return std::unexpected(svg.error());
        }
        return replaceFile(*target.output, *svg);
    }
    const auto png = ui::renderPNG(laidOut, target.environment.displayScale, fonts);
    if (!png) {
        return std::unexpected(png.error());
    }
    // The view borrows the PNG's bytes, which stay alive in `png` until replaceFile has returned.
    return replaceFile(*target.output,
                       std::string_view(reinterpret_cast<const char*>(png->data()), png->size()));
}

// The error is an exit status, not a text: the message has been printed by then.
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
    auto fonts = ui::FontLibrary::load(ui::FontLibrary::defaultFaceFolder());
    if (!fonts) {
        printError(fonts.error());
        return std::unexpected(1);
    }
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

int runRender(const WidgetOptions& options, const std::function<ServiceChoice()>& chooseService,
              const widgets::StopSignals& signals) {
    // A demo service is owned by this ServiceChoice, so the local must outlast the wait for the
    // timeline; a temporary would end the service before the widget asked it.
    const ServiceChoice service = chooseService();
    auto prepared = prepareRender(options, service);
    if (!prepared) {
        return prepared.error();
    }
    // An empty answer is taken as a stop by signal: nothing is drawn, and the exit status comes
    // from the signals.
    const auto timeline = prepared->widget.timeline(signals.token());
    if (!timeline) {
        return signals.exitStatus();
    }
    return drawEntry(*timeline, *prepared, appendToStandardOutput);
}

} // namespace tovrin::host
