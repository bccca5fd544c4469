// tovrin-widgets-render: draws the entry that `tovrin-widgets render` asked its provider for and
// handed over (entry_transfer.hpp). It links Cairo and Pango and no network library, so the
// process that draws holds only the drawing stack.

#include "entry_transfer.hpp"
#include "error_output.hpp"
#include "render_command.hpp"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

using namespace tovrin;

/// The whole content of `file`, or nothing after saying why.
std::optional<std::string> readAll(int file) {
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file, buffer, sizeof buffer);
        if (got == 0) {
            return bytes;
        }
        if (got < 0 && errno != EINTR) {
            host::printError(std::string("cannot read the drawing handed over: ") +
                             std::strerror(errno));
            return std::nullopt;
        }
        bytes.append(buffer, got > 0 ? static_cast<std::size_t>(got) : 0);
    }
}

} // namespace

int main(int argc, char** argv) {
    // The widgets' texts in the user's language, as tovrin-widgets shows them.
    std::setlocale(LC_MESSAGES, "");
    int file = -1;
    const std::string_view text = argc == 3 ? argv[2] : "";
    if (argc != 3 || argv[1] != std::string_view(host::drawingDescriptorOption) ||
        std::from_chars(text.data(), text.data() + text.size(), file).ptr !=
            text.data() + text.size()) {
        host::printError(std::string(host::rendererProgramName) +
                         " draws what `tovrin-widgets render` hands it; run that instead");
        return 2;
    }
    const auto bytes = readAll(file);
    ::close(file);
    if (!bytes) {
        return 1;
    }
    auto drawing = host::decodeDrawing(*bytes);
    if (!drawing) {
        host::printError(drawing.error());
        return 1;
    }
    const auto fonts = ui::FontLibrary::load(ui::FontLibrary::defaultFaceFolder());
    if (!fonts) {
        host::printError(fonts.error());
        return 1;
    }
    const host::HostedTimeline timeline{std::move(drawing->entry), std::nullopt};
    if (const auto drawn =
            host::renderEntry(timeline, drawing->target, *fonts, host::appendToStandardOutput);
        !drawn) {
        host::printError(drawn.error());
        return 1;
    }
    return 0;
}
