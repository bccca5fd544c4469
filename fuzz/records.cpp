// Every record of the kit decoded from untrusted JSON: the first byte chooses the record and
// whether the document is an array of it. A document that decodes must encode to one that decodes
// again to the same text.
#include "tovrin/record_catalogue.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto types = tovrin::recordTypes();
    const std::size_t choice = data[0] % (types.size() * 2);
    const auto& type = types[choice / 2];
    const bool array = choice % 2 == 1;
    const std::string_view json(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto encoded = type.reencode(json, array);
    if (!encoded) {
        return 0;
    }
    const auto again = type.reencode(*encoded, array);
    if (!again || *again != *encoded) {
        std::abort();
    }
    return 0;
}
