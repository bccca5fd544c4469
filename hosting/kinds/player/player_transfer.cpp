/*
 * Turns a player entry into transfer fields and back. The two functions share one format: encode
 * writes the fields under the names and in the order that decode reads them, so a change to one
 * needs the same change in the other. A missing head travels as the size -1 by -1 with no pixels.
 * decode throws MalformedDrawing when only one side is missing or the pixel bytes do not fit the
 * size.
 */
#include "entry_transfer.hpp"
#include "kinds/player/player_kind.hpp"

#include <cstdint>
#include <limits>

namespace tovrin::host {

void PlayerKind::encode(TransferWriter& out, const Entry& entry) {
    out.number("date", secondsSince1970(entry.date));
    out.blob("name", entry.name);
    writeRecord(out, entry.profile);
    writeOrigin(out, entry.origin);
    out.number("head-width", entry.head ? entry.head->width : -1);
    out.number("head-height", entry.head ? entry.head->height : -1);
    out.blob("head", entry.head
                         ? std::string_view(reinterpret_cast<const char*>(entry.head->rgba.data()),
                                            entry.head->rgba.size())
                         : std::string_view());
}

PlayerKind::Entry PlayerKind::decode(TransferReader& in) {
    Entry entry;
    entry.date = instantFromSeconds(in.number("date"));
    entry.name = in.blob("name");
    entry.profile = readRecord<PlayerProfile>(in);
    entry.origin = readOrigin(in);
    // -1 for both when there is no head.
    const long long width = in.whole("head-width", -1, std::numeric_limits<int>::max());
    // The upper limit keeps both sides inside int for the casts below.
    const long long height = in.whole("head-height", -1, std::numeric_limits<int>::max());
    const std::string_view pixels = in.blob("head");
    if ((width < 0) != (height < 0)) {
        throw MalformedDrawing{"the head has one side"};
    }
    if (width >= 0) {
        // Below 2^62 pixels, so four bytes each stay inside 64 bits.
        const auto count = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
        // A head of 8 by 8 has 64 pixels and so needs exactly 256 bytes.
        if (count * 4 != pixels.size()) {
            throw MalformedDrawing{"the head's pixels do not match its size"};
        }
        // The bytes are copied, so the entry does not depend on the view that blob returned.
        entry.head = std::make_shared<const ui::ImageBuffer>(
            ui::ImageBuffer{static_cast<int>(width), static_cast<int>(height),
                            std::vector<std::uint8_t>(pixels.begin(), pixels.end())});
    }
    return entry;
}

} // namespace tovrin::host
