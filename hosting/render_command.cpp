#include "render_command.hpp"

#include "entry_transfer.hpp"
#include "error_output.hpp"
#include "helper_program.hpp"
#include "tovrin/app/colour_choice.hpp"
#include "tovrin/app/terminal.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace tovrin::host {

namespace {

using ui::TextSizeCategory;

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

/// The target the options describe, or what is wrong with them.
[[nodiscard]] std::expected<RenderTarget, std::string> renderTarget(const WidgetOptions& options,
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
    target.environment.displayScale = static_cast<ui::DisplayScale>(scale[0] - '0');
    if (options.output) {
        const std::filesystem::path output(*options.output);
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

} // namespace

std::expected<WidgetTarget, std::string> widgetTarget(const WidgetOptions& options,
                                                      const ServiceChoice& service) {
    auto widget = HostedWidget::make(options.kind, options.name, service, options.gameLink);
    if (!widget) {
        return std::unexpected(std::move(widget.error()));
    }
    auto target = renderTarget(options, *widget);
    if (!target) {
        return std::unexpected(std::move(target.error()));
    }
    return WidgetTarget{std::move(*widget), std::move(*target)};
}

int handToRenderer(const EntryDrawing& drawing) {
    const auto cannotHandOver = [] {
        printError("cannot hand the drawing to " + std::string(rendererProgramName) + ": " +
                   std::strerror(errno));
        return 1;
    };
    const std::string bytes = encodeDrawing(drawing);
    // Not closed on exec: the renderer reads it.
    const int file = ::memfd_create("tovrin-widgets drawing", 0);
    if (file < 0) {
        return cannotHandOver();
    }
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t wrote = ::write(file, bytes.data() + written, bytes.size() - written);
        if (wrote < 0 && errno != EINTR) {
            const int status = cannotHandOver();
            ::close(file);
            return status;
        }
        written += wrote > 0 ? static_cast<std::size_t>(wrote) : 0;
    }
    ::lseek(file, 0, SEEK_SET);
    const std::string name(rendererProgramName);
    const std::string descriptor = std::to_string(file);
    const char* const arguments[] = {name.c_str(), drawingDescriptorOption, descriptor.c_str(),
                                     nullptr};
    const int status = runHelperProgram(rendererProgramName, arguments);
    ::close(file);
    return status;
}

int runRender(const WidgetOptions& options, const std::function<ServiceChoice()>& chooseService,
              const widgets::StopSignals& signals) {
    const ServiceChoice service = chooseService();
    auto chosen = widgetTarget(options, service);
    if (!chosen) {
        printError(chosen.error());
        return 2;
    }
    const auto timeline = chosen->widget.timeline(signals.token());
    if (!timeline) {
        return signals.exitStatus();
    }
    return handToRenderer(EntryDrawing{timeline->entry, std::move(chosen->target)});
}

} // namespace tovrin::host
