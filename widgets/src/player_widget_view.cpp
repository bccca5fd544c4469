/*
 * Draws a player's entry in one of three forms: a prompt when it has no name, two lines for the
 * rectangular lock screen family, and a card for the other families. The small text methods turn
 * the optional profile into strings, so that the layouts need not ask whether the request
 * succeeded. A missing figure shows as a dash, never as a zero.
 */
#include "tovrin/widgets/player_widget_view.hpp"

#include "tovrin/ui/palette.hpp"
#include "tovrin/ui/rank_tint.hpp"

namespace tovrin::widgets {

namespace {
using namespace tovrin::ui;
} // namespace

PlayerWidgetView::PlayerWidgetView(PlayerEntry entry, WidgetFamily family)
    : entry_(std::move(entry)), family_(family) {}

// The profile may be missing, or be there without an Elo; both read as a dash.
std::string PlayerWidgetView::eloText() const {
    if (entry_.profile && entry_.profile->ranked.elo) {
        return std::to_string(*entry_.profile->ranked.elo);
    }
    return "—";
}

// A place of 3 gives "#3". A missing one gives the dash without "#", unlike in `rectangular`.
std::string PlayerWidgetView::placeText() const {
    if (entry_.profile && entry_.profile->ranked.place) {
        return "#" + std::to_string(*entry_.profile->ranked.place);
    }
    return "—";
}

// 12 wins and 5 losses give "12W 5L". Without a profile there is no text at all, and `card` leaves
// the record out.
std::optional<std::string> PlayerWidgetView::recordText() const {
    if (!entry_.profile) {
        return std::nullopt;
    }
    return std::to_string(entry_.profile->ranked.wins) + "W " +
           std::to_string(entry_.profile->ranked.losses) + "L";
}

// The rank is known only from the profile, so a name without one takes the plain text colour.
Color PlayerWidgetView::nameColor() const {
    return entry_.profile ? tint(entry_.profile->player.rank) : Palette::text;
}

View PlayerWidgetView::body() const {
    // `PlayerProvider::entry` leaves the name empty when the configured one is blank, so this asks
    // the user for it.
    if (entry_.name.empty()) {
        return Text::localized("Edit the widget and enter a player name.")
            .font(Font::system(TextStyle::caption))
            .foregroundColor(Palette::text2);
    }
    return family_ == WidgetFamily::accessoryRectangular ? rectangular() : card();
}

View PlayerWidgetView::rectangular() const {
    // The "#" belongs to the separator, so a missing place reads "· #—".
    const std::string place = entry_.profile && entry_.profile->ranked.place
                                  ? std::to_string(*entry_.profile->ranked.place)
                                  : "—";
    // An Elo of 1500 and a place of 3 read "Elo 1500 · #3".
    return VStack({.alignment = HorizontalAlignment::leading},
                  {
                      Text::verbatim(entry_.name).font(Font::system(TextStyle::headline)),
                      Text::verbatim("Elo " + eloText() + " · #" + place)
                          .font(Font::system(TextStyle::body).monospacedDigit()),
                  });
}

View PlayerWidgetView::card() const {
    std::vector<View> identity;
    // Without a head the row starts with the name, and no gap is kept for the picture.
    if (entry_.head) {
        // Scaling without interpolation keeps the edges of the head's pixels sharp.
        identity.push_back(Image::pixels(entry_.head)
                               .resizable()
                               .interpolation(Interpolation::none)
                               .
                               operator View()
                               .frame(28, 28)
                               .clipShape(Shape::roundedRectangle(5, CornerStyle::continuous)));
    }
    identity.push_back(Text::verbatim(entry_.name)
                           .font(Font::system(TextStyle::subheadline).withWeight(FontWeight::bold))
                           .foregroundColor(nameColor())
                           .lineLimit(1));

    std::vector<View> record{Text::verbatim(placeText())};
    if (const auto text = recordText()) {
        record.push_back(Text::verbatim(*text));
    }
    // The spacer takes the free height, so the name stays at the top while the Elo and the record
    // sit at the bottom.
    return VStack(
        {.alignment = HorizontalAlignment::leading, .spacing = 6},
        {
            HStack({.alignment = VerticalAlignment::center, .spacing = 8}, std::move(identity)),
            Spacer(),
            Text::verbatim(eloText())
                .font(Font::system(34, FontWeight::bold, FontDesign::monospaced))
                .foregroundColor(Palette::accent),
            HStack({.alignment = VerticalAlignment::center}, std::move(record))
                .font(Font::system(TextStyle::caption).monospacedDigit())
                .foregroundColor(Palette::text2),
        });
}

} // namespace tovrin::widgets
