#include "entry_transfer.hpp"
#include "kinds/player/player_kind.hpp"

#include <cstdint>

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
    const double width = in.number("head-width");
    const double height = in.number("head-height");
    const std::string_view pixels = in.blob("head");
    if (width >= 0) {
        ui::ImageBuffer head{static_cast<int>(width), static_cast<int>(height),
                             std::vector<std::uint8_t>(pixels.begin(), pixels.end())};
        if (head.rgba.size() != static_cast<std::size_t>(head.width) * head.height * 4) {
            throw MalformedDrawing{"the head's pixels do not match its size"};
        }
        entry.head = std::make_shared<const ui::ImageBuffer>(std::move(head));
    }
    return entry;
}

} // namespace tovrin::host
