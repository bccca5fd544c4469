// The kit's components, as view trees read from the inside out.
#include "tovrin/api/skins.hpp"
#include "tovrin/api_client.hpp"
#include "tovrin/ui/components/button_styles.hpp"
#include "tovrin/ui/components/mode_icon.hpp"
#include "tovrin/ui/components/pill_picker.hpp"
#include "tovrin/ui/components/player_head.hpp"
#include "tovrin/ui/components/ranked_name.hpp"
#include "tovrin/ui/components/section_header.hpp"
#include "tovrin/ui/components/stat_tile.hpp"
#include "tovrin/ui/metrics.hpp"
#include "tovrin/ui/palette.hpp"
#include "tovrin/ui/rank_tint.hpp"

#include <algorithm>
#include <atomic>

namespace tovrin::ui {

RankedName::RankedName(std::string name, std::string_view rankColor)
    : name_(std::move(name)), rankColor_(rankColor) {}

View RankedName::body() const {
    return Text::verbatim(name_).foregroundColor(rankTint(rankColor_)).lineLimit(1);
}

namespace {

/// The size the head picture is always asked for, whatever size it is drawn at.
constexpr std::int64_t headPictureSize = 64;

// An empty string stands for a name or base from which no URL could be made.
std::string headURL(std::string_view name, std::string_view base) {
    const auto url = API::skinURL(name, API::SkinPart::head, headPictureSize, base);
    return url ? std::string(url->text()) : std::string();
}

} // namespace

PlayerHead::PlayerHead(std::string name, double size)
    : PlayerHead(std::move(name), size, APIClient::production()->baseURL()) {}

// The URL is built from name_ because name has already been moved from. This relies on name_ being
// declared before imageURL_, as members are initialised in declaration order.
PlayerHead::PlayerHead(std::string name, double size, std::string base)
    : name_(std::move(name)), size_(size), imageURL_(headURL(name_, base)) {}

double PlayerHead::cornerRadius(double size) {
    // The radius grows with the head but never falls below 6: a size of 50 gives 9, while a size
    // of 20 would give 3.6 and gets 6.
    return std::max(size * 0.18, 6.0);
}

View PlayerHead::body() const {
    // The picture is requested at one fixed size and stretched to size_, so interpolation is off
    // to keep its pixels hard-edged. The frame comes before the clip, so the rounded corners fit
    // the drawn size.
    return View(Image::remote(imageURL_, 1, Shape::rectangle().fill(Palette::surfaceActive))
                    .resizable()
                    .interpolation(Interpolation::none))
        .frame(size_, size_)
        .clipShape(Shape::roundedRectangle(cornerRadius(size_)))
        .accessibilityHidden();
}

ModeIcon::ModeIcon(std::string icon, double size) : icon_(std::move(icon)), size_(size) {}

View ModeIcon::body() const {
    return View(Image::named(icon_).resizable().interpolation(Interpolation::none))
        .frame(size_, size_)
        .accessibilityHidden();
}

StatTile::StatTile(std::string label, std::string value, Color tint)
    : label_(std::move(label)), value_(std::move(value)), tint_(tint) {}

View StatTile::body() const {
    // The label is a localisation key, while the value is shown as given. A long value stays on
    // one line and may shrink to 0.6 of its size. The frame widens the tile before the panel is
    // applied, so the panel surrounds the full width, and the texts are combined into one
    // accessibility element.
    return VStack({.alignment = HorizontalAlignment::leading, .spacing = Space::s1},
                  {
                      Text::localized(label_)
                          .font(Font::tovrinCaption)
                          .textCase(TextCase::uppercase)
                          .foregroundColor(Palette::text3),
                      Text::verbatim(value_)
                          .font(Font::tovrinStat)
                          .foregroundColor(tint_)
                          .numericTextTransition()
                          .lineLimit(1)
                          .minimumScaleFactor(0.6),
                  })
        .frame({.maxWidth = infinity, .alignment = Alignment::leading})
        .panel(Space::s3)
        .accessibilityCombined();
}

// The accessory builder runs once, here, and only its view is kept; later calls to body() reuse
// that view. An empty function gives an empty view.
SectionHeader::SectionHeader(std::string title, const std::function<View()>& accessory)
    : title_(std::move(title)), accessory_(accessory ? accessory() : View{}) {}

View SectionHeader::body() const {
    return HStack(
               {.alignment = VerticalAlignment::firstTextBaseline},
               {
                   Text::localized(title_).font(Font::tovrinTitle3).foregroundColor(Palette::text),
                   Spacer(),
                   accessory_,
               })
        .padding(Edges::top, Space::s2);
}

namespace {

// Both states return the same wrappers, with only the scale and the animation's value differing.
// That value must change with the press, since it is what tells the animation that there is
// something to animate.
View pressScaled(const View& view, bool pressed) {
    return view.scaleEffect(pressed ? 0.97 : 1)
        .animation(Motion::press, pressed ? "pressed" : "released");
}

} // namespace

View PressableStyle::body(const ButtonConfiguration& configuration) const {
    return pressScaled(configuration.label, configuration.isPressed);
}
PressableStyle::operator ButtonStyle() const {
    // The style is captured by copy, so the returned ButtonStyle stays usable after this object is
    // gone.
    return ButtonStyle::custom([style = *this](const ButtonConfiguration& configuration) {
        return style.body(configuration);
    });
}

View PrimaryButtonStyle::body(const ButtonConfiguration& configuration) const {
    // The order matters: the padding and the widened frame come before the background, so the
    // accent fill covers them too and not just the words.
    const View filled =
        configuration.label.font(Font::custom("Onest-SemiBold", 16, TextStyle::headline))
            .foregroundColor(Palette::accentInk)
            .padding(Edges::horizontal, Space::s5)
            .padding(Edges::vertical, Space::s3)
            .frame({.maxWidth = infinity})
            .background(Palette::accent, Shape::roundedRectangle(Radius::sm));
    return pressScaled(filled, configuration.isPressed);
}
PrimaryButtonStyle::operator ButtonStyle() const {
    return ButtonStyle::custom([style = *this](const ButtonConfiguration& configuration) {
        return style.body(configuration);
    });
}

namespace pill_picker {

// Each call gives a different name, starting with PillPicker.1, so the thumbs of two pickers are
// not matched with each other. The counter is atomic, so calls from several threads also get
// distinct names.
std::string newThumbNamespace() {
    static std::atomic<std::uint64_t> made{0};
    return "PillPicker." + std::to_string(++made);
}

// Only the selected cell carries a thumb. All cells of one picker must be given the same
// thumbSpace, because the shared "thumb" id within it links the old thumb to the new one when the
// selection moves.
View cell(View label, bool selected, std::function<void()> tapped, const std::string& thumbSpace) {
    const View thumb = selected ? Shape::capsule()
                                      .fill(Palette::accent)
                                      .matchedGeometry("thumb", thumbSpace, true, UnitPoint::center)
                                : View{};
    // The thumb is added after the padding, so the capsule covers the whole pill. The content
    // shape gives unselected cells, which have no fill, the same capsule as their tap area.
    const View styled = label.font(Font::tovrinFootnote.withWeight(FontWeight::semibold))
                            .foregroundColor(selected ? Palette::accentInk : Palette::text2)
                            .padding(Edges::horizontal, Space::s4)
                            .padding(Edges::vertical, Space::s2)
                            .background(thumb)
                            .contentShape(Shape::capsule());
    const View button = Button(styled, std::move(tapped)).buttonStyle(ButtonStyle::plain());
    return selected ? button.accessibilityAddTraits(AccessibilityTraits::isSelected) : button;
}

// The padding of 3 comes before the background, leaving a rim of track around the cells. The
// selectionKey is the feedback's trigger, so it has to differ between selections.
View track(std::vector<View> cells, std::string selectionKey) {
    return HStack({.alignment = VerticalAlignment::center, .spacing = 2}, std::move(cells))
        .padding(3)
        .background(Palette::sunken, Shape::capsule())
        .overlay(Shape::capsule().strokeBorder(Palette::line, 1))
        .selectionFeedback(std::move(selectionKey));
}

} // namespace pill_picker

} // namespace tovrin::ui
