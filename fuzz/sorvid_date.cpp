// The timestamp rule on any text: an instant or nothing, and never from less than a whole
// "YYYY-MM-DDThh:mmZ"-long text.
#include "tovrin/sorvid_date.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (tovrin::SorvidDate::parse(text) &&
        text.size() < std::string_view("2024-05-01T12:00:00Z").size()) {
        std::abort();
    }
    return 0;
}
