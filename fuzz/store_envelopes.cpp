// The store platform's and the checkout endpoint's answers, read as the store client reads them:
// the first byte chooses the document.
#include "store/store_envelopes.hpp"

#include "json/kit_records.hpp"
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using namespace tovrin::store_envelopes;

template <class Document>
void decode(std::string_view json) {
    if (auto document = tovrin::json::decode<Document>(json)) {
        // What was read is a whole value: writing it back must not fail for want of valid text.
        (void)tovrin::json::encode(*document);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view json(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
    case 0:
        decode<Envelope<CatalogueResponse>>(json);
        break;
    case 1:
        decode<Envelope<std::vector<tovrin::StorePurchase>>>(json);
        break;
    case 2:
        decode<CheckoutAnswer>(json);
        break;
    default:
        decode<CheckoutProblem>(json);
        break;
    }
    return 0;
}
