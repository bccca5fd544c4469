#include "bar_command.hpp"

#include "error_output.hpp"
#include "reader_watch.hpp"
#include "status_line.hpp"
#include "watch_loop.hpp"

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <unistd.h>

namespace tovrin::host {

namespace {

/// Writes all of `text` to standard output; the errno of a write that failed, else 0.
int writeOut(std::string_view text) {
    while (!text.empty()) {
        const auto written = ::write(STDOUT_FILENO, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return written < 0 ? errno : EIO;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

} // namespace

int runBar(const WidgetOptions& options, const std::function<ServiceChoice()>& chooseService,
           const widgets::StopSignals& signals) {
    const BarFormat format = options.follow ? followedFormat(options.format) : options.format;
    if (options.retryAfter && !options.follow) {
        printError("--retry-after goes with --follow");
        return 2;
    }
    // What ends the bar: a stop signal, and with --follow also its reader going away.
    std::stop_source ending;
    const std::stop_callback onSignal(signals.token(), [&ending] { ending.request_stop(); });
    // Signals are set up before the service or the reader's watch starts any thread.
    std::unique_ptr<SignalClock> clock =
        options.follow ? std::make_unique<SignalClock>(ending.get_token()) : nullptr;
    std::optional<ReaderWatch> reader;
    if (options.follow) {
        reader.emplace(STDOUT_FILENO, [&ending] { ending.request_stop(); });
    }
    const ServiceChoice service = chooseService();
    auto widget = HostedWidget::make(options.kind, options.name, service, options.gameLink);
    if (!widget) {
        printError(widget.error());
        return 2;
    }
    // A status line shows no picture.
    widget->withoutPictures();
    const auto show = [&](const HostedTimeline& timeline) {
        const int error = writeOut(formatted(statusLine(timeline.entry), format));
        if (error == 0) {
            return 0;
        }
        // Nothing more can be shown. A reader that has gone is how a bar ends its module.
        ending.request_stop();
        if (error == EPIPE) {
            return 0;
        }
        printError(std::string("cannot write the status line: ") + std::strerror(error));
        return 1;
    };
    if (!clock) {
        const auto timeline = widget->timeline(ending.get_token());
        return timeline ? show(*timeline) : signals.exitStatus();
    }
    return watch([&] { return widget->timeline(ending.get_token()); }, show, *clock,
                 firstRetry(options));
}

} // namespace tovrin::host
