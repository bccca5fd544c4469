#pragma once

#include "hosted_widget.hpp"
#include "render_command.hpp"
#include "tovrin/expected.hpp"

#include <string>
#include <string_view>

namespace tovrin::host {

/// One drawing that tovrin-widgets hands to tovrin-widgets-render: the entry it asked the
/// provider for and how to draw it. The host asks (it links the network stack), the renderer
/// draws (it links Cairo and Pango): neither process maps both.
struct EntryDrawing {
    AnyEntry entry;
    RenderTarget target;
};

/// The drawing as bytes: lines of "key value", and texts and pixels as "key LENGTH" lines followed
/// by that many bytes; records in their JSON. Only decodeDrawing reads it.
std::string encodeDrawing(const EntryDrawing& drawing);

/// The drawing that encodeDrawing wrote; the error says what is wrong with the bytes.
[[nodiscard]] std::expected<EntryDrawing, std::string> decodeDrawing(std::string_view bytes);

} // namespace tovrin::host
