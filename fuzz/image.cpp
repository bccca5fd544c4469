// The player head's picture: any bytes decode to a whole image or to an error.
#include "tovrin/ui/image_buffer.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto image = tovrin::ui::decodeImage(std::as_bytes(std::span(data, size)));
    if (image && (image->width <= 0 || image->height <= 0 ||
                  image->rgba.size() != static_cast<std::size_t>(image->width) *
                                            static_cast<std::size_t>(image->height) * 4)) {
        std::abort();
    }
    return 0;
}
