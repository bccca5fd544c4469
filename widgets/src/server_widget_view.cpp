/*
 * Draws the server's status in the form each family has room for: a gauge, two lines, one line, or
 * a card. All of them take the player count from `countText`, so an unknown count is the same dash
 * everywhere. The card serves the remaining families, and the medium one adds the version and the
 * address.
 */
#include "tovrin/widgets/server_widget_view.hpp"

#include "tovrin/build_settings.hpp"
#include "tovrin/ui/palette.hpp"
#include "tovrin/ui/strings.hpp"

namespace tovrin::widgets {

namespace {

using namespace tovrin::ui;

/// The default table's text for `key`, its "%@" filled with `value`.
std::string filled(std::string_view key, std::string_view value) {
    // The placeholder is filled after the lookup, so a translation may put it anywhere: "%@
    // online" with "12" gives "12 online". Only the first "%@" is replaced, and a text without one
    // is returned as it is.
    std::string text = StringTable::lookup(key);
    if (const auto at = text.find("%@"); at != std::string::npos) {
        text.replace(at, 2, value);
    }
    return text;
}

} // namespace

// The host is a stand-by for the medium card, used while the entry has no status to take an
// address from.
ServerWidgetView::ServerWidgetView(ServerEntry entry, WidgetFamily family,
                                   std::string gameServerHost)
    : entry_(std::move(entry)), family_(family), gameServerHost_(std::move(gameServerHost)) {}

std::string ServerWidgetView::defaultGameServerHost() {
    return std::string(build_settings::gameServerHost);
}

// A status may come without a count, which reads as a dash like a missing status. A count of 0 is
// known and shows as "0".
std::string ServerWidgetView::countText() const {
    if (entry_.status && entry_.status->online) {
        return std::to_string(*entry_.status->online);
    }
    return "—";
}

// Follows the count, not the status: a known count of 0 still gets the `win` colour.
Color ServerWidgetView::dotColor() const {
    return entry_.status && entry_.status->online ? Palette::win : Palette::text3;
}

// The gauge needs a number, so an unknown count sits at 0 while its label shows the dash.
double ServerWidgetView::gaugeValue() const {
    return entry_.status && entry_.status->online ? static_cast<double>(*entry_.status->online) : 0;
}

// A missing maximum, or one of 0 or 1, gives 1, so the gauge's range from 0 is never empty. A
// maximum of 100 is used as it is.
double ServerWidgetView::gaugeMaximum() const {
    if (entry_.status && entry_.status->maxPlayers && *entry_.status->maxPlayers > 1) {
        return static_cast<double>(*entry_.status->maxPlayers);
    }
    return 1;
}

View ServerWidgetView::body() const {
    // With the families named and no default, a compiler that warns about unhandled enumerators
    // points here when one is added.
    switch (family_) {
    case WidgetFamily::accessoryCircular:
        return Gauge(gaugeValue(), 0, gaugeMaximum(), Text::verbatim("T"),
                     Text::verbatim(countText()));
    case WidgetFamily::accessoryRectangular:
        return VStack({.alignment = HorizontalAlignment::leading},
                      {
                          Text::verbatim("Tovrin").font(Font::system(TextStyle::headline)),
                          Text::verbatim(filled("%@ online", countText()))
                              .font(Font::system(TextStyle::body).monospacedDigit()),
                      });
    case WidgetFamily::accessoryInline:
        return Text::verbatim(filled("Tovrin · %@ online", countText()));
    case WidgetFamily::systemSmall:
    case WidgetFamily::systemMedium:
    case WidgetFamily::control:
        break;
    }
    return card();
}

View ServerWidgetView::card() const {
    const bool medium = family_ == WidgetFamily::systemMedium;
    // The spacer at the end keeps the dot and the title on the left and pushes the version, when
    // one is added, to the right edge.
    std::vector<View> header{
        Shape::circle().fill(dotColor()).frame(7, 7),
        Text::verbatim("TOVRIN")
            .font(Font::system(TextStyle::caption).withWeight(FontWeight::heavy))
            .foregroundColor(Palette::accent),
        Spacer(),
    };
    if (medium && entry_.status && entry_.status->version) {
        header.push_back(Text::verbatim(*entry_.status->version)
                             .font(Font::system(TextStyle::caption2).monospacedDigit())
                             .foregroundColor(Palette::text3));
    }
    std::vector<View> members{
        HStack({.alignment = VerticalAlignment::center, .spacing = 6}, std::move(header)),
        // Pushes the figures to the bottom; it may shrink to nothing, so the medium card's five
        // members fit its 126 points of content height.
        Spacer(0),
        Text::verbatim(countText())
            .font(Font::system(44, FontWeight::bold, FontDesign::monospaced))
            .foregroundColor(Palette::text)
            .minimumScaleFactor(0.6)
            .numericTextTransition(false),
        Text::localized("online now")
            .font(Font::system(TextStyle::caption))
            .foregroundColor(Palette::text2),
    };
    // The address the status reports comes before the configured host, which may differ from it.
    if (medium) {
        members.push_back(Text::verbatim(entry_.status ? entry_.status->address : gameServerHost_)
                              .font(Font::system(TextStyle::caption, FontDesign::monospaced))
                              .foregroundColor(Palette::text3));
    }
    return VStack({.alignment = HorizontalAlignment::leading, .spacing = 6}, std::move(members));
}

} // namespace tovrin::widgets
