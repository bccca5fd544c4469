// A rank's colour text from the service, any text: always a 24-bit colour.
#include "tovrin/ui/rank_tint.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (tovrin::ui::rankColorValue(text) > 0xFFFFFF) {
        std::abort();
    }
    return 0;
}
