/*
 * Carries a server entry to another process and back as its date in seconds, its status and its
 * origin; decode reads them in the order encode writes them, so the two must change together.
 */
#include "entry_transfer.hpp"
#include "kinds/server/server_kind.hpp"

namespace tovrin::host {

void ServerKind::encode(TransferWriter& out, const Entry& entry) {
    out.number("date", secondsSince1970(entry.date));
    writeRecord(out, entry.status);
    writeOrigin(out, entry.origin);
}

ServerKind::Entry ServerKind::decode(TransferReader& in) {
    Entry entry;
    entry.date = instantFromSeconds(in.number("date"));
    entry.status = readRecord<NetworkStatus>(in);
    entry.origin = readOrigin(in);
    return entry;
}

} // namespace tovrin::host
