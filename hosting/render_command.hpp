#pragma once

#include "hosted_widget.hpp"
#include "service_choice.hpp"
#include "tovrin/ui/environment.hpp"
#include "tovrin/ui/font_library.hpp"
#include "tovrin/ui/terminal_renderer.hpp"
#include "tovrin/widgets/stop_signals.hpp"
#include "widget_options.hpp"

#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tovrin::host {

/// How and where to draw a widget's entries.
struct RenderTarget {
    widgets::WidgetFamily family = widgets::WidgetFamily::systemSmall;
    ui::Environment environment;
    /// A .png or .svg file; the terminal without one.
    std::optional<std::filesystem::path> output;
    /// How a drawing for the terminal looks there (whether coloured, in which characters); its
    /// width follows the terminal's columns when it is drawn.
    ui::TerminalOptions terminal;
};

/// Where a drawing for the terminal goes: appended to standard output, or shown in place of the
/// last one.
using TerminalOutput = std::function<void(std::string_view drawing)>;

/// Appends a drawing to standard output.
void appendToStandardOutput(std::string_view drawing);

/// Draws `timeline`'s entry for `target`: into its file (replaced whole, so a viewer never reads
/// half a picture) or, at most as wide as standard output's columns, to `terminal`. The error says
/// what could not be drawn or written.
[[nodiscard]] std::expected<void, std::string> renderEntry(const HostedTimeline& timeline,
                                                           const RenderTarget& target,
                                                           const ui::FontLibrary& fonts,
                                                           const TerminalOutput& terminal);

/// The widget the options name, with its provider, and where they ask to draw it.
struct WidgetTarget {
    HostedWidget widget;
    RenderTarget target;
};

/// The widget and target the options describe, or what is wrong with them (a bad option: exit
/// status 2).
[[nodiscard]] std::expected<WidgetTarget, std::string> widgetTarget(const WidgetOptions& options,
                                                                    const ServiceChoice& service);

/// What drawing a widget needs: the widget with its provider, where to draw, and the faces.
struct PreparedRender {
    HostedWidget widget;
    RenderTarget target;
    ui::FontLibrary fonts;
};

/// Why a drawing cannot start: what to say, and the exit status to give.
struct UnpreparedRender {
    std::string message;
    int exitStatus; ///< 2 for bad options, 1 when the faces cannot load
};

/// The widget and target the options describe with the faces loaded, or why not.
[[nodiscard]] std::expected<PreparedRender, UnpreparedRender>
prepareRender(const WidgetOptions& options, const ServiceChoice& service);

/// Draws an entry as renderEntry does; a failure is said on standard error and gives status 1.
int drawEntry(const HostedTimeline& timeline, const PreparedRender& prepared,
              const TerminalOutput& terminal);

/// The program that draws what tovrin-widgets render asked for (it alone links Cairo and Pango,
/// and no network library), and how it is told where the drawing is: the descriptor of a memory
/// file holding encodeDrawing's bytes.
inline constexpr std::string_view rendererProgramName = "tovrin-widgets-render";
inline constexpr const char* drawingDescriptorOption = "--drawing-fd";

struct EntryDrawing;

/// Replaces this process with the renderer, handing it `drawing`; answers only when it cannot,
/// after saying why on standard error (status 1).
int handToRenderer(const EntryDrawing& drawing);

/// `tovrin-widgets render KIND …`: asks the provider, then hands the entry to the renderer. A
/// stop by `signals` before the answer cancels the request and draws nothing; the status is then
/// the signal's. `chooseService` is called once the signals are set up, so that no thread starts
/// before.
int runRender(const WidgetOptions& options, const std::function<ServiceChoice()>& chooseService,
              const widgets::StopSignals& signals);

} // namespace tovrin::host
