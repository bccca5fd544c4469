// The drawing tovrin-widgets hands to tovrin-widgets-render, read from any bytes: it decodes or
// fails with a message, and one that decodes encodes to bytes that decode to a drawing that
// encodes to the same bytes again.
#include "entry_transfer.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto drawing = tovrin::host::decodeDrawing(bytes);
    if (!drawing) {
        if (drawing.error().empty()) {
            std::abort();
        }
        return 0;
    }
    const std::string encoded = tovrin::host::encodeDrawing(*drawing);
    const auto again = tovrin::host::decodeDrawing(encoded);
    if (!again || tovrin::host::encodeDrawing(*again) != encoded) {
        std::abort();
    }
    return 0;
}
