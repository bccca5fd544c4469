/*
 * Gives the play control's fixed status line, with the game link as its tooltip.
 */
#include "kinds/play/play_kind.hpp"
#include "status_line.hpp"

namespace tovrin::host {

StatusLine PlayKind::statusLine(const Entry& entry) {
    return {"▶ Play Tovrin", "▶", entry.link, "online"};
}

} // namespace tovrin::host
