/*
 * Turns a server entry into the texts a status bar shows. One reachable flag picks the state and
 * both short texts, while the tooltip also tells a missing status from a server that answered as
 * offline.
 */
#include "kinds/server/server_kind.hpp"
#include "status_line.hpp"
#include "tovrin/widgets/server_widget_view.hpp"

namespace tovrin::host {

StatusLine ServerKind::statusLine(const Entry& server) {
    const widgets::ServerWidgetView view(server, widgets::WidgetFamily::accessoryInline);
    const bool reachable = server.status && server.status->isReachable();
    StatusLine line;
    line.state = reachable ? "online" : "offline";
    line.text = reachable ? "Tovrin · " + view.countText() + " online" : "Tovrin · offline";
    line.shortText = reachable ? view.countText() : "offline";
    line.tooltip = !server.status ? "no answer from the service"
                   : reachable    ? view.countText() + " online now"
                                  : "the server is offline";
    // The tooltip's line breaks are its own: the service's texts are put on one line each.
    if (server.status && server.status->version) {
        line.tooltip += "\nversion " + outsideText(*server.status->version);
    }
    // Without a status there is no address to read, so the view's default host takes its place.
    line.tooltip += "\n" + (server.status ? outsideText(server.status->address)
                                          : widgets::ServerWidgetView::defaultGameServerHost());
    // Called last, since for a cached answer it appends its own line to the finished tooltip.
    markStale(line, server.origin);
    return line;
}

} // namespace tovrin::host
