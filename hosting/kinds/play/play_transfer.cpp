/*
 * Carries a play entry across a transfer as one blob, "link", which both directions must name
 * alike.
 */
#include "entry_transfer.hpp"
#include "kinds/play/play_kind.hpp"

namespace tovrin::host {

void PlayKind::encode(TransferWriter& out, const Entry& entry) {
    out.blob("link", entry.link);
}

PlayKind::Entry PlayKind::decode(TransferReader& in) {
    return PlayEntry{std::string(in.blob("link"))};
}

} // namespace tovrin::host
