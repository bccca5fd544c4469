/*
 * Turns render options into a widget and a target, gets the widget's entry and passes it to a
 * separate renderer program. runRender drives this: it chooses the service, calls widgetTarget,
 * waits for the timeline and ends in handToRenderer, which writes the drawing to a memory file and
 * names its descriptor in the renderer's arguments. A bad option ends the run with 2, a stop with
 * the signal's status and a failed write with 1.
 */
#include "render_command.hpp"

#include "entry_transfer.hpp"
#include "error_output.hpp"
#include "helper_program.hpp"
#include "tovrin/app/colour_choice.hpp"
#include "tovrin/app/terminal.hpp"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace tovrin::host {

namespace {

/// The target the options describe, or what is wrong with them.
[[nodiscard]] std::expected<RenderTarget, std::string> renderTarget(const WidgetOptions& options,
                                                                    const HostedWidget& widget) {
    RenderTarget target;
    if (!options.family) {
        return std::unexpected("--family F is needed; the \"" + std::string(widget.kind()) +
                               "\" widget's families: " + widget.familyNames());
    }
    auto family = widget.family(widgets::familyName(*options.family));
    if (!family) {
        return std::unexpected(family.error());
    }
    target.family = *family;
    target.environment.interfaceStyle = options.scheme;
    target.environment.textSize = options.textSize;
    target.environment.displayScale = options.scale;
    target.output = options.output;
    target.terminal.color = app::useColour(options.color, STDOUT_FILENO);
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
    // The widget is made first because the family is checked against it, and the message for a
    // missing family lists the ones it has.
    auto target = renderTarget(options, *widget);
    if (!target) {
        return std::unexpected(std::move(target.error()));
    }
    return WidgetTarget{std::move(*widget), std::move(*target)};
}

int handToRenderer(const EntryDrawing& drawing) {
    // Reads errno when it is called, so it must run before any other call that could change it,
    // ::close included.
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
    // written is the offset to go on from: if the first call takes 60 of 100 bytes, the next asks
    // for 40 from offset 60. An interrupted call adds 0 and is repeated.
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
    // These two strings own the characters that the argument list points to, so they must live
    // until the call below; the null pointer ends the list.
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
    // Kept in scope during the request: for the demo it owns the running service that the client
    // talks to.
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
